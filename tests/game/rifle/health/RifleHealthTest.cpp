// Rifle health: whole from creation, the lagging display and its empty bar for a rifle without health,
// repairs ignored after death, and death failing the level once through the outcome authority.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemy/damage/CombatFixture.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/health/WeaponHealthSystem.h"
#include "game/rifle/health/WeaponHealthUI.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::LogLevel;

class RifleHealthTest : public CombatFixture {
protected:
    // The display is made before the rifle, so its first frame comes first.
    WeaponHealthUI& Display(const RifleParts& rifle) {
        auto& display = engine::GameObject::Create("Health Display").AddComponent<WeaponHealthUI>();
        display.sniperController = rifle.controller;
        return display;
    }
};

// Follows one rifle from 100 to 97, 70 and 80 health, comparing the real value, which changes at
// once, with the displayed one, which trails it.
TEST_F(RifleHealthTest, TheRifleIsWholeFromCreationAndTheDisplayLagsBehind) {
    LevelParts level = BuildLevel(2);
    // Created inactive so that the component can be added and given its controller before it wakes
    // up.
    engine::GameObject& displayObject =
        engine::GameObject::Create(engine::GameObjectDef{.name = "Display", .active = false});
    auto& display = displayObject.AddComponent<WeaponHealthUI>();
    RifleParts rifle = BuildRifle({0, 0, 0}, 100.0f, level.handler);
    display.sniperController = rifle.controller;
    displayObject.SetActive(true);  // awakened before the rifle's first frame, and started before it
    // No frame has been stepped yet, so full health must not depend on the rifle's first frame.
    EXPECT_FLOAT_EQ(rifle.health->GetCurrentHealth(), 100.0f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(display.lastHealthValue(), 1.0f);
    EXPECT_EQ(level.healthText->text(), "100%");

    // 97 of 100 is 3 % away from the shown 100 %, too little to move the display, yet the hit
    // flash appears immediately.
    rifle.health->ApplyDamage(3.0f);  // below the threshold: the display stays
    EXPECT_TRUE(level.hitFlash->gameObject().activeSelf());
    StepSeconds(1.0f);
    EXPECT_FALSE(level.hitFlash->gameObject().activeSelf());  // the flash is brief
    EXPECT_EQ(level.healthText->text(), "100%");

    rifle.health->ApplyDamage(27.0f);  // to 70: slides down and rests within 5 % of it
    StepSeconds(0.1f);
    // Together these bounds show a slide: after 0.1 s the bar has left 1.0 but has not jumped
    // towards 0.7.
    EXPECT_LT(display.lastHealthValue(), 1.0f);
    EXPECT_GT(display.lastHealthValue(), 0.8f);
    StepSeconds(3.0f);
    // The slide comes down from above and stops once the gap is 5 %, so with the health at 0.70
    // the display rests at about 0.75, and the text and bar show that value rather than the real
    // one.
    EXPECT_NEAR(display.lastHealthValue(), 0.75f, 0.005f);
    EXPECT_EQ(level.healthText->text(), "75%");
    EXPECT_FLOAT_EQ(level.healthBar->fillAmount(), display.lastHealthValue());
    EXPECT_EQ(level.healthBar->color(), display.green);

    rifle.health->ApplyDamage(-10.0f);  // negative damage heals, and still flashes
    // Subtracting -10 from 70 gives 80.
    EXPECT_FLOAT_EQ(rifle.health->GetCurrentHealth(), 80.0f);
}

TEST_F(RifleHealthTest, BandsAndPercentages) {
    struct Case {
        float fraction;
        const char* text;
        int band;  // 0 green, 1 orange, 2 red
    };
    // The band edges belong to the lower band: 0.6 is already orange and 0.2 already red, while
    // 0.61 and 0.21 are still one band up. 0.625 and 0.375 are exact in binary, so 62.5 and 37.5
    // are true ties and round to 62 and 38.
    const Case cases[] = {{1.0f, "100%", 0},  {0.61f, "61%", 0}, {0.6f, "60%", 1}, {0.625f, "62%", 0},
                          {0.375f, "38%", 1}, {0.21f, "21%", 1}, {0.2f, "20%", 2}, {0.0f, "0%", 2}};
    // No controller is set and no frame is stepped: text and colour depend on the fraction passed
    // in, not on a rifle.
    auto& display = engine::GameObject::Create("Display").AddComponent<WeaponHealthUI>();
    // The order must match the band numbers in Case, which index this array.
    const Color bands[] = {display.green, display.orange, display.red};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(WeaponHealthUI::PercentText(c.fraction), c.text);  // halves to the even neighbour
        EXPECT_EQ(display.ColorFor(c.fraction), bands[c.band]);
    }
}

TEST_F(RifleHealthTest, ARifleWithoutHealthShowsAnEmptyBar) {
    // Both values break a plain current / maximum: 0 / 0 is not a number, and -20 / -20 would be
    // 1, a full bar for a rifle that has no health.
    for (float maxHealth : {0.0f, -20.0f}) {
        SCOPED_TRACE(maxHealth);
        LevelParts level = BuildLevel(2);
        // Cleared in each pass, after the level is built, so the warning counted below comes from
        // this rifle alone.
        log.Clear();
        RifleParts rifle = BuildRifle({0, 0, 0}, maxHealth, level.handler);
        WeaponHealthUI& display = Display(rifle);
        StepSeconds(0.1f);
        EXPECT_EQ(CountLines(log, LogLevel::Warning, "is not positive"), 1u);
        EXPECT_FLOAT_EQ(display.lastHealthValue(), 0.0f);
        // Checked separately to name the cause, since a NaN fill would otherwise just show up as a
        // failed comparison with 0.
        EXPECT_FALSE(std::isnan(level.healthBar->fillAmount()));
        EXPECT_FLOAT_EQ(level.healthBar->fillAmount(), 0.0f);
        EXPECT_EQ(level.healthBar->color(), display.red);
        EXPECT_EQ(level.healthText->text(), "0%");
        rifle.health->ApplyDamage(1.0f);
        EXPECT_TRUE(rifle.health->IsPlayerDead());
        engine::DestroyImmediate(rifle.root);
        engine::DestroyImmediate(&display.gameObject());
        engine::Time::SetTimeScale(1.0f);  // the fail panel stopped time
    }
}

// The rifle is built without a level handler, so this covers the health rules on their own,
// including a death that has no level to fail.
TEST_F(RifleHealthTest, RepairsHealWithinTheMaximumButNeverAfterDeath) {
    RifleParts rifle = BuildRifle({0, 0, 0});
    StepSeconds(0.1f);
    rifle.health->ApplyDamage(50.0f);
    rifle.health->RepairWeapon(20.0f);
    EXPECT_FLOAT_EQ(rifle.health->GetCurrentHealth(), 70.0f);
    // 70 + 100 would be 170; the repair stops at the maximum of 100.
    rifle.health->RepairWeapon(100.0f);
    EXPECT_FLOAT_EQ(rifle.health->GetCurrentHealth(), 100.0f);
    // Unlike ApplyDamage, which accepts a negative amount and heals, RepairWeapon refuses one: the
    // health stays as it was and a warning is logged.
    rifle.health->RepairWeapon(-30.0f);  // not a repair
    EXPECT_FLOAT_EQ(rifle.health->GetCurrentHealth(), 100.0f);
    // A count of one also shows that the two valid repairs before it logged no such warning.
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "repair amount"), 1u);

    // More damage than health left: the value ends at 0, not at -50, as the check after the
    // refused repair confirms.
    rifle.health->ApplyDamage(150.0f);
    ASSERT_TRUE(rifle.health->IsPlayerDead());
    rifle.health->RepairWeapon(50.0f);
    EXPECT_FLOAT_EQ(rifle.health->GetCurrentHealth(), 0.0f);
    EXPECT_TRUE(rifle.health->IsPlayerDead());
}

TEST_F(RifleHealthTest, DeathFailsTheLevelOnce) {
    LevelParts level = BuildLevel(2);
    RifleParts rifle = BuildRifle({0, 0, 0}, 100.0f, level.handler);
    StepSeconds(0.1f);
    rifle.health->ApplyDamage(40.0f);
    // Two hits leave 100 - 80 = 20, so the rifle survives; the third takes 40 from the remaining
    // 20 and kills it.
    rifle.health->ApplyDamage(40.0f);
    EXPECT_FALSE(rifle.health->IsPlayerDead());
    EXPECT_FLOAT_EQ(rifle.health->GetCurrentHealth(), 20.0f);
    EXPECT_FALSE(level.failPanel->activeSelf());

    rifle.health->ApplyDamage(40.0f);
    EXPECT_TRUE(rifle.health->IsPlayerDead());
    EXPECT_TRUE(level.handler->PlayerIsDead());
    EXPECT_TRUE(level.levels->IsLevelFailed());
    EXPECT_TRUE(level.failPanel->activeSelf());
    // Game time is stopped from here on, so the checks that follow look at immediate effects and
    // step no frames.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(CountLines(log, LogLevel::Info, "Weapon destroyed!"), 1u);

    // Later damage changes nothing and shows no flash.
    level.hitFlash->gameObject().SetActive(false);
    // The panel is hidden by hand, like the flash, so that a second failure would be visible as
    // the panel coming back.
    level.failPanel->SetActive(false);
    rifle.health->ApplyDamage(40.0f);
    EXPECT_FALSE(level.hitFlash->gameObject().activeSelf());
    EXPECT_FALSE(level.failPanel->activeSelf());
    EXPECT_EQ(CountLines(log, LogLevel::Info, "Weapon destroyed!"), 1u);
}

// The order is the point: once the encounter is marked complete the outcome is settled, so the
// rifle can still die but the level no longer takes it as a loss.
TEST_F(RifleHealthTest, ARifleDestroyedAfterTheWinFailsNothing) {
    LevelParts level = BuildLevel(2);
    RifleParts rifle = BuildRifle({0, 0, 0}, 100.0f, level.handler);
    StepSeconds(0.1f);
    level.levels->MarkEncounterComplete();  // the last enemy fell; completion follows in 2 s
    rifle.health->ApplyDamage(100.0f);
    EXPECT_TRUE(rifle.health->IsPlayerDead());
    // The handler does not take over the death, although the rifle's own health reports it.
    EXPECT_FALSE(level.handler->PlayerIsDead());
    EXPECT_FALSE(level.levels->IsLevelFailed());
    EXPECT_FALSE(level.failPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The pending win still goes through after the rifle's death.
    EXPECT_TRUE(level.levels->CompleteCurrentLevel());
}

}  // namespace
}  // namespace game::testing
