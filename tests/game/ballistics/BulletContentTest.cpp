// The bullet templates as authored: every one is a pooled bullet with unit scale, a tracer it can hide and the
// shared masks; the camera variants keep their camera outside the tracer, so hiding it never blinds them.
#include "content/bullets/BulletContent.h"

#include "BallisticsFixture.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Template.h"

namespace game::testing {
namespace {

class BulletContentTest : public BallisticsFixture {};

// The fixture's constructor registers the bullet content, which is what lets Instantiate find
// these names. A failed ASSERT ends the whole test, so the templates after it in the list go
// unchecked.
TEST_F(BulletContentTest, EveryTemplateIsAPooledBulletWithAHideableTracer) {
    std::vector<std::string_view> names{content::kPlainBulletTemplate};
    names.insert(names.end(), content::kBulletCameraTemplates.begin(), content::kBulletCameraTemplates.end());
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        GameObject* root = engine::Instantiate(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->transform().localScale(), Vector3::One()) << "camera offsets are in the root's space";
        const auto* bullet = root->GetComponent<PooledBullet>();
        ASSERT_NE(bullet, nullptr);
        // Checked before the next line dereferences it; the camera check further down needs it as
        // well.
        ASSERT_TRUE(bullet->objectsToDisable);
        EXPECT_TRUE(bullet->objectsToDisable->transform().IsChildOf(root->transform()));
        EXPECT_EQ(bullet->enemyMask, content::BulletEnemyMask());
        EXPECT_EQ(bullet->environmentMask, content::BulletEnvironmentMask());
        EXPECT_EQ(bullet->raycastMask, content::BulletRaycastMask());

        engine::Transform* camera = root->transform().Find("Bullet_VCam");
        // Tests both directions at once: the plain template must lack the child, and the camera
        // templates must have it.
        EXPECT_EQ(camera != nullptr, name != content::kPlainBulletTemplate);
        if (camera != nullptr) {
            EXPECT_NE(camera->GetComponent<engine::VirtualCamera>(), nullptr);
            EXPECT_FALSE(camera->IsChildOf(bullet->objectsToDisable->transform()));
        }
    }
    EXPECT_EQ(logCapture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BulletContentTest, MasksSeparateCharactersFromWhatStopsABullet) {
    using engine::Layers::Blastable;
    const engine::LayerMask enemies = content::BulletEnemyMask();
    const engine::LayerMask stoppers = content::BulletEnvironmentMask();
    const engine::LayerMask seen = content::BulletRaycastMask();
    EXPECT_TRUE(enemies.Contains(engine::Layers::Enemy));
    EXPECT_TRUE(enemies.Contains(engine::Layers::Friendly));
    // No shared bit: a layer in both masks would make one collider a character to pierce and a
    // stop at once.
    EXPECT_EQ(enemies.value & stoppers.value, 0u);
    EXPECT_TRUE(stoppers.Contains(engine::Layers::Default)) << "corpses stop bullets";
    EXPECT_FALSE(stoppers.Contains(Blastable)) << "a spent explosive must let the bullet pass";
    EXPECT_FALSE(seen.Contains(engine::Layers::Player)) << "the rifle never blocks its own shot";
    EXPECT_TRUE(seen.Contains(Blastable));
    // Masking with enemies gives enemies back just when the cast sees all of its layers; a
    // character layer missing here would be flown through without a hit.
    EXPECT_EQ(seen.value & enemies.value, enemies.value);

    const auto entries = content::BulletPoolEntries(nullptr);
    // One entry for the plain bullet plus one per camera template. The ASSERT guards the
    // entries[0] read below, which expects the plain bullet first.
    ASSERT_EQ(entries.size(), 1u + content::kBulletCameraTemplates.size());
    EXPECT_EQ(entries[0].count, content::kPlainBulletPoolSize);
    for (const auto& entry : entries) EXPECT_TRUE(engine::Templates::Has(entry.templateName)) << entry.templateName;
}

}  // namespace
}  // namespace game::testing
