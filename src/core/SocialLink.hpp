#pragma once
// What the board and the panels ask of the social manager (services/SocialManager): shares,
// the feedback e-mail, the rating prompt and the game service's boards. The composition root
// registers the live one in the directory; a panel reaches it through directory().social().
#include <functional>
#include <string>

#include "core/ZOQDelegate.hpp"

namespace wl {

class SocialLink {
public:
    virtual ~SocialLink() = default;
    // Each reports to pDelegate (may be null) with taskDone or taskNotDone.
    virtual void shareOnFacebook(ZOQDelegate* pDelegate) = 0;
    virtual void shareOnTwitter(ZOQDelegate* pDelegate) = 0;
    virtual void sendEmail(ZOQDelegate* pDelegate) = 0;
    // Hands a picture file to the system to share (on a desktop: its picture viewer).
    virtual void openNativeShare(const std::string& imgFileName) = 0;
    // The review flow of the game service (the rate-us prompt after a level).
    virtual void showInAppRatingView() = 0;
    virtual void showLeaderBoard() = 0;
    virtual void showAcheivementBoard() = 0;
    // A panel that leaves the game forgets it is waiting for a report.
    virtual void forgetDelegate(ZOQDelegate* pDelegate) = 0;
};

} // namespace wl
