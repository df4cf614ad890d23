#pragma once
// The game screen's settings panel: sound on and off, the theme swatches, the promotion banner,
// and the buttons that share, send feedback, open the daily reward calendar and show the game
// service's boards. Sharing and feedback done from here report back (ZOQDelegate) and mark the
// one-time tasks that quests pay for.
//
// The share, feedback and game-service buttons call the social manager, and the calendar button
// the daily-reward calendar; until those exist their layout leaves the buttons out.
#include <cstdint>
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"
#include "core/ZOQDelegate.hpp"

namespace wl {

class BoardLink;

class SettingsUI : public Panel, public SettingsPanel, public ZOQDelegate {
public:
    SettingsUI();
    ~SettingsUI() override;
    std::string className() const override { return "SettingsUI"; }
    void start() override;

    void showWithAni() override;
    void closeButton();
    void closeByBackKey() override { closeButton(); }

    void soundButtonClicked();
    void facebookButtonClicked();
    void twitterButtonClicked();
    void emailButtonClicked();
    void dailyRewardButtonClicked();
    void leaderboardButtonClicked();
    void acheivementButtonClicked();

    void taskDone(int32_t pTask, const std::string& pInfo) override;
    void taskNotDone(int32_t, const std::string&) override {}

    // The sound button's picture (and caption) follow the player's sound setting.
    void updateSound();

    // The board whose coins it refreshes; the live game screen's unless one was set.
    BoardLink* board() const;
    void setGameScene(BoardLink* b) { gameScene = b; }

    NodeRef soundBtn, soundLabel, twSharedImg, fbSharedImg, feedbackSharedImg, promoAd;
    BoardLink* gameScene = nullptr;

protected:
    void takeReferences() override;
};

} // namespace wl
