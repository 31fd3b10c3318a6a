// The accessibility switches of the play screen, one row each: stored key and value, what the switch does,
// and that at its default the screen is as it is without it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/level/IndicatorHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/hud/LeftHandedLayout.h"
#include "game/hud/SubtitleDisplay.h"
#include "game/hud/indicators/IndicatorWidget.h"
#include "game/level/GameplayHandler.h"
#include "game/level/LevelFixture.h"
#include "game/state/AccessibilitySettings.h"

namespace game {
namespace {

using A = AccessibilitySettings;

// Each helper builds its own canvas, reads one result as a string and destroys the canvas again.
// The test can therefore measure the same switch at its default, on and off, on freshly built
// elements, while the level itself is shared by all the measurements.
class AccessibilityHudTest : public testing::LevelFixture {
protected:
    AccessibilityHudTest() { level = BuildLevel(); }

    // Where a top-right button ends up: its anchor's x and its offset's x.
    std::string TopRightButton() {
        engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Canvas", 1);
        engine::RectTransform& root =
            engine::UiBuild::CreateStretched("IngamePanel", *canvas.gameObject().GetComponent<engine::RectTransform>());
        engine::RectTransform& button =
            engine::UiBuild::CreateElement("Pause", root, {1.0f, 1.0f}, {-120.0f, -60.0f}, {100.0f, 100.0f});
        // Added after the button, so the element to be mirrored already exists under the panel
        // when the step runs.
        root.gameObject().AddComponent<LeftHandedLayout>();
        engine.Step();
        // The anchor, pivot and offset are read before the canvas goes, because the button is
        // destroyed with it. The pivot is included to show that mirroring leaves it at 0.5.
        const std::string where = std::to_string(button.anchorMin().x) + " " + std::to_string(button.pivot().x) + " " +
                                  std::to_string(button.anchoredPosition().x);
        // Destroyed at once, so the next measurement does not meet a leftover canvas of the same
        // name.
        engine::DestroyImmediate(&canvas.gameObject());
        return where;
    }
    // What the subtitle line reads after the captive calls for help.
    std::string SubtitleOfAHelpCall() {
        engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Canvas", 1);
        engine::RectTransform& box =
            engine::UiBuild::CreateElement("Subtitles", *canvas.gameObject().GetComponent<engine::RectTransform>(),
                                           {0.5f, 0.0f}, {0, 150}, {1300, 76});
        auto& line = box.gameObject().AddComponent<engine::Text>();
        auto& subtitles = box.gameObject().AddComponent<SubtitleDisplay>();
        // The display listens to the same handler that plays the sound below; this link is what
        // brings the call to the subtitle line.
        subtitles.context = engine::Ref<LevelContext>(level.handler);
        subtitles.line = line;
        // One step before the sound gives the new component a frame to start, and one after it
        // gives the line a frame to be filled.
        engine.Step();
        level.handler->PlaySound(AudioEventType::HelpMe);
        engine.Step();
        // A copy, since the text component is gone after the next line.
        const std::string said = line.text();
        engine::DestroyImmediate(&canvas.gameObject());
        return said;
    }
    // The on-screen sprite of a new enemy indicator.
    std::string EnemyMarker() {
        engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Canvas", 1);
        content::BuildIndicators(*canvas.gameObject().GetComponent<engine::RectTransform>());
        engine::GameObject* widget = engine::Instantiate(content::kEnemyIndicatorTemplate);
        EXPECT_NE(widget, nullptr);
        // Read without a step, so the sprite has to be chosen while the widget is being
        // instantiated. A switch changed later is seen here through a new widget.
        const std::string sprite = widget->GetComponent<IndicatorWidget>()->onScreenSprite;
        engine::DestroyImmediate(widget);
        engine::DestroyImmediate(&canvas.gameObject());
        return sprite;
    }

    testing::LevelScene level;
};

TEST_F(AccessibilityHudTest, EachScreenSwitchIsStoredActsAndChangesNothingAtItsDefault) {
    // One row for a switch. Every effect is reduced to a string, so a position, a spoken line and
    // a sprite name can go through the same loop.
    struct Case {
        const char* name;
        std::string_view key;
        std::function<void(bool)> set;
        std::function<std::string()> effect;
        std::string without;
        std::string with;
    };
    // For the left-handed row the button moves from anchor 1 with offset -120 to anchor 0 with
    // offset 120, the same distance from the opposite edge. The strings have six decimals because
    // std::to_string writes floats that way. Without subtitles the expected line is empty.
    const Case cases[] = {
        {"left-handed HUD", A::LeftHandedKey, A::SetLeftHanded, [this] { return TopRightButton(); },
         "1.000000 0.500000 -120.000000", "0.000000 0.500000 120.000000"},
        {"subtitles", A::SubtitlesKey, A::SetSubtitles, [this] { return SubtitleOfAHelpCall(); }, "",
         "[HOSTAGE] Help me! Please, help!"},
        {"colour-safe markers", A::ColourSafeKey, A::SetColourSafe, [this] { return EnemyMarker(); },
         content::kIndicatorMarkerSprite, "builtin/triangle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default is measured with no stored key at all, which is a different state from a
        // stored 0.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(c.key));
        EXPECT_EQ(c.effect(), c.without);
        c.set(true);
        // The fallback of -1 tells a missing key apart from a stored 0, which matters most for the
        // check after switching off.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_EQ(c.effect(), c.with);
        c.set(false);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 0);
        // Switching off keeps the key with the value 0, and the screen must then match the one
        // measured with no key.
        EXPECT_EQ(c.effect(), c.without);
        // Removes the stored value so that it does not outlast its own row.
        engine::PlayerPrefs::DeleteKey(c.key);
    }
}

}  // namespace
}  // namespace game
