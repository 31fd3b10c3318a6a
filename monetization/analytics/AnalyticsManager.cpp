#include "monetization/analytics/AnalyticsManager.h"

#include <utility>

namespace monetization {

namespace {

std::vector<AnalyticsEvent>& Journal() {
    static std::vector<AnalyticsEvent> journal;
    return journal;
}

}  // namespace

void AnalyticsManager::SendEvent(std::string name, std::map<std::string, std::string> params) {
    Journal().push_back({kServiceName, std::move(name), std::move(params)});
    // A copy: a handler may send another event, which would move the journal's storage.
    const AnalyticsEvent sent = Journal().back();
    Sent().Invoke(sent);
}

engine::Event<const AnalyticsEvent&>& AnalyticsManager::Sent() {
    static engine::Event<const AnalyticsEvent&> sent;
    return sent;
}

const std::vector<AnalyticsEvent>& AnalyticsManager::Recorded() {
    return Journal();
}

void AnalyticsManager::ClearRecorded() {
    Journal().clear();
}

}  // namespace monetization
