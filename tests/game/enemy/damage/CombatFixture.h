#pragma once
// A fresh Engine with a PhysicsWorld and a memory-only preference store per test, and hand-built pieces of a
// level in combat: the gameplay handler with its level handler, display and panels; an enemy of 11 segments
// (hit zones on kinematic bodies joined like a body, a two-slot renderer) with its controller, health,
// ragdoll, fader and, when asked, a weapon; and a rifle whose health sits on a "Player"-tagged collider.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ballistics/EnemyBodyPart.h"
#include "game/enemy/damage/TacEnemyHealthConfig.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Image;
class MeshRenderer;
class PhysicsWorld;
class Rigidbody;
class Text;
class Transform;
}  // namespace engine

namespace game {

class EnemyBodyFader;
class GameAudioService;
class GameplayHandler;
class GameplayLevelHandler;
class GameplayUIHandler;
class GameplayUIPanels;
class SniperController;
class TacEnemy;
class TacEnemyBulletPool;
class TacEnemyHealth;
class TacEnemyHitbox;
class TacEnemyRagdollController;
class TacEnemyWeapon;
class WeaponHealthSystem;

namespace testing {

inline constexpr int kPartCount = 11;

// Names parameterised cases after their `name` field.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// Lines at `level` that contain `fragment`.
inline std::size_t CountLines(const engine::LogCapture& log, engine::LogLevel level, std::string_view fragment) {
    std::size_t n = 0;
    for (const engine::LogRecord& record : log.Records())
        if (record.level == level && record.text.find(fragment) != std::string::npos) ++n;
    return n;
}
inline constexpr const char* kTestBulletTemplate = "Test Enemy Bullet";

struct LevelParts {
    GameplayHandler* handler = nullptr;
    GameplayLevelHandler* levels = nullptr;
    GameplayUIHandler* hud = nullptr;
    GameplayUIPanels* panels = nullptr;
    GameAudioService* audio = nullptr;
    engine::Text* injuryText = nullptr;
    engine::Text* bodyPartText = nullptr;
    engine::Text* damageText = nullptr;
    engine::Text* healthText = nullptr;
    engine::Image* healthBar = nullptr;
    engine::Image* hitFlash = nullptr;
    engine::GameObject* healthGroup = nullptr;
    engine::GameObject* failPanel = nullptr;
};

struct EnemyDef {
    std::string name = "Enemy";
    engine::Vector3 position = engine::Vector3::Zero();  // feet, world metres; the enemy faces +Z
    std::shared_ptr<TacEnemyHealthConfig> healthConfig = std::make_shared<TacEnemyHealthConfig>();
    bool withController = true;  // a TacEnemy on the root
    bool withRagdollConfig = true;
    std::string deadLayer = "Default";
    float fadeDuration = 1.0f;
    bool withWeapon = false;
    engine::Vector3 muzzle{0.3f, 1.4f, 0.4f};  // local to the root
};

struct EnemyParts {
    engine::GameObject* root = nullptr;
    TacEnemy* enemy = nullptr;
    TacEnemyHealth* health = nullptr;
    TacEnemyRagdollController* ragdoll = nullptr;
    EnemyBodyFader* fader = nullptr;
    engine::Animator* animator = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    TacEnemyWeapon* weapon = nullptr;
    std::array<TacEnemyHitbox*, kPartCount> zones{};
    std::array<engine::Rigidbody*, kPartCount> bodies{};

    TacEnemyHitbox& Zone(EnemyBodyPart part) const { return *zones[static_cast<std::size_t>(part)]; }
};

struct RifleParts {
    engine::GameObject* root = nullptr;
    SniperController* controller = nullptr;
    WeaponHealthSystem* health = nullptr;
    engine::Collider* collider = nullptr;
};

class CombatFixture : public ::testing::Test {
protected:
    CombatFixture();
    ~CombatFixture() override;

    // The gameplay handler, its level handler (which reads mission 1, level `level` on its first frame), the
    // display's labels and health group, the panels with the fail panel, and an audio service.
    LevelParts BuildLevel(int level = 2);
    EnemyParts BuildEnemy(const EnemyDef& def = {});
    // A rifle at `position`: a root with a "Player"-tagged child carrying the controller, a box collider
    // and the health; wired to `handler` when given.
    RifleParts BuildRifle(engine::Vector3 position, float maxHealth = 100.0f, GameplayHandler* handler = nullptr);
    // The scene's bullet pool with `size` copies of the test bullet (hitting all but the Bullet layer).
    TacEnemyBulletPool& BuildPool(int size = 25);
    // A static ground slab whose top is at y = 0.
    void BuildGround();
    void StepSeconds(float seconds);

    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engineInstance;
    engine::PhysicsWorld* world = nullptr;
};

}  // namespace testing
}  // namespace game
