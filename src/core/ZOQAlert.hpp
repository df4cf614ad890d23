#pragma once
// A message box with a title, a message and up to two buttons, each with its own callback.
#include <functional>
#include <string>

namespace wl {

class ZOQAlert {
public:
    // An empty caption means no such button. Returns at once; pressing a button closes the box
    // and runs only that button's callback.
    static void showAlertWith(const std::string& pTitle, const std::string& pMessage, const std::string& okBtnText,
                              const std::string& cancelBtnText, std::function<void()> ok = nullptr,
                              std::function<void()> cancel = nullptr);
};

} // namespace wl
