// The accessibility switches, one row each: the key it is stored under and the value it stores, what it does
// once on, and that at its default the game does exactly what it does without it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/rifle/RifleFixture.h"
#include "game/rifle/WeaponAimController.h"
#include "game/rifle/WeaponIdleSway.h"
#include "game/state/AccessibilitySettings.h"

namespace game::rifle_test {
namespace {

using A = AccessibilitySettings;

class AccessibilityTest : public RifleFixture {
protected:
    // The aim's yaw and pitch after a press and this drag.
    engine::Vector2 AimAfter(engine::Vector2 drag) {
        const RifleParts rifle = SpawnRifle();
        Down();
        Drag(drag);
        const engine::Vector2 aim{rifle.aim->targetYaw, rifle.aim->targetPitch};
        Up();
        engine::DestroyImmediate(rifle.root);
        return aim;
    }
    // How far the rifle's view has moved from its rest pose over a second of breathing (m and degrees added).
    float SwayOverASecond() {
        const RifleParts rifle = SpawnRifle();
        auto* sway = rifle.root->GetComponentInChildren<WeaponIdleSway>();
        EXPECT_NE(sway, nullptr);
        engine::Transform& view = *sway->SwayToObject;
        const engine::Vector3 rest = view.localPosition();
        float most = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            engine->Step();
            most = std::max(most, (view.localPosition() - rest).Magnitude());
        }
        engine::DestroyImmediate(rifle.root);
        return most;
    }
    float CanvasScale() {
        engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Scaled Canvas", 1);
        canvas.gameObject().AddComponent<engine::CanvasScaler>();
        const float scale = canvas.scaleFactor();
        engine::DestroyImmediate(&canvas.gameObject());
        return scale;
    }
};

TEST_F(AccessibilityTest, EachSwitchIsStoredActsAndLeavesTheGameAloneAtItsDefault) {
    struct Case {
        const char* name;
        std::string_view key;
        std::function<void()> turnOn;
        int stored;
        std::function<float()> effect;
        std::optional<float> without;  // the effect as the game has it without the switch; none: "some"

        float with;
    };
    const float tolerance = 1e-3f;
    const Case cases[] = {
        // 5 px right at 0.1 degree a pixel; the fine curve takes a short drag as 5 * 5 / 12 px.
        {"aim curve", A::AimCurveKey, [] { A::SetAimCurve(1); }, 1,
         [this] {
             return AimAfter({5.0f, 0.0f}).x;
         },
         0.5f, 0.5f * 5.0f / 12.0f},
        {"aim curve, a long drag", A::AimCurveKey, [] { A::SetAimCurve(1); }, 1,
         [this] {
             return AimAfter({30.0f, 0.0f}).x;
         },
         3.0f, 3.0f},
        {"invert aim", A::InvertAimKey, [] { A::SetInvertAim(true); }, 1,
         [this] {
             return AimAfter({0.0f, 50.0f}).y;
         },
         -5.0f, 5.0f},
        {"reduce motion", A::ReduceMotionKey, [] { A::SetReduceMotion(true); }, 1, [this] { return SwayOverASecond(); },
         std::nullopt, 0.0f},
        {"text size, large", A::TextSizeKey,
         [] {
             A::SetTextSize(1);
             A::ApplyTextScale();
         },
         1, [this] { return CanvasScale(); }, 1.0f, 1.12f},
        {"text size, largest", A::TextSizeKey,
         [] {
             A::SetTextSize(2);
             A::ApplyTextScale();
         },
         2, [this] { return CanvasScale(); }, 1.0f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        A::ApplyTextScale();
        const float atDefault = c.effect();
        if (!c.without)
            EXPECT_GT(atDefault, 1e-4f) << "the game's own behaviour";
        else
            EXPECT_NEAR(atDefault, *c.without, tolerance);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(c.key)) << "nothing stored until the player chooses";
        c.turnOn();
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), c.stored);
        EXPECT_NEAR(c.effect(), c.with, tolerance);
    }
    engine::PlayerPrefs::DeleteAll();
    A::ApplyTextScale();
}

TEST_F(AccessibilityTest, StoredNonsenseReadsAsTheDefault) {
    for (const std::string_view key : {A::AimCurveKey, A::TextSizeKey}) {
        engine::PlayerPrefs::SetInt(key, 7);
        EXPECT_EQ(key == A::AimCurveKey ? A::AimCurve() : A::TextSize(), 0);
        engine::PlayerPrefs::SetString(key, "large");
        EXPECT_EQ(key == A::AimCurveKey ? A::AimCurve() : A::TextSize(), 0);
    }
    engine::PlayerPrefs::SetInt(A::AlarmMarkersKey, 2);
    EXPECT_FALSE(A::AlarmMarkers()) << "a flag is on only when exactly 1";
    engine::PlayerPrefs::DeleteKey(A::AlarmMarkersKey);
    EXPECT_TRUE(A::AlarmMarkers()) << "the markers start on";
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace game::rifle_test
