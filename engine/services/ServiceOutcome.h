#pragma once
// How a stand-in answers one kind of call: succeed, fail with a code, or never answer, each after an
// optional delay measured on the run's own clock. Read from the sim configuration or set by tests.
//
// JSON form: "succeed" | "fail" | "never", or {"outcome": one of those, "code": int, "message": text,
// "delay": seconds >= 0}. Anything else is refused with a logged error and reads as an immediate success.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class OutcomeKind { Succeed, Fail, Never };

struct ServiceOutcome {
    OutcomeKind kind = OutcomeKind::Succeed;
    int code = 0;
    std::string message;
    double delaySeconds = 0.0;

    static ServiceOutcome Succeed(double delay = 0.0) { return {OutcomeKind::Succeed, 0, {}, delay}; }
    static ServiceOutcome Fail(int code, std::string message = {}, double delay = 0.0) {
        return {OutcomeKind::Fail, code, std::move(message), delay};
    }
    static ServiceOutcome Never() { return {OutcomeKind::Never, 0, {}, 0.0}; }
};

// Reads one outcome; `where` names it in the error ("RemoteConfig.Fetch").
ServiceOutcome ParseServiceOutcome(const nlohmann::json& value, std::string_view where);

std::string_view OutcomeKindName(OutcomeKind kind);

}  // namespace engine
