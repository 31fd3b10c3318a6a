// The enemy templates as the game builds them from its data: an 11-segment soldier of 1.8 m with one hit zone
// per body part, a kinematic body until death, a joint per limb, the enemy's animation graph and a weapon.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/enemies/EnemyContent.h"
#include "content/enemies/EnemyTemplates.h"
#include "engine/animation/AnimationSubsystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/encounter/EnemyRoot.h"
#include "game/encounter/TacEnemyReference.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemyMissionTuning.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/enemy/damage/TacEnemyHitbox.h"
#include "game/enemy/weapon/TacEnemyWeapon.h"

namespace game {
namespace {

// Builds the real enemy templates in a bare engine with physics, navigation and animation, but no
// level, panels or spawner. Each test instantiates a template by name, steps the engine where it
// needs a frame to pass, and then reads the components back. Since no mission is in play, mission
// tuning has to be applied by hand.
class EnemyTemplates : public ::testing::Test {
protected:
    EnemyTemplates() {
        // This switch is static and outlives the fixture, so the destructor turns it back on for
        // the tests that follow.
        engine::Log::SetStderrEnabled(false);
        engine.AddSubsystem<engine::PhysicsWorld>();
        engine.AddSubsystem<engine::NavigationSystem>();
        engine::AnimationSubsystem::Of(engine);
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        content::RegisterEnemyContent();
    }
    ~EnemyTemplates() override { engine::Log::SetStderrEnabled(true); }

    // Declared before the engine, so the capture exists first and is destroyed last, and it also
    // covers what is logged while the engine is set up and torn down.
    engine::LogCapture log;
    engine::Engine engine;
};

TEST_F(EnemyTemplates, EveryTemplateIsAnElevenSegmentSoldierWithOneHitZonePerPart) {
    for (const content::EnemyTemplateInfo& info : content::kEnemyTemplates) {
        // Failures inside the loop carry the template name. A failed ASSERT leaves the whole test,
        // so the templates after it are not checked in that run.
        SCOPED_TRACE(std::string(info.templateName));
        engine::GameObject* root =
            engine::Instantiate(info.templateName, {3.0f, 0.0f, 10.0f}, engine::Quaternion::Identity());
        ASSERT_NE(root, nullptr);
        // One frame runs before the checks, so problems logged during an enemy's first frame are
        // also in the log counts below.
        engine.Step();

        auto* reference = root->GetComponent<TacEnemyReference>();
        ASSERT_NE(reference, nullptr);
        EXPECT_NE(root->GetComponent<EnemyRoot>(), nullptr);
        TacEnemy* enemy = reference->enemy.Get();
        ASSERT_EQ(enemy, root->GetComponent<TacEnemy>());
        auto* health = root->GetComponent<TacEnemyHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(enemy->Health(), health);
        EXPECT_TRUE(enemy->HasWeapon());
        EXPECT_TRUE(root->GetComponent<TacEnemyWeapon>()->firePoint);
        auto* animator = root->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->hasController());
        EXPECT_EQ(animator->layerCount(), 3);

        std::set<EnemyBodyPart> parts;
        float top = 0.0f;
        for (TacEnemyHitbox* hitbox : root->GetComponentsInChildren<TacEnemyHitbox>()) {
            // insert reports false for a body part already seen. Together with the count of 11
            // below, this means exactly 11 hitboxes, each for a different part.
            EXPECT_TRUE(parts.insert(hitbox->bodyPart).second);
            EXPECT_EQ(hitbox->health.Get(), health);
            ASSERT_TRUE(hitbox->rigidbody);
            EXPECT_TRUE(hitbox->rigidbody->isKinematic());
            EXPECT_EQ(hitbox->gameObject().layer(), engine::Layers::Enemy);
            auto* collider = hitbox->GetComponent<engine::Collider>();
            ASSERT_NE(collider, nullptr);
            // The root stands at y = 0, so the highest collider top is the soldier's height;
            // anything from 1.77 to 1.83 m passes.
            top = std::max(top, collider->bounds().Max().y);
        }
        EXPECT_EQ(parts.size(), 11u);
        EXPECT_NEAR(top, 1.8f, 0.03f);
        // Joining 11 segments into one tree takes 10 joints, one for each segment except the one
        // at the root.
        EXPECT_EQ(root->GetComponentsInChildren<engine::Joint>().size(), 10u);
        // The capture is not cleared between templates, so one early warning also fails these
        // checks for the templates after it.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        engine::DestroyImmediate(root);
    }
}

// The shared assets a type names are loaded once: every rifleman holds the same configuration objects; the
// heavy is the boss variant.
// Difficulty rises with the mission: from mission 2 on a rifleman hides for less time between bursts and fires
// longer, tighter ones; outside a level (no mission) the template's own values stay.
TEST_F(EnemyTemplates, TheMissionTierToughensTheEnemyFromMissionTwoOn) {
    engine::GameObject* root = engine::Instantiate("Enemy Rifleman", {}, engine::Quaternion::Identity());
    auto* tuning = root->GetComponent<TacEnemyMissionTuning>();
    ASSERT_NE(tuning, nullptr);
    auto* enemy = root->GetComponent<TacEnemy>();
    auto* weapon = root->GetComponent<TacEnemyWeapon>();
    // Read before the first step, so that the comparison shows that frame left the value alone.
    const float hideAsBuilt = enemy->combatHideDuration;
    engine.Step();  // no level in play: nothing applied
    EXPECT_EQ(enemy->combatHideDuration, hideAsBuilt);

    // A mission uses the last tier that starts at or before it: mission 3 falls in the tier
    // starting at 2, mission 99 in the last one, and mission 0 lies before them all and gets null.
    EXPECT_EQ(tuning->TierFor(0), nullptr);
    ASSERT_NE(tuning->TierFor(1), nullptr);
    EXPECT_EQ(tuning->TierFor(1)->fromMission, 1);
    EXPECT_EQ(tuning->TierFor(3)->fromMission, 2);
    EXPECT_EQ(tuning->TierFor(99)->fromMission, tuning->tiers.back().fromMission);

    // The baseline is read after Apply(1), not from the template, so the comparisons below are
    // between tier and tier. Apply is called again on the same enemy, and each call has to take
    // effect over the one before.
    ASSERT_TRUE(tuning->Apply(1));
    const float hideFirst = enemy->combatHideDuration;
    const float aimFirst = weapon->inaccuracyAngle;
    const int burstFirst = weapon->maxBulletsPerBurst;
    ASSERT_TRUE(tuning->Apply(2));
    EXPECT_LT(enemy->combatHideDuration, hideFirst);
    EXPECT_LT(weapon->inaccuracyAngle, aimFirst);
    EXPECT_GT(weapon->maxBulletsPerBurst, burstFirst);
    ASSERT_TRUE(tuning->Apply(7));
    EXPECT_LE(enemy->combatHideDuration, 1.0f);
}

// The rifleman is the contrast for the other types: each flag is expected true on the heavy or the
// patrol and false on him, so a flag stuck at one value fails. No step is run, so this is the
// state straight after Instantiate.
TEST_F(EnemyTemplates, TypesShareTheirAssetsAndTheHeavyIsABoss) {
    engine::GameObject* a = engine::Instantiate("Enemy Rifleman", {}, engine::Quaternion::Identity());
    engine::GameObject* b = engine::Instantiate("Enemy Rifleman", {}, engine::Quaternion::Identity());
    engine::GameObject* heavy = engine::Instantiate("Enemy Heavy", {}, engine::Quaternion::Identity());
    engine::GameObject* patrol = engine::Instantiate("Enemy Patrol", {}, engine::Quaternion::Identity());
    EXPECT_EQ(a->GetComponent<TacEnemy>()->alertConfig, b->GetComponent<TacEnemy>()->alertConfig);
    EXPECT_EQ(a->GetComponent<TacEnemyHealth>()->healthConfig, b->GetComponent<TacEnemyHealth>()->healthConfig);
    EXPECT_FALSE(a->GetComponent<TacEnemyHealth>()->IsBoss());
    EXPECT_TRUE(heavy->GetComponent<TacEnemyHealth>()->IsBoss());
    EXPECT_TRUE(heavy->GetComponent<TacEnemy>()->CanSwitchCover());
    EXPECT_FALSE(a->GetComponent<TacEnemy>()->CanSwitchCover());
    EXPECT_TRUE(patrol->GetComponent<TacEnemy>()->patrolConfig->startWithPatrol);
    EXPECT_FALSE(a->GetComponent<TacEnemy>()->patrolConfig->startWithPatrol);

    // Dresses change the chest only, and an index outside the list changes nothing.
    auto* reference = a->GetComponent<TacEnemyReference>();
    ASSERT_TRUE(reference->playerRenderer);
    // Index 1 is used just below, so the list needs at least two entries.
    ASSERT_GE(reference->enemyMaterialProperties.size(), 2u);
    reference->UpdatePlayerDress(1);
    EXPECT_EQ(reference->playerRenderer->sharedMaterial(), reference->enemyMaterialProperties[1].enemyMaterial);
    // Must leave the material set by index 1 in place. Index 7 is outside the list only while it
    // has at most seven entries.
    reference->UpdatePlayerDress(7);
    EXPECT_EQ(reference->playerRenderer->sharedMaterial(), reference->enemyMaterialProperties[1].enemyMaterial);
}

// A killing shot lets the body go: every segment turns dynamic and the corpse leaves the Enemy layer.
TEST_F(EnemyTemplates, DeathHandsTheBodyToTheRagdoll) {
    engine::GameObject* root = engine::Instantiate("Enemy Rifleman", {}, engine::Quaternion::Identity());
    engine.Step();
    auto* health = root->GetComponent<TacEnemyHealth>();
    health->ApplyDamage(500.0f, EnemyBodyPart::Head, {0.0f, 1.7f, 0.0f}, {0.0f, 0.0f, 1.0f}, 60.0f, {}, false);
    ASSERT_TRUE(health->IsDead());
    // No step runs between the shot and this loop, so the bodies must be released and moved to the
    // Ragdoll layer within ApplyDamage itself.
    for (engine::Rigidbody* body : root->GetComponentsInChildren<engine::Rigidbody>()) {
        EXPECT_FALSE(body->isKinematic());
        EXPECT_EQ(body->gameObject().layer(), engine::Layers::Ragdoll);
    }
    // The animator is checked only after these 30 steps, so it may be switched off some frames
    // after the death.
    engine.Step(30);
    EXPECT_FALSE(root->GetComponent<engine::Animator>()->enabled());
}

}  // namespace
}  // namespace game
