#include "engine/services/ServiceOutcome.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

namespace {

std::optional<OutcomeKind> KindFromName(std::string_view name) {
    if (name == "succeed") return OutcomeKind::Succeed;
    if (name == "fail") return OutcomeKind::Fail;
    if (name == "never") return OutcomeKind::Never;
    return std::nullopt;
}

// The default outcome drops what was already parsed: "fail" with code 503 and delay -1 becomes a
// success with code 0 and no delay.
ServiceOutcome Refuse(std::string_view where, std::string_view why) {
    Log::Error("sim config: " + std::string(where) + ": " + std::string(why) + "; answering with success");
    return {};
}

}  // namespace

std::string_view OutcomeKindName(OutcomeKind kind) {
    switch (kind) {
        case OutcomeKind::Succeed:
            return "succeed";
        case OutcomeKind::Fail:
            return "fail";
        case OutcomeKind::Never:
            return "never";
    }
    // Reached only by a value outside the enumerators.
    return "succeed";
}

ServiceOutcome ParseServiceOutcome(const nlohmann::json& value, std::string_view where) {
    ServiceOutcome outcome;
    // Points at the text to check, so the bare and the object form share the validation below.
    const nlohmann::json* kindValue = &value;
    if (value.is_object()) {
        auto it = value.find("outcome");
        if (it == value.end()) return Refuse(where, "no \"outcome\"");
        kindValue = &*it;
    }
    if (!kindValue->is_string()) return Refuse(where, "the outcome is not a text");
    auto kind = KindFromName(kindValue->get<std::string>());
    if (!kind) return Refuse(where, "unknown outcome '" + kindValue->get<std::string>() + "'");
    outcome.kind = *kind;
    if (!value.is_object()) return outcome;

    if (auto it = value.find("code"); it != value.end()) {
        if (!it->is_number_integer()) return Refuse(where, "\"code\" is not an integer");
        outcome.code = it->get<int>();
    }
    if (auto it = value.find("message"); it != value.end()) {
        if (!it->is_string()) return Refuse(where, "\"message\" is not a text");
        outcome.message = it->get<std::string>();
    }
    if (auto it = value.find("delay"); it != value.end()) {
        // The type test comes first because get<double> throws on a text; NaN needs isfinite,
        // since it is not less than 0.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0) {
            return Refuse(where, "\"delay\" is not a number of seconds >= 0");
        }
        outcome.delaySeconds = it->get<double>();
    }
    return outcome;
}

}  // namespace engine
