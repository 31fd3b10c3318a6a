#pragma once
// Process-wide tunable values: ad switches and timers, the level that opens the rate prompt, and idle
// sway. They hold their built-in defaults from the start; the monetization bootstrap overwrites them
// once, after the first successful remote configuration fetch. Each field's name is also its remote
// configuration key, so the names must not change. Main thread only.

namespace game {

struct GlobalConstant {
    GlobalConstant() = delete;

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

    // App-open ads may be shown.
    static inline bool ShowAppOpen = DefaultShowAppOpen;
    // Remote switch for app-open ads in the first run; carried and reported only.
    static inline bool ShowAppOpenFirstSession = DefaultShowAppOpenFirstSession;
    // Panels that carry a banner (or a rectangle banner) show and hide it.
    static inline bool ShowBanner = DefaultShowBanner;
    static inline bool ShowRectBanner = DefaultShowRectBanner;
    // First level with interstitials; carried and reported only.
    static inline int IntAdStartLvl = DefaultIntAdStartLvl;
    // The rate prompt opens after a level when GlobalLevels equals this.
    static inline int RateUsPanelLevel = DefaultRateUsPanelLevel;
    // In mission 1, the double-reward continue is offered from this level number on.
    static inline int DoubleRewardStartFrom = DefaultDoubleRewardStartFrom;
    // Timed interstitial mode on.
    static inline bool intertimerstatus = DefaultIntertimerstatus;
    // Real-time seconds before the first, and before each later, timed interstitial.
    static inline float intertimerFirst = DefaultIntertimerFirst;
    static inline float intertimersecond = DefaultIntertimersecond;
    // Idle sway of the scoped rifle enabled, and the lowest global level where it applies.
    static inline bool useIdleSway = DefaultUseIdleSway;
    static inline float idleSwayStartFrom = DefaultIdleSwayStartFrom;

    // Puts every field back to its default (tests, and a fresh Engine).
    static void ResetToDefaults();
};

}  // namespace game
