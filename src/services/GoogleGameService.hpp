#pragma once
// The game service's achievements: one id per achievement (settings of this build; the local
// achievement book of the desktop keeps them under these ids), with what the achievements panel
// says about each, in the order it lists them.
#include <string>
#include <vector>

namespace wl {

struct AchievementInfo {
    std::string id;
    std::string title;
    std::string description;
};

class GoogleGameService {
public:
    static inline const std::string achievement_guess_fan = "achievement_guess_fan";
    static inline const std::string achievement_guess_expert = "achievement_guess_expert";
    static inline const std::string achievement_guess_unbeatable = "achievement_guess_unbeatable";
    static inline const std::string achievement_solved = "achievement_solved";
    static inline const std::string achievement_exposed = "achievement_exposed";
    static inline const std::string achievement_removed = "achievement_removed";
    static inline const std::string achievement_level_1 = "achievement_level_1";
    static inline const std::string achievement_level_5 = "achievement_level_5";
    static inline const std::string achievement_level_10 = "achievement_level_10";
    static inline const std::string achievement_level_15 = "achievement_level_15";
    static inline const std::string achievement_level_20 = "achievement_level_20";
    static inline const std::string achievement_level_25 = "achievement_level_25";
    static inline const std::string achievement_level_30 = "achievement_level_30";
    static inline const std::string achievement_twitter_shared = "achievement_twitter_shared";
    static inline const std::string achievement_facebook_shared = "achievement_facebook_shared";
    static inline const std::string achievement_feedback_send = "achievement_feedback_send";
    static inline const std::string achievement_free_coins = "achievement_free_coins";

    // Every achievement, in the panel's order.
    static const std::vector<AchievementInfo>& all();
};

} // namespace wl
