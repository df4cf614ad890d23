#include "core/AppMacros.hpp"

#include "platform/Services.hpp"

namespace wl {

const std::string& AppMacros::TXT_QUIT_APP() {
    static const std::string text = [] {
        std::string product;
        if (auto* sys = services().system) product = sys->productName();
        if (product.empty()) product = "Wordlume";
        return "Are you sure you want to exit " + product + "?";
    }();
    return text;
}

} // namespace wl
