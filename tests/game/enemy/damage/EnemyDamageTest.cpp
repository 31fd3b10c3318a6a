// Enemy damage: body-part factors, the one-shot rules, the order of the damaged / injured / died events, dead
// as a final state, the ragdoll switch in the frame of the kill and the fade 4 s later.
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/ballistics/SurfaceTypeProvider.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/damage/CombatFixture.h"
#include "game/enemy/damage/EnemyBodyFader.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/enemy/damage/TacEnemyHitbox.h"
#include "game/enemy/damage/TacEnemyRagdollController.h"
#include "game/level/GameplayHandler.h"
#include "game/services/GameplayUIPanels.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using engine::Vector3;
using Part = EnemyBodyPart;

// Every event of one enemy's health, as "Damaged Head 40", "Injured LeftForearm", "Died".
struct EventLog {
    std::vector<std::string> entries;
    bool controllerDeadAtDied = false;
    bool ragdollOnAtDied = false;

    void Attach(const EnemyParts& e) {
        TacEnemyHealth& health = *e.health;
        health.OnDamaged.Subscribe(
            [this](Part part, float damage, Vector3, Vector3, float, engine::Ref<engine::Rigidbody>) {
                entries.push_back("Damaged " + std::string(engine::EnumName(part)) + " " +
                                  std::to_string(static_cast<int>(damage + 0.5f)));
            });
        health.OnInjured.Subscribe(
            [this](Part part, Vector3) { entries.push_back("Injured " + std::string(engine::EnumName(part))); });
        health.OnDied.Subscribe([this, &e] {
            entries.push_back("Died");
            controllerDeadAtDied = e.enemy != nullptr && e.enemy->IsDead();
            ragdollOnAtDied = e.ragdoll->IsDead();
        });
    }
    std::string Take() {
        std::string out;
        for (const std::string& entry : entries) out += (out.empty() ? "" : ", ") + entry;
        entries.clear();
        return out;
    }
};

void Hit(const EnemyParts& e, Part part, float damage, bool explosive = false) {
    e.Zone(part).ApplyDamage(damage, e.Zone(part).transform().position(), Vector3::Forward(), 30.0f, explosive);
}

float FadeOf(const engine::MeshRenderer& renderer, std::size_t slot) {
    return renderer.ResolveFloat(slot, EnemyBodyFader::FadePropertyId()).value_or(-1.0f);
}

class EnemyDamageTest : public CombatFixture {};

TEST_F(EnemyDamageTest, EachBodyPartScalesTheBaseDamageByItsOwnFactor) {
    // Distinct factors, so a part wired to the wrong factor shows.
    auto config = std::make_shared<TacEnemyHealthConfig>();
    config->headMultiplier = 2.0f;
    config->chestMultiplier = 1.1f;
    config->hipsMultiplier = 1.2f;
    config->upperArmMultiplier = 0.7f;
    config->forearmMultiplier = 0.6f;
    config->upperLegMultiplier = 0.8f;
    config->lowerLegMultiplier = 0.5f;
    struct Case {
        Part part;
        float factor;
        const char* name;
        const char* outcome;
    };
    const Case cases[] = {
        {Part::Head, 2.0f, "Head", "Perfect Shot"},
        {Part::Chest, 1.1f, "Torso", "Target Down"},
        {Part::Hips, 1.2f, "Torso", "Target Down"},
        {Part::LeftUpperArm, 0.7f, "Left Upper Arm", "Target Injured"},
        {Part::LeftForearm, 0.6f, "Left Forearm", "Disarm Hit"},
        {Part::RightUpperArm, 0.7f, "Right Upper Arm", "Target Injured"},
        {Part::RightForearm, 0.6f, "Right Forearm", "Disarm Hit"},
        {Part::LeftUpperLeg, 0.8f, "Left Upper Leg", "Mobility Hit"},
        {Part::LeftLowerLeg, 0.5f, "Left Lower Leg", "Slow Down"},
        {Part::RightUpperLeg, 0.8f, "Right Upper Leg", "Mobility Hit"},
        {Part::RightLowerLeg, 0.5f, "Right Lower Leg", "Slow Down"},
    };
    LevelParts level = BuildLevel(2);
    StepSeconds(0.1f);
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.part));
        EnemyParts e = BuildEnemy({.name = std::string(engine::EnumName(c.part)),
                                   .position = {x += 2.0f, 0.0f, 0.0f},
                                   .healthConfig = config});
        float dealt = -1.0f;
        e.health->OnDamaged.Subscribe(
            [&dealt](Part, float damage, Vector3, Vector3, float, engine::Ref<engine::Rigidbody>) { dealt = damage; });
        EXPECT_FLOAT_EQ(e.health->PredictFinalDamage(20.0f, c.part, false), 20.0f * c.factor);
        Hit(e, c.part, 20.0f);
        EXPECT_FLOAT_EQ(dealt, 20.0f * c.factor);
        EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 100.0f - 20.0f * c.factor);
        EXPECT_EQ(TacEnemyHealth::GetBodyPartName(c.part), c.name);
        // A head hit has its own banner; every other part is named on the body-part banner.
        if (c.part == Part::Head) {
            EXPECT_TRUE(level.panels->headshotObject->activeSelf());
        } else {
            EXPECT_EQ(level.bodyPartText->text(), c.name);
        }
        EXPECT_EQ(level.injuryText->text(), c.outcome);
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.name));
        // The zone found its health and its body, and marks flesh for the impact effects.
        EXPECT_EQ(e.Zone(c.part).health.Get(), e.health);
        EXPECT_NE(e.Zone(c.part).rigidbody.Get(), nullptr);
        ASSERT_NE(e.Zone(c.part).GetComponent<SurfaceTypeProvider>(), nullptr);
        EXPECT_EQ(e.Zone(c.part).GetComponent<SurfaceTypeProvider>()->surfaceType, SurfaceType::EnemyFlesh);
    }
    // Outside the enumeration: factor 1 and no texts.
    const auto stray = static_cast<Part>(42);
    EnemyParts e = BuildEnemy({.healthConfig = config});
    EXPECT_FLOAT_EQ(e.health->GetBodyPartMultiplier(stray), 1.0f);
    EXPECT_EQ(TacEnemyHealth::GetBodyPartName(stray), "");
    EXPECT_EQ(TacEnemyHealth::GetInjuredBodyPartName(stray), "");
    EXPECT_FALSE(TacEnemyHealth::IsLegBodyPart(stray));
}

TEST_F(EnemyDamageTest, TheAuthoredHealthIsTheStartCappedByTheMaximum) {
    struct Case {
        float authored;
        float maxHealth;
        float start;
    };
    const Case cases[] = {{100, 100, 100}, {100, 250, 100}, {30, 80, 30}, {120, 80, 80}, {0, 80, 80}, {-5, 80, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.authored << " of " << c.maxHealth);
        auto config = std::make_shared<TacEnemyHealthConfig>();
        config->maxHealth = c.maxHealth;
        engine::GameObject& object =
            engine::GameObject::Create(engine::GameObjectDef{.name = "Health", .active = false});
        auto& health = object.AddComponent<TacEnemyHealth>();
        health.healthConfig = config;
        health.currentHealth = c.authored;
        object.SetActive(true);  // created now
        EXPECT_FLOAT_EQ(health.CurrentHealth(), c.start);
    }
}

// The one-shot rules: global level 1 and bullet-camera shots kill ordinary enemies outright, never bosses.
struct OneShotCase {
    const char* name;
    int level;
    bool doingCinematic;
    bool boss;
    float expectedDamage;  // of a 10-damage forearm hit
};

class EnemyOneShotTest : public CombatFixture, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(EnemyOneShotTest, ForearmHit) {
    const OneShotCase& c = GetParam();
    LevelParts level = BuildLevel(c.level);
    StepSeconds(0.1f);  // the level handler reads the progress on its first frame
    level.handler->doingCinematic = c.doingCinematic;
    auto config = std::make_shared<TacEnemyHealthConfig>();
    config->isBossHealth = c.boss;
    EnemyParts e = BuildEnemy({.healthConfig = config});

    // A bullet-camera prediction kills an ordinary enemy and changes nothing.
    EXPECT_EQ(e.Zone(Part::LeftForearm).WillDieFromDamage(10.0f, true), !c.boss);
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 100.0f);

    Hit(e, Part::LeftForearm, 10.0f);
    EXPECT_FLOAT_EQ(100.0f - e.health->CurrentHealth(), std::min(100.0f, c.expectedDamage));
    EXPECT_EQ(e.health->IsDead(), c.expectedDamage >= 100.0f);
    // A boss is never injured, but reacts to every hit.
    EXPECT_EQ(e.health->IsInjured(), !c.boss && c.expectedDamage < 100.0f);
    EXPECT_EQ(e.enemy->InHitEffect(), c.boss);
}

INSTANTIATE_TEST_SUITE_P(Rules, EnemyOneShotTest,
                         ::testing::Values(OneShotCase{"Level2", 2, false, false, 6.0f},
                                           OneShotCase{"Level1", 1, false, false, 1000.0f},
                                           OneShotCase{"Level1Boss", 1, false, true, 6.0f},
                                           OneShotCase{"BulletCamera", 2, true, false, 1000.0f},
                                           OneShotCase{"BulletCameraBoss", 2, true, true, 6.0f}),
                         CaseName<OneShotCase>);

TEST_F(EnemyDamageTest, DamagedComesFirstThenInjuryOnceOrDeath) {
    LevelParts level = BuildLevel(2);
    EnemyParts e = BuildEnemy();
    StepSeconds(0.1f);
    EventLog events;
    events.Attach(e);

    Hit(e, Part::Head, 20.0f);  // 40: heads never injure
    EXPECT_EQ(events.Take(), "Damaged Head 40");
    const int headNumber = std::stoi(level.damageText->text().substr(1));
    EXPECT_GE(headNumber, 50);
    EXPECT_LE(headNumber, 99);

    Hit(e, Part::LeftForearm, 10.0f);  // 6, and the first injury
    EXPECT_EQ(events.Take(), "Damaged LeftForearm 6, Injured LeftForearm");
    EXPECT_TRUE(e.health->IsInjured());
    EXPECT_TRUE(e.enemy->IsInjured());  // the controller reacted inside the event
    const int limbNumber = std::stoi(level.damageText->text().substr(1));
    EXPECT_GE(limbNumber, 10);
    EXPECT_LE(limbNumber, 49);

    Hit(e, Part::RightForearm, 10.0f);  // a second injury part injures no more
    EXPECT_EQ(events.Take(), "Damaged RightForearm 6");

    Hit(e, Part::Chest, 48.0f);  // exactly to 0
    EXPECT_EQ(events.Take(), "Damaged Chest 48, Died");
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 0.0f);
    EXPECT_TRUE(e.health->IsDead());
    // The controller subscribed first: it had died, and switched the ragdoll on, before later listeners ran.
    EXPECT_TRUE(events.controllerDeadAtDied);
    EXPECT_TRUE(events.ragdollOnAtDied);
    EXPECT_EQ(level.injuryText->text(), "Target Down");
}

TEST_F(EnemyDamageTest, DeadIsFinal) {
    LevelParts level = BuildLevel(2);
    EnemyParts e = BuildEnemy();
    StepSeconds(0.1f);
    EventLog events;
    events.Attach(e);

    // A blast reaching three zones: the first kills, the other two find a dead enemy.
    Hit(e, Part::Chest, 150.0f, true);
    Hit(e, Part::Head, 150.0f, true);
    Hit(e, Part::LeftUpperLeg, 150.0f, true);
    EXPECT_EQ(events.Take(), "Damaged Chest 150, Died");
    EXPECT_TRUE(level.panels->ExplosiveKillObject->activeSelf());
    EXPECT_EQ(level.injuryText->text(), "Explosive Kill");

    log.Clear();
    level.injuryText->SetText("");
    Hit(e, Part::Head, 10.0f);
    e.Zone(Part::Hips).ApplyDamage(10.0f, Vector3::Zero(), Vector3::Forward(), 5.0f, false);
    EXPECT_EQ(events.Take(), "");
    EXPECT_EQ(log.Count(), 0u);  // no feedback at all
    EXPECT_EQ(level.injuryText->text(), "");
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 0.0f);
    EXPECT_FALSE(e.Zone(Part::Head).WillDieFromDamage(1000.0f, true));
    EXPECT_FALSE(e.health->IsInjured());
}

TEST_F(EnemyDamageTest, TheRagdollTakesOverInTheFrameOfTheKillAndTheBodyFadesFourSecondsLater) {
    BuildGround();
    EnemyParts e = BuildEnemy({.fadeDuration = 1.0f});
    StepSeconds(0.1f);
    for (engine::Rigidbody* body : e.bodies) {
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
    }
    const float hipsBefore = e.Zone(Part::Hips).transform().position().y;
    const auto material = e.renderer->sharedMaterials()[0];

    Hit(e, Part::Head, 100.0f);
    ASSERT_TRUE(e.health->IsDead());
    // The same frame: animation off, every segment dynamic and at rest, the whole body on the dead layer.
    EXPECT_TRUE(e.ragdoll->IsDead());
    EXPECT_FALSE(e.animator->enabled());
    for (engine::Rigidbody* body : e.bodies) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
        EXPECT_EQ(body->velocity(), Vector3::Zero());
        EXPECT_EQ(body->gameObject().layer(), engine::Layers::Default);
    }
    EXPECT_FALSE(e.fader->IsFading());

    StepSeconds(1.0f);
    EXPECT_LT(e.Zone(Part::Hips).transform().position().y, hipsBefore - 0.1f);  // it falls
    StepSeconds(2.8f);                                                          // 3.8 s after the kill: whole
    EXPECT_FALSE(e.fader->IsFading());
    EXPECT_FLOAT_EQ(FadeOf(*e.renderer, 0), 1.0f);

    StepSeconds(0.7f);  // 4.5 s: half way through the 1 s fade, on both slots
    EXPECT_TRUE(e.fader->IsFading());
    for (std::size_t slot = 0; slot < 2; ++slot) {
        EXPECT_GT(FadeOf(*e.renderer, slot), 0.3f);
        EXPECT_LT(FadeOf(*e.renderer, slot), 0.7f);
    }
    StepSeconds(0.7f);  // 5.2 s: gone, and the shared material never touched
    EXPECT_FALSE(e.root->activeSelf());
    EXPECT_FLOAT_EQ(FadeOf(*e.renderer, 0), 0.0f);
    EXPECT_FLOAT_EQ(FadeOf(*e.renderer, 1), 0.0f);
    EXPECT_EQ(e.renderer->sharedMaterials()[0], material);
    EXPECT_FLOAT_EQ(material->GetFloat("_Fade"), 1.0f);

    // A body that is enabled again is whole again.
    e.root->SetActive(true);
    EXPECT_FLOAT_EQ(FadeOf(*e.renderer, 0), 1.0f);
}

TEST_F(EnemyDamageTest, ConfigurationGapsAreWarnedAndPlayGoesOn) {
    // No health config: the defaults, with one warning however often they are read.
    EnemyParts plain = BuildEnemy({.name = "Plain", .healthConfig = nullptr});
    StepSeconds(0.1f);
    Hit(plain, Part::Head, 10.0f);
    Hit(plain, Part::LeftForearm, 10.0f);
    EXPECT_FLOAT_EQ(plain.health->CurrentHealth(), 100.0f - 20.0f - 6.0f);
    EXPECT_FLOAT_EQ(plain.health->MaxHealth(), 100.0f);
    EXPECT_EQ(CountLines(log, LogLevel::Warning, "has no health config"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TacEnemyHealth: Plain has no health config; using the defaults."));

    // No ragdoll config: the body stays animated, the enemy dies all the same.
    log.Clear();
    EnemyParts stiff = BuildEnemy({.name = "Stiff", .position = {3, 0, 0}, .withRagdollConfig = false});
    StepSeconds(0.1f);
    Hit(stiff, Part::Chest, 200.0f);
    EXPECT_TRUE(stiff.enemy->IsDead());
    EXPECT_FALSE(stiff.ragdoll->IsDead());
    EXPECT_TRUE(stiff.bodies[0]->isKinematic());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stiff: Ragdoll config is missing."));

    // An unknown dead layer: limp, but left on its layer.
    EnemyParts odd = BuildEnemy({.name = "Odd", .position = {-3, 0, 0}, .deadLayer = "Corpse"});
    StepSeconds(0.1f);
    Hit(odd, Part::Chest, 200.0f);
    EXPECT_FALSE(odd.bodies[0]->isKinematic());
    EXPECT_EQ(odd.bodies[0]->gameObject().layer(), engine::Layers::Enemy);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Odd: Layer 'Corpse' not found. Layer not switched."));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Odd: Found 11 ragdoll rigidbodies."));

    // A zone without a health component ignores hits and predicts no death.
    engine::BuildScope scope;
    auto& loose = engine::GameObject::Create("Loose Zone").AddComponent<TacEnemyHitbox>();
    loose.ApplyDamage(1000.0f, Vector3::Zero(), Vector3::Forward(), 1.0f, false);
    EXPECT_FALSE(loose.WillDieFromDamage(1000.0f, true));
}

}  // namespace
}  // namespace game::testing
