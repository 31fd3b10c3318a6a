#pragma once
// AnalyticsManager (stand-in): the static facade through which the game reports events. Until the analytics
// networks exist it only records each event in order and raises Sent(), which the headless runner turns
// into "analytics" trace events and tests read. Replaced, not extended, by the full analytics package.
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace monetization {

// One reported event, as the trace shows it.
struct AnalyticsEvent {
    std::string service;  // the network that received it
    std::string name;
    std::map<std::string, std::string> params;
};

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    // The name the stand-in reports as its service.
    static constexpr const char* kServiceName = "AnalyticsManager";

    // Records the event and raises Sent() with it.
    static void SendEvent(std::string name, std::map<std::string, std::string> params);

    // Raised once per SendEvent, after recording.
    static engine::Event<const AnalyticsEvent&>& Sent();
    // Every event since start (or since ClearRecorded), in order.
    static const std::vector<AnalyticsEvent>& Recorded();
    static void ClearRecorded();
};

}  // namespace monetization
