// Every rifle template builds from its authored data without a logged problem, with the parts the level and
// the enemies rely on: the SniperController on the root's first child, tagged "Player" with the collider
// enemy bullets hit, and every reference of the controllers set.

#include <gtest/gtest.h>

#include <string>

#include "content/rifles/RifleContent.h"
#include "engine/assets/Assets.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/rifle/RecoilSpring.h"
#include "game/rifle/RifleFixture.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/SniperFireController.h"
#include "game/rifle/SniperWeaponConfig.h"
#include "game/rifle/WeaponAimController.h"
#include "game/rifle/WeaponIdleSway.h"

namespace game::rifle_test {
namespace {

class RifleContentTest : public RifleFixture {};

// Each template goes through the same SpawnRifle path the play tests use, so the checks see the
// rifle after it was wired, activated and stepped for one frame, not just its raw data.
TEST_F(RifleContentTest, EveryRifleBuildsWithItsAuthoredConfig) {
    struct Expected {
        int magazine;
        float cooldown;
    };
    // Rows are matched to content::kRifles by index, so adding or reordering a rifle there means
    // the same change here. The static_assert below catches a different count but not a different
    // order.
    const Expected expected[] = {{1, 1.2f}, {5, 0.9f}, {5, 0.9f}, {1, 1.2f}, {5, 0.9f}};
    static_assert(std::size(expected) == content::kRifles.size());
    for (std::size_t i = 0; i < content::kRifles.size(); ++i) {
        const content::RifleInfo& info = content::kRifles[i];
        SCOPED_TRACE(info.id);
        // The capture keeps lines from the fixture's setup and from rifles tested before. Clearing
        // it right before the spawn ties the count below to this rifle, including whatever its
        // first frame logs.
        log.Clear();
        const RifleParts rifle = SpawnRifle(info.templateName);
        // A fatal check, because the rest of the loop dereferences the controller, and SpawnRifle
        // leaves the other parts null when it is missing.
        ASSERT_NE(rifle.controller, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);

        const engine::GameObject& sniper = rifle.controller->gameObject();
        EXPECT_EQ(sniper.tag, "Player");
        EXPECT_NE(sniper.GetComponent<engine::Collider>(), nullptr);
        EXPECT_TRUE(rifle.controller->weaponHealthSystem);
        EXPECT_TRUE(rifle.controller->weaponAudioController);

        const SniperFireController& fire = *rifle.fire;
        ASSERT_TRUE(fire.weapon);
        EXPECT_EQ(fire.weapon->magazineSize, expected[i].magazine);
        EXPECT_FLOAT_EQ(fire.weapon->fireCooldown, expected[i].cooldown);
        EXPECT_EQ(fire.ammoInMag(), expected[i].magazine);
        EXPECT_TRUE(fire.firePoint && fire.recoilSpring && fire.muzzleFlash && fire.animator);
        EXPECT_FALSE(fire.aimMask.Contains(sniper.layer())) << "the rifle never aims at itself";
        EXPECT_FALSE(fire.obstacleMask.Contains(engine::Layers::Enemy));

        const ScopeZoomController& scope = *rifle.scope;
        EXPECT_TRUE(scope.fpsCam && scope.scopeCam && scope.FullScope && scope.GunBarrel && scope.ReticleScope);
        EXPECT_FALSE(scope.ReticleScope->activeSelf());
        // The virtual camera with the higher priority is the live one, so this order puts the view
        // on the unscoped camera.
        EXPECT_GT(scope.fpsCam->priority(), scope.scopeCam->priority()) << "the rifle starts unscoped";
        EXPECT_TRUE(rifle.yawPivot && rifle.pitchPivot && rifle.recoil);
        // Pitch has to hang below yaw so that turning the yaw pivot carries the pitch pivot along.
        EXPECT_TRUE(rifle.pitchPivot->IsChildOf(*rifle.yawPivot));
        const auto* sway = sniper.GetComponent<WeaponIdleSway>();
        ASSERT_NE(sway, nullptr);
        EXPECT_TRUE(sway->SwayToObject && sway->scopeZoomController);
        // The next rifle is placed at the same spot, so this one is removed at once instead of
        // standing inside it.
        engine::DestroyImmediate(rifle.root);
    }
}

// The spy spawner appends an entry for each SetLibrary call, so the list shows whether a rifle
// handed over a library, how often and which one.
TEST_F(RifleContentTest, TheRifleHandsItsImpactLibraryToTheScenesSpawner) {
    const content::RifleInfo& info = content::kRifles[0];
    const auto config = engine::Assets::Load<SniperWeaponConfig>(std::string(info.configPath));
    ASSERT_TRUE(config);
    // Kept so that the last line can put it back: the edits below change the loaded asset itself,
    // not a private copy.
    const std::string authored = config->impactLibrary;
    // The edit must come before SpawnRifle, because the hand-over happens while the rifle is
    // spawned, activated and stepped.
    config->impactLibrary.clear();
    const RifleParts plain = SpawnRifle(info.templateName);
    // An empty list proves more than an empty name would: a call with an empty string would also
    // have added an entry.
    EXPECT_TRUE(impacts->libraries.empty()) << "a rifle without a library leaves the scene's own";
    engine::DestroyImmediate(plain.root);

    config->impactLibrary = "impacts/test-library.json";  // data assets are shared and mutable in memory
    const RifleParts named = SpawnRifle(info.templateName);
    ASSERT_NE(named.fire, nullptr);
    // Exactly one entry means the second rifle handed its library over once, and that nothing
    // arrived late from the first.
    ASSERT_EQ(impacts->libraries.size(), 1u);
    EXPECT_EQ(impacts->libraries[0], "impacts/test-library.json");
    config->impactLibrary = authored;
}

}  // namespace
}  // namespace game::rifle_test
