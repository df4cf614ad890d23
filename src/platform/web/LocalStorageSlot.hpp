#pragma once
// A named text in the browser's localStorage (built for the browser only).
#include <string>

#include "platform/web/BrowserPreferenceStore.hpp"

namespace wl {

class LocalStorageSlot : public StorageSlot {
public:
    explicit LocalStorageSlot(std::string name) : name_(std::move(name)) {}
    Read read(std::string& text, std::string& why) override;
    bool write(const std::string& text, std::string& why) override;
    bool keepAside(const std::string& suffix, const std::string& text) override;
    std::string where() const override;

private:
    std::string name_;
};

} // namespace wl
