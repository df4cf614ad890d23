#include "core/AppMacros.hpp"

#include "platform/Services.hpp"

namespace wl {

namespace {

struct ComposedTexts {
    std::string product;
    std::string levelUpTitle, quitApp, shareDescription, shareCaption, comebackText, coinWalletText;

    ComposedTexts() {
        if (auto* sys = services().system) product = sys->productName();
        if (product.empty()) product = "Wordlume";
        levelUpTitle = product;
        quitApp = "Are you sure you want to exit " + product + "?";
        shareDescription = product +
            "! is amazing and addictive guessing game! See the image and guess the word ! Wordlume will entertain you for hours!";
        shareCaption = "Check out this awesome new app!" + product + " on the Google Play Store! Its Free!";
        comebackText = "Tap here to collect your " + std::to_string(AppMacros::FREE_STRUCK_COINS) + " free coins.";
        coinWalletText = "Tap here to collect " + std::to_string(AppMacros::FREE_COIN_WALLET) + " Coins.";
    }
};

const ComposedTexts& composed() {
    static const ComposedTexts texts;
    return texts;
}

} // namespace

const std::string& AppMacros::productName() { return composed().product; }
const std::string& AppMacros::ZOQ_FB_LEVEL_UP_TITLE() { return composed().levelUpTitle; }
const std::string& AppMacros::TXT_QUIT_APP() { return composed().quitApp; }
const std::string& AppMacros::ZOQ_FB_SHARE_DESCRIPTION() { return composed().shareDescription; }
const std::string& AppMacros::ZOQ_FB_SHARE_CAPTION() { return composed().shareCaption; }
const std::string& AppMacros::LOCAL_COMEBACK_NOTIF_TEXT() { return composed().comebackText; }
const std::string& AppMacros::LOCAL_COIN_WALLET_FULL_MSG() { return composed().coinWalletText; }

} // namespace wl
