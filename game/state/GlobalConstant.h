#pragma once
// The game's tunable values: ad switches and timers, the level that opens the rate prompt, and idle sway.
// They belong to the current Engine (a fresh Engine starts from the built-in defaults) and are reached as
// `GlobalConstant::Current()`; the monetization bootstrap overwrites them once, after the first successful
// remote configuration fetch. Each field's name is also its remote configuration key, so the names must not
// change. Main thread only.

namespace game {

struct GlobalConstant {
    static constexpr bool DefaultShowAppOpen = false;
    static constexpr bool DefaultShowAppOpenFirstSession = false;
    static constexpr bool DefaultShowBanner = true;
    static constexpr bool DefaultShowRectBanner = true;
    static constexpr int DefaultIntAdStartLvl = 3;
    static constexpr int DefaultRateUsPanelLevel = 3;
    static constexpr int DefaultDoubleRewardStartFrom = 1;
    static constexpr bool DefaultIntertimerstatus = false;
    static constexpr float DefaultIntertimerFirst = 30.0f;
    static constexpr float DefaultIntertimersecond = 30.0f;
    static constexpr bool DefaultUseIdleSway = false;
    static constexpr float DefaultIdleSwayStartFrom = 5.0f;

    // The current Engine's values (created with the defaults on first use). Needs an Engine.
    static GlobalConstant& Current();

    // App-open ads may be shown.
    bool ShowAppOpen = DefaultShowAppOpen;
    // Remote switch for app-open ads in the first run; carried and reported only.
    bool ShowAppOpenFirstSession = DefaultShowAppOpenFirstSession;
    // Panels that carry a banner (or a rectangle banner) show and hide it.
    bool ShowBanner = DefaultShowBanner;
    bool ShowRectBanner = DefaultShowRectBanner;
    // First level with interstitials; carried and reported only.
    int IntAdStartLvl = DefaultIntAdStartLvl;
    // The rate prompt opens after a level when GlobalLevels equals this.
    int RateUsPanelLevel = DefaultRateUsPanelLevel;
    // In mission 1, the double-reward continue is offered from this level number on.
    int DoubleRewardStartFrom = DefaultDoubleRewardStartFrom;
    // Timed interstitial mode on.
    bool intertimerstatus = DefaultIntertimerstatus;
    // Real-time seconds before the first, and before each later, timed interstitial.
    float intertimerFirst = DefaultIntertimerFirst;
    float intertimersecond = DefaultIntertimersecond;
    // Idle sway of the scoped rifle enabled, and the lowest global level where it applies.
    bool useIdleSway = DefaultUseIdleSway;
    float idleSwayStartFrom = DefaultIdleSwayStartFrom;

    bool operator==(const GlobalConstant&) const = default;
};

}  // namespace game
