/*
 * Keeps the accessibility choices in PlayerPrefs and applies two of them, text scale and aim
 * shaping. Nothing is cached here: each getter reads the store again, so a change shows at the
 * next call. Switches pass through Flag and SetFlag, while numbered choices are checked by Choice
 * on reading and clamped on writing.
 */
#include "game/state/AccessibilitySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"

namespace game {

namespace {

using engine::PlayerPrefs;

bool Flag(std::string_view key, bool defaultValue) {
    // Only a stored 1 counts as on; any other stored number reads as off, even where the default
    // is on.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetFlag(std::string_view key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
}

int Choice(std::string_view key, int count) {
    const int value = PlayerPrefs::GetInt(key, 0);
    // A stored value out of range falls back to 0 rather than the nearest choice: with count 3, a
    // stored 5 reads as 0, whereas the setters would clamp 5 to 2.
    return value >= 0 && value < count ? value : 0;
}

// The fine curve's drag, in pixels per frame, at which it moves the aim as far as the linear one.
constexpr float kFineCurveKnee = 12.0f;

// Quadratic below the knee and linear from it on, meeting without a jump: 6 pixels give 36 / 12 =
// 3, 12 give 12 and 20 stay 20. The sign is put back at the end, so -6 gives -3.
float Fine(float pixels) {
    const float size = std::fabs(pixels);
    const float shaped = size < kFineCurveKnee ? size * size / kFineCurveKnee : size;
    return std::copysign(shaped, pixels);
}

}  // namespace

bool AccessibilitySettings::LeftHanded() {
    return Flag(LeftHandedKey, false);
}
void AccessibilitySettings::SetLeftHanded(bool on) {
    SetFlag(LeftHandedKey, on);
}
int AccessibilitySettings::AimCurve() {
    return Choice(AimCurveKey, kAimCurves);
}
void AccessibilitySettings::SetAimCurve(int curve) {
    PlayerPrefs::SetInt(AimCurveKey, std::clamp(curve, 0, kAimCurves - 1));
}
bool AccessibilitySettings::InvertAim() {
    return Flag(InvertAimKey, false);
}
void AccessibilitySettings::SetInvertAim(bool on) {
    SetFlag(InvertAimKey, on);
}
int AccessibilitySettings::TextSize() {
    return Choice(TextSizeKey, kTextSizes);
}
void AccessibilitySettings::SetTextSize(int size) {
    PlayerPrefs::SetInt(TextSizeKey, std::clamp(size, 0, kTextSizes - 1));
}
float AccessibilitySettings::TextScale() {
    // Choice keeps the index below kTextSizes. Raising that count needs a new entry here, as a
    // missing one would be 0.
    static constexpr float kScales[kTextSizes] = {1.0f, 1.12f, 1.25f};
    return kScales[TextSize()];
}
// SetTextSize only stores the choice; this call is what passes it to the UI, and it does nothing
// while there is no UI system.
void AccessibilitySettings::ApplyTextScale() {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->SetUserScale(TextScale());
}
bool AccessibilitySettings::ColourSafe() {
    return Flag(ColourSafeKey, false);
}
void AccessibilitySettings::SetColourSafe(bool on) {
    SetFlag(ColourSafeKey, on);
}
bool AccessibilitySettings::Subtitles() {
    return Flag(SubtitlesKey, false);
}
void AccessibilitySettings::SetSubtitles(bool on) {
    SetFlag(SubtitlesKey, on);
}
bool AccessibilitySettings::ReduceMotion() {
    return Flag(ReduceMotionKey, false);
}
void AccessibilitySettings::SetReduceMotion(bool on) {
    SetFlag(ReduceMotionKey, on);
}
bool AccessibilitySettings::AlarmMarkers() {
    return Flag(AlarmMarkersKey, true);
}
void AccessibilitySettings::SetAlarmMarkers(bool on) {
    SetFlag(AlarmMarkersKey, on);
}

engine::Vector2 AccessibilitySettings::ShapeAimDrag(engine::Vector2 delta) {
    return ShapeAimDrag(delta, AimCurve(), InvertAim());
}

engine::Vector2 AccessibilitySettings::ShapeAimDrag(engine::Vector2 delta, int curve, bool invert) {
    // Each axis is shaped alone, so a slanted drag changes direction: (6, 12) becomes (3, 12). Any
    // curve other than 1 is linear.
    engine::Vector2 shaped = curve == 1 ? engine::Vector2{Fine(delta.x), Fine(delta.y)} : delta;
    if (invert) shaped.y = -shaped.y;
    return shaped;
}

}  // namespace game
