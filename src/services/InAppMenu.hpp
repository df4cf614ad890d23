#pragma once
// The coins menu: the free ways to earn coins. A rewarded video pays 15 (the ad manager's
// standard payout); the one-time bonuses of a share or the feedback e-mail are paid here when
// the sharing reports the task done. The menu closes half a second after a video starts.
#include <cstdint>
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"

namespace wl {

class BoardLink;

class InAppMenu : public Panel, public CoinsPanel {
public:
    InAppMenu();
    std::string className() const override { return "InAppMenu"; }
    void start() override;

    void showWithAni() override;
    void closeButtonCallback() override;
    void closeByBackKey() override { closeButtonCallback(); }
    void closeWithDelay() { closeButtonCallback(); }
    void VideoButtonCallback();

    // A share or the feedback e-mail was done: its one-time bonus, once per player for ever.
    // The tasks are the sharing's task numbers: 1 Twitter, 2 feedback, 6 Facebook link.
    void taskDone(int32_t pTask, const std::string& pInfo);
    void taskNotDone(int32_t, const std::string&) {}
    static constexpr int32_t kTwitterShare = 1, kFeedback = 2, kFacebookShareLink = 6;

    BoardLink* board() const;
    void setGameScene(BoardLink* b) { gameScene = b; }
    BoardLink* gameScene = nullptr;

    static constexpr float kCloseAfterVideo = 0.5f;

protected:
    void takeReferences() override;

private:
    void refreshCoins();
    NodeRef lblCoins_;
};

} // namespace wl
