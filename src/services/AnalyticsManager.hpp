#pragma once
// Analytics events the game reports. The manager hears them as game events (core/GameEvents.hpp)
// once the composition root has it listen. For now they are kept in memory, in order, until
// someone takes them (the automation interface prints them).
#include <map>
#include <string>
#include <vector>

#include "engine/EventBus.hpp"

namespace wl {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsManager {
public:
    static AnalyticsManager& instance();

    // Listens to the game events it logs: the world-time answer's success and failure, the
    // screens and panels shown, the treasure box claimed, the promotion banner tapped, and the
    // quests claimed ("Quest_" and the id). The board's other events (levels, hints) are sent
    // already; they are logged here once their analytics names and parameters are.
    void listenTo(EventBus& events);
    void stopListening() { listening_.clear(); }

    // An event by its name, with its parameters (the screens' and panels' names go out so).
    void logEvent(const std::string& pScreen, const std::map<std::string, std::string>& parameters = {});
    // The treasure box's coins were claimed.
    void LogCoinWalletClaimed();
    // The world-time request failed: "STE-Err-" followed by the code (a status code in decimal,
    // "0" when no answer came, or "SER-DT-NULL" for an answer without a usable date).
    void LogServerTimeError(const std::string& code);
    // The world-time request gave a date.
    void LogServerTimeFetch();

    // Something outside the game failed (an advert that could not be loaded).
    void LogException(const std::string& ex);

    std::vector<AnalyticsEvent> takeEvents();              // and forget them
    const std::vector<AnalyticsEvent>& events() const { return events_; }

private:
    AnalyticsManager() = default;
    void record(std::string name, std::map<std::string, std::string> params = {});
    std::vector<AnalyticsEvent> events_;
    std::vector<EventBus::Listening> listening_;
};

} // namespace wl
