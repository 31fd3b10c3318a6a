#pragma once
// Easing curves: the shape a tween's progress follows from 0 to 1. Each curve maps a normalised time t
// (0..1) to a normalised value that starts at 0 and ends at 1; the Back and Elastic families overshoot on
// the way. The formulas are the classic closed forms used by every animation tool, so designers' names
// ("out-back", "in-out quad") mean exactly what they expect. Pure functions; no state.

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Overshoot of the Back curves when none is given: about 10 % past the end value.
inline constexpr float kDefaultEaseOvershoot = 1.70158f;

// The curve's value at t. t is clamped to 0..1 (so a curve never extrapolates); the result is exactly 0
// at t = 0 and exactly 1 at t = 1 for every curve. `overshoot` only shapes the Back curves (0 = none).
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultEaseOvershoot);

// "Linear", "OutBack", …: the enumerator's own name.
std::string_view EaseName(Ease ease);
// The curve of that name (exact, case-sensitive), or none for an unknown name. For data files.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
