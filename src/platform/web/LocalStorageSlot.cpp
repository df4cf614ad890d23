#ifdef __EMSCRIPTEN__
#include "platform/web/LocalStorageSlot.hpp"

#include "platform/web/BrowserJs.hpp"

namespace wl {

StorageSlot::Read LocalStorageSlot::read(std::string& text, std::string& why) {
    switch (browser::storageRead(name_, text, why)) {
    case browser::StorageRead::Found: return Read::Found;
    case browser::StorageRead::Missing: return Read::Missing;
    case browser::StorageRead::Unavailable: break;
    }
    return Read::Unavailable;
}

bool LocalStorageSlot::write(const std::string& text, std::string& why) { return browser::storageWrite(name_, text, why); }

bool LocalStorageSlot::keepAside(const std::string& suffix, const std::string& text) {
    std::string why;
    return browser::storageWrite(name_ + suffix, text, why);
}

std::string LocalStorageSlot::where() const { return "this browser's storage for " + browser::pageOrigin(); }

} // namespace wl
#endif
