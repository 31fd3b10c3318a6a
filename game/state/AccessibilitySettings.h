#pragma once
// The player's accessibility choices, each under its own preference key and read where it matters (nothing
// cached). At its default every switch leaves the game exactly as it plays without it; only the alarm
// markers, which change nothing in play and can be read at a glance, start on.
//
//   left-handed HUD     the play screen's buttons and counters mirrored left to right
//   aim curve           0 linear (the default), 1 fine (small drags move the aim less, long ones as far)
//   invert aim          dragging up lowers the view
//   text size           0, 1, 2: the whole interface scaled by 1, 1.12, 1.25
//   colour-safe markers enemies, friendlies and the captive told apart by shape as well as by colour
//   subtitles           voice lines (help calls, screams, radio) written at the bottom of the screen
//   reduce motion       no camera sway or shake; the kill cam rides straight behind the bullet
//   alarm markers       a small mark above each enemy showing its state
// Main thread only.

#include <string_view>

#include "engine/math/Vector2.h"

namespace game {

class AccessibilitySettings {
public:
    AccessibilitySettings() = delete;

    static constexpr std::string_view LeftHandedKey = "DS_A11Y_LEFT_HANDED";
    static constexpr std::string_view AimCurveKey = "DS_A11Y_AIM_CURVE";
    static constexpr std::string_view InvertAimKey = "DS_A11Y_INVERT_AIM";
    static constexpr std::string_view TextSizeKey = "DS_A11Y_TEXT_SIZE";
    static constexpr std::string_view ColourSafeKey = "DS_A11Y_COLOUR_SAFE";
    static constexpr std::string_view SubtitlesKey = "DS_A11Y_SUBTITLES";
    static constexpr std::string_view ReduceMotionKey = "DS_A11Y_REDUCE_MOTION";
    static constexpr std::string_view AlarmMarkersKey = "DS_A11Y_ALARM_MARKERS";

    static constexpr int kAimCurves = 2;
    static constexpr int kTextSizes = 3;

    static bool LeftHanded();
    static void SetLeftHanded(bool on);
    static int AimCurve();  // 0..kAimCurves-1; anything else reads 0
    static void SetAimCurve(int curve);
    static bool InvertAim();
    static void SetInvertAim(bool on);
    static int TextSize();  // 0..kTextSizes-1; anything else reads 0
    static void SetTextSize(int size);
    static float TextScale();  // 1, 1.12 or 1.25
    // Gives the current Engine's interface the text size's scale.
    static void ApplyTextScale();
    static bool ColourSafe();
    static void SetColourSafe(bool on);
    static bool Subtitles();
    static void SetSubtitles(bool on);
    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
    static bool AlarmMarkers();
    static void SetAlarmMarkers(bool on);

    // A drag in pixels as the aim takes it: the curve, then the inversion.
    static engine::Vector2 ShapeAimDrag(engine::Vector2 delta);
    // The same for a given curve and inversion (what ShapeAimDrag reads from the store).
    static engine::Vector2 ShapeAimDrag(engine::Vector2 delta, int curve, bool invert);
};

}  // namespace game
