#pragma once
// The game service on a desktop, kept on this computer: signing in always succeeds, and every
// achievement reported complete is written into the player's store with the moment it was first
// unlocked (a later report keeps the first moment). The game shows the book itself: the
// achievements board and the "no leaderboard yet" note are the game's own panels, opened through
// the handlers the game sets. The in-app review is the game's own rating prompt, offered at
// most once in 30 days (as phone platforms limit the real one); a flow launched sooner shows
// nothing and answers as the real service does, without an error.
#include <functional>
#include <map>
#include <string>

#include "platform/OutsideServices.hpp"

namespace wl {

class LocalGameServices : public GameServices {
public:
    static inline const std::string kBookKey = "gameServiceAchievements";   // {"id": "ISO time", ...}
    static inline const std::string kPromptKey = "reviewPromptShown";       // ISO time of the last prompt
    static constexpr double kPromptIntervalSeconds = 30.0 * 24 * 3600;

    void signIn(std::function<void(bool ok)> done) override;
    bool isSignedIn() override { return signedIn_; }
    void reportAchievement(const std::string& achievementId, double percent, std::function<void(bool ok)> done) override;
    bool showAchievements() override;
    bool showLeaderboards() override;
    void requestReviewFlow(std::function<void(const std::string& error)> done) override;
    void launchReviewFlow(std::function<void(const std::string& error)> done) override;

    // The unlocked achievements with the moment each was first unlocked (ISO 8601, UTC).
    std::map<std::string, std::string> unlocked() const;
    std::map<std::string, std::string> unlockedAchievements() override { return unlocked(); }

    // Set by the game: open its achievements panel, its leaderboard note, its rating prompt
    // (which calls closed() once the player has answered, and answers false when it could not
    // be shown).
    std::function<void()> onShowAchievements;
    std::function<void()> onShowLeaderboards;
    std::function<bool(std::function<void()> closed)> onShowRatingPrompt;

private:
    bool signedIn_ = false;
};

} // namespace wl
