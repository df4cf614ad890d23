#include "Services.hpp"

namespace wl {

namespace {
Services& instance() {
    static Services s;
    return s;
}
} // namespace

Services& services() { return instance(); }

void setServices(const Services& s) { instance() = s; }

} // namespace wl
