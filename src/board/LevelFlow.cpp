#include "board/LevelFlow.hpp"

#include "core/AppMacros.hpp"
#include "core/UserInfo.hpp"

namespace wl {

int32_t LevelFlow::levelReward(const std::string& levelId, bool daily, bool solvedBefore) {
    if (levelId == "1-1" && !daily && !solvedBefore) return AppMacros::FIRST_LVL_UP_COINS;
    if (daily) return AppMacros::DAILY_PUZZLE_COINS;
    return AppMacros::LEVEL_UP_COINS;
}

int32_t LevelFlow::categoryAfterFinished(int32_t finished) {
    return finished == UserInfo::DEF_CAT ? UserInfo::KID_CAT : UserInfo::DEF_CAT;
}

std::string LevelFlow::finishedCategoryMessage(int32_t finished) {
    if (finished == UserInfo::DEF_CAT) return AppMacros::ZOQ_LEVELS_COMPLETED_CAT_GEN;
    if (finished == UserInfo::KID_CAT) return AppMacros::ZOQ_LEVELS_COMPLETED_CAT_KID;
    return "";
}

LevelFlow::AdDecision LevelFlow::AdLogicSecondary(const AdInputs& in) {
    AdDecision d;
    int S = in.subLevel;
    if (in.newPlayer) {
        if (in.mainLevel == 1 && in.generalCategory && S <= 6) {
            d.show = S == 3 || S == 6;
            return d;
        }
        d.endNewPlayerRule = true;
    }
    int n = in.adLevelCount;
    if (n == -1 || n == 1) d.show = true;
    else if (n == 0) d.show = false;   // a sub-level is never 0
    else d.show = S % n == 0;
    return d;
}

LevelFlow::AfterLevel LevelFlow::afterLevelComplete(const AfterInputs& in) {
    if (in.storedLevel > 0 && in.storedLevel < in.level) return AfterLevel::MainLevelUp;
    if (!in.firstLevelDone) return AfterLevel::CategoryMenu;
    if (in.shouldShowQuestUI) return AfterLevel::QuestMenu;
    return AfterLevel::TreasureBoxCheck;
}

LevelFlow::Prompts LevelFlow::levelPrompts(int subLevel, bool testing, int64_t freeAdCount, bool treasureHintShown) {
    Prompts p;
    int every = testing ? 3 : 5;
    p.rateUs = subLevel % every == 0;
    p.treasureHint = freeAdCount > 0 && !treasureHintShown;
    return p;
}

} // namespace wl
