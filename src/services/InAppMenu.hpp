#pragma once
// The coins menu: the free ways to earn coins. A rewarded video pays 15 (the ad manager's
// standard payout); the one-time bonuses of a share or the feedback e-mail are paid here when
// the sharing reports the task done. The menu closes half a second after a video starts.
#include <cstdint>
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"
#include "core/ZOQDelegate.hpp"

namespace wl {

class BoardLink;

class InAppMenu : public Panel, public CoinsPanel, public ZOQDelegate {
public:
    InAppMenu();
    ~InAppMenu() override;
    std::string className() const override { return "InAppMenu"; }
    void start() override;

    void showWithAni() override;
    void closeButtonCallback() override;
    void closeByBackKey() override { closeButtonCallback(); }
    void closeWithDelay() { closeButtonCallback(); }
    void VideoButtonCallback();
    // Shares the game on Twitter, once for its bonus; nothing at all once that bonus is paid.
    void twitterButtonCallback();

    // A share or the feedback e-mail was done: its one-time bonus, once per player for ever
    // (Twitter, the feedback e-mail, the Facebook link); any other task changes nothing.
    void taskDone(int32_t pTask, const std::string& pInfo) override;
    void taskNotDone(int32_t, const std::string&) override {}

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
