/*
 * Computes easing values and converts curves to and from their names. EvaluateEase settles both
 * ends first, then picks one closed formula; the power and bounce curves share helpers, and their
 * In, Out and InOut forms come from one base shape by mirroring and halving. One table, kNames,
 * serves both EaseName and ParseEase, so a listed curve's name parses back to the same curve.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t) {
    // 7.5625 is 2.75 squared, so the first arc reaches 1 exactly at t = 1 / 2.75.
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        // Moves t to this arc's low point. Its edges lie 0.5 / 2.75 away, where the square term
        // gives 0.25, and 0.25 + 0.75 = 1, so neighbouring arcs meet without a jump. The later
        // arcs work the same way with smaller widths.
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Expects power to be 1 or more; anything lower returns t, as 1 does.
float InPower(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i) r *= t;
    return r;
}

float OutPower(float t, int power) {
    // InPower turned about the centre: t = 0.25 with power 2 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - InPower(1.0f - t, power);
}

float InOutPower(float t, int power) {
    // Each half runs at double speed and half height, and both give 0.5 in the middle: with power
    // 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f) return InPower(2.0f * t, power) / 2.0f;
    return 1.0f - InPower(2.0f - 2.0f * t, power) / 2.0f;
}

struct EaseEntry {
    Ease ease;
    std::string_view name;
};

// A new curve needs an entry here as well as its case in EvaluateEase; without one, EaseName
// reports "Linear" and ParseEase doesn't find it.
constexpr std::array kNames{
    EaseEntry{Ease::Linear, "Linear"},           EaseEntry{Ease::InSine, "InSine"},
    EaseEntry{Ease::OutSine, "OutSine"},         EaseEntry{Ease::InOutSine, "InOutSine"},
    EaseEntry{Ease::InQuad, "InQuad"},           EaseEntry{Ease::OutQuad, "OutQuad"},
    EaseEntry{Ease::InOutQuad, "InOutQuad"},     EaseEntry{Ease::InCubic, "InCubic"},
    EaseEntry{Ease::OutCubic, "OutCubic"},       EaseEntry{Ease::InOutCubic, "InOutCubic"},
    EaseEntry{Ease::InQuart, "InQuart"},         EaseEntry{Ease::OutQuart, "OutQuart"},
    EaseEntry{Ease::InOutQuart, "InOutQuart"},   EaseEntry{Ease::InQuint, "InQuint"},
    EaseEntry{Ease::OutQuint, "OutQuint"},       EaseEntry{Ease::InOutQuint, "InOutQuint"},
    EaseEntry{Ease::InExpo, "InExpo"},           EaseEntry{Ease::OutExpo, "OutExpo"},
    EaseEntry{Ease::InOutExpo, "InOutExpo"},     EaseEntry{Ease::InCirc, "InCirc"},
    EaseEntry{Ease::OutCirc, "OutCirc"},         EaseEntry{Ease::InOutCirc, "InOutCirc"},
    EaseEntry{Ease::InBack, "InBack"},           EaseEntry{Ease::OutBack, "OutBack"},
    EaseEntry{Ease::InOutBack, "InOutBack"},     EaseEntry{Ease::InElastic, "InElastic"},
    EaseEntry{Ease::OutElastic, "OutElastic"},   EaseEntry{Ease::InOutElastic, "InOutElastic"},
    EaseEntry{Ease::InBounce, "InBounce"},       EaseEntry{Ease::OutBounce, "OutBounce"},
    EaseEntry{Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    // NaN fails both comparisons below, so it is caught separately and treated as the start.
    if (!(t > 0.0f)) return 0.0f;
    // The early returns make the ends exact: InExpo's formula alone would give about 0.001 at t =
    // 0. From here on t lies strictly between 0 and 1, which also keeps the square roots of the
    // Circ curves real.
    if (!(t < 1.0f)) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Dips below 0 until t passes overshoot / (overshoot + 1), about 0.63 with the
            // default; an overshoot of 0 leaves plain t cubed.
            return (overshoot + 1.0f) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            // Halving each half's height would halve the dip too. Scaling the default 1.70158 to
            // about 2.595 keeps it near 10 %.
            const float s = overshoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((s + 1.0f) * u - s) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            // The 10.75 sets the phase: at t = 1 the sine's argument is -pi / 2, so the result
            // arrives at 1. OutElastic's 0.75 does the same for 0 at the start.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c5 = 2.0f * kPi / 4.5f;
            // At t = 0.5 the wave is -1, and both branches then give 0.5, so the halves join.
            const float wave = std::sin((20.0f * t - 11.125f) * c5);
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f
                            : std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // OutBounce mirrored into the first half and used directly in the second: t = 0.25
            // gives (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then acts as Linear; EaseName falls
    // back the same way.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const EaseEntry& entry : kNames) {
        if (entry.ease == ease) return entry.name;
    }
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const EaseEntry& entry : kNames) {
        if (entry.name == name) return entry.ease;
    }
    // No Linear fallback here, so a caller can tell a misspelt name from a real "Linear".
    return std::nullopt;
}

}  // namespace engine
