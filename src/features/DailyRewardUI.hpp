#pragma once
// The daily reward calendar: a list of the days the player came back in a row (day n pays
// n x 5 coins), the claim button while a reward waits and otherwise the countdown to the next.
// It opens by itself at the game start when a reward waits, and from the settings. "Today" is
// the world-time answer (fetched once per run; the activity indicator shows meanwhile).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DailyRewardModel.hpp"
#include "core/Panel.hpp"
#include "core/Panels.hpp"

namespace wl {

class RecyclingList;

class DailyRewardCell : public Behaviour {
public:
    DailyRewardCell();
    std::string className() const override { return "DailyRewardCell"; }
    void onUpdateItem(int index);
    void updateState();
    void markClaimed();
    NodeRef lblCoin, lblDay, iconCoin, iconCheck, bgLight, bgDark, coinHeartBeat;
    RewardInfoModel _model;

private:
    void takeReferences();
};

class DailyRewardUI : public Panel, public DailyRewardPanel {
public:
    DailyRewardUI();
    ~DailyRewardUI() override;
    std::string className() const override { return "DailyRewardUI"; }
    void start() override;
    void update(float dt) override;

    void showUIWithAnimation(bool isForced) override;
    void hideUIWithAnimation();
    void closeByBackKey() override { hideUIWithAnimation(); }
    void claimTodaysReward();
    void calculateNUpdateRewardInfo(bool isForced);
    void loadRewardInfo();
    void resetReward();
    void updateRewardsArray();
    void toggleClaimButton();
    void showVideoWithDelay();
    bool isClaimable() const;
    // "Next Reward will be available to claim in 2h 45m 54s" at 21:14:05.
    static std::string countdownText(const DateTime& now);

    int32_t rewardTimeHour = 13;
    RecyclingList* scrollView = nullptr;
    NodeRef btnClaim, lblAlert, spinner;
    std::optional<DailyRewardModel> _rewardInfo;
    DateTime _today;
    static std::vector<RewardInfoModel> rewardsArray;   // the list as shown, by day
    bool isAdShown = false;
    bool isErrorOccuredOnStart = false;

protected:
    void takeReferences() override;

private:
    void decide(bool isForced, bool didFetch);
    void setNotificationTime(bool claimable);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string lastCountdown_;
};

} // namespace wl
