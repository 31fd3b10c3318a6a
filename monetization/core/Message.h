#pragma once
// Message: the package's tagged logger. Every package line goes to the engine log (thread-safe) as
// "[Monetization] [{tag}] {message}" at the matching severity.

#include <exception>
#include <string_view>

namespace monetization {

enum class Tag {
    SDK,
    Admob,
    Applovin,
    UMP,
    Firebase,
    Adjust,
    Appmetrica,
    GameAnalytics,
    CustomEvent,
    InAppPurchasing,
    InAppReview,
    Dispatcher,
    AppCycle,
    ATT,
};

std::string_view TagName(Tag tag);

namespace Message {
void Log(Tag tag, std::string_view message);
void LogWarning(Tag tag, std::string_view message);
void LogError(Tag tag, std::string_view message);
// "Exception > Message : {what}, StackTrace : {stack}" as an error.
void LogException(Tag tag, std::string_view what, std::string_view stackTrace = {});
void LogException(Tag tag, const std::exception& error);
}  // namespace Message

}  // namespace monetization
