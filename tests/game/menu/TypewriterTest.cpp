/*
 * Checks the objective text that types itself out when its panel is activated. Build prepares a
 * level and a hidden, fully wired panel; a test then activates it and steps time to watch the
 * label grow. The effect remembers its place between activations: the first types the primary
 * objective, the next the secondary one. Skipping ends the typing and opens the in-game panel.
 */
#include "game/menu/TypewriterEffect.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/context/SniperLevelConfig.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/level/GameplayHandler.h"
#include "game/level/LevelFixture.h"
#include "game/services/GameplayUIPanels.h"

namespace game {
namespace {

class TypewriterTest : public testing::LevelFixture {
public:
    // An objective panel with the typewriter, over a level whose configs carry these objectives.
    void Build(const char* objective, const char* secondary) {
        SniperLevelConfig config;
        config.Objective = objective;
        config.SecondaryObjective = secondary;
        level = BuildLevel({.configTemplate = &config});
        StepSeconds(0.1f);
        // Created inactive so that the typewriter's fields are set before its first activation,
        // which is what starts the typing.
        panel = &engine::GameObject::Create(engine::GameObjectDef{.name = "Objective", .active = false});
        label = &engine::UiBuild::CreateElement("Text", &panel->transform()).gameObject().AddComponent<engine::Text>();
        typewriter = &panel->AddComponent<TypewriterEffect>();
        typewriter->uiText = label;
        typewriter->isObjectiveText = true;
        typewriter->gameplayHandler = level.handler;
        typewriter->gameplayUIPanels = level.panels;
        typewriter->ObjectivePanel = *panel;
    }

    testing::LevelScene level;
    engine::GameObject* panel = nullptr;
    engine::Text* label = nullptr;
    TypewriterEffect* typewriter = nullptr;
};

TEST_F(TypewriterTest, TypesThePrimaryObjectiveByCodePointThenTheSecondary) {
    // The doubled backslash puts a backslash and the letter n into the objective, two characters
    // that must come out as one line break.
    Build("Z\u00fcrich\\nnow", "Hold");
    panel->SetActive(true);
    // Typing starts after one second: nothing at 0.99, one character at 1.04, two at 1.09.
    StepSeconds(0.99f);
    EXPECT_EQ(label->text(), "");  // the starting delay
    StepSeconds(0.05f);
    EXPECT_EQ(label->text(), "Z");
    StepSeconds(0.05f);
    EXPECT_EQ(label->text(), "Z\u00fc");  // one character, two bytes
    StepSeconds(1.0f);
    EXPECT_EQ(label->text(), "Z\u00fcrich\nnow");  // backslash-n typed as one line break
    panel->SetActive(false);
    panel->SetActive(true);
    StepSeconds(2.0f);
    EXPECT_EQ(label->text(), "Hold");
}

TEST_F(TypewriterTest, SkippingStopsTheTypingAndStartsPlayWithoutAConfigTypingNothing) {
    Build("A long objective to type", "");
    panel->SetActive(true);
    // Just past the delay, so only the beginning of the text is typed; the two seconds after the
    // skip would show if typing went on.
    StepSeconds(1.1f);
    typewriter->SkipObjective();
    const std::string typed = label->text();
    StepSeconds(2.0f);
    EXPECT_EQ(label->text(), typed);
    EXPECT_EQ(level.panels->currentOpenPanel(), level.panels->IngamePanel.Get());

    // Without a handler there is no objective to read. The label must end up empty, so the text
    // left by the skipped run has to be cleared too.
    typewriter->gameplayHandler = nullptr;
    panel->SetActive(false);
    panel->SetActive(true);
    StepSeconds(2.0f);
    EXPECT_EQ(label->text(), "");
}

}  // namespace
}  // namespace game
