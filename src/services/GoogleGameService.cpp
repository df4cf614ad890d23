#include "services/GoogleGameService.hpp"

namespace wl {

const std::vector<AchievementInfo>& GoogleGameService::all() {
    using G = GoogleGameService;
    static const std::vector<AchievementInfo> list = {
        {G::achievement_guess_fan, "Guess Fan", "Solve 5 levels in a row without a hint"},
        {G::achievement_guess_expert, "Guess Expert", "Solve 10 levels in a row without a hint"},
        {G::achievement_guess_unbeatable, "Unbeatable", "Solve 15 levels in a row without a hint"},
        {G::achievement_level_1, "First Steps", "Solve your first level"},
        {G::achievement_level_5, "Level 5", "Reach level 5"},
        {G::achievement_level_10, "Level 10", "Reach level 10"},
        {G::achievement_level_15, "Level 15", "Reach level 15"},
        {G::achievement_level_20, "Level 20", "Reach level 20"},
        {G::achievement_level_25, "Level 25", "Reach level 25"},
        {G::achievement_level_30, "Level 30", "Reach level 30"},
        {G::achievement_exposed, "Peek", "Buy the expose-a-letter hint"},
        {G::achievement_removed, "Clean Sweep", "Buy the remove-letters hint"},
        {G::achievement_solved, "Solved It", "Buy the solve hint"},
        {G::achievement_twitter_shared, "Tweeted", "Share the game on Twitter"},
        {G::achievement_facebook_shared, "Shared", "Share the game on Facebook"},
        {G::achievement_feedback_send, "Thank You", "Send us your feedback"},
        {G::achievement_free_coins, "Free Coins", "Watch a video for free coins"},
    };
    return list;
}

} // namespace wl
