/*
 * Turns a tag and a text into one prefixed line for the engine log. The severity functions differ
 * only in the level they hand to Write, and both exception forms end up on the error path as a
 * single text.
 */
#include "monetization/core/Message.h"

#include <string>

#include "engine/log/Log.h"

namespace monetization {

std::string_view TagName(Tag tag) {
    switch (tag) {
        case Tag::SDK:
            return "SDK";
        case Tag::Admob:
            return "Admob";
        case Tag::Applovin:
            return "Applovin";
        case Tag::UMP:
            return "UMP";
        case Tag::Firebase:
            return "Firebase";
        case Tag::Adjust:
            return "Adjust";
        case Tag::Appmetrica:
            return "Appmetrica";
        case Tag::GameAnalytics:
            return "GameAnalytics";
        case Tag::CustomEvent:
            return "CustomEvent";
        case Tag::InAppPurchasing:
            return "InAppPurchasing";
        case Tag::InAppReview:
            return "InAppReview";
        case Tag::Dispatcher:
            return "Dispatcher";
        case Tag::AppCycle:
            return "AppCycle";
        case Tag::ATT:
            return "ATT";
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    // A new tag without its own case would be logged as SDK.
    return "SDK";
}

namespace {

void Write(engine::LogLevel level, Tag tag, std::string_view message) {
    // For example, Tag::UMP with the message "ready" gives "[Monetization] [UMP] ready".
    std::string line = "[Monetization] [";
    line += TagName(tag);
    line += "] ";
    line += message;
    engine::Log::Write(level, line);
}

}  // namespace

namespace Message {

void Log(Tag tag, std::string_view message) {
    Write(engine::LogLevel::Info, tag, message);
}
void LogWarning(Tag tag, std::string_view message) {
    Write(engine::LogLevel::Warning, tag, message);
}
void LogError(Tag tag, std::string_view message) {
    Write(engine::LogLevel::Error, tag, message);
}

void LogException(Tag tag, std::string_view what, std::string_view stackTrace) {
    std::string text = "Exception > Message : ";
    text += what;
    text += ", StackTrace : ";
    text += stackTrace;
    LogError(tag, text);
}

// Passes on only what(), so the stack trace is empty and the line ends right after "StackTrace :
// ".
void LogException(Tag tag, const std::exception& error) {
    LogException(tag, error.what());
}

}  // namespace Message

}  // namespace monetization
