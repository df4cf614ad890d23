#include "core/AppMacros.hpp"

#include "platform/Services.hpp"

namespace wl {

namespace {

std::string productName() {
    std::string product;
    if (auto* sys = services().system) product = sys->productName();
    return product.empty() ? "Wordlume" : product;
}

} // namespace

const std::string& AppMacros::TXT_QUIT_APP() {
    static const std::string text = "Are you sure you want to exit " + productName() + "?";
    return text;
}

const std::string& AppMacros::ZOQ_FB_LEVEL_UP_TITLE() {
    static const std::string text = productName();
    return text;
}

const std::string& AppMacros::ZOQ_FB_SHARE_DESCRIPTION() {
    static const std::string text = productName() +
        "! is amazing and addictive guessing game! See the image and guess the word ! Wordlume will entertain you for hours!";
    return text;
}

} // namespace wl
