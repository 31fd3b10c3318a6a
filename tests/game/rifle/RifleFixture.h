#pragma once
// A fresh Engine (physics, cameras, UI and input) and a memory-only preference store per test, with a small
// gameplay scene built by hand: the main camera and its brain, the HUD's ammunition label and reload button,
// the touch surface, the bullet pool and a gameplay handler. SpawnRifle places a real rifle template the way
// the level does it (inactive, wired, activated). Pointer input is injected; time is stepped by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/rifle/IActionCamTarget.h"

namespace engine {
class Camera;
class CameraBrain;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GameplayHandler;
class GameplayUIHandler;
class Pooler;
class RecoilSpring;
class ScopeZoomController;
class SniperController;
class SniperFireController;
class SniperTouchInput;
class StandInEnemyHitZone;
class WeaponAimController;
struct SniperLevelConfig;

namespace rifle_test {

inline constexpr engine::Vector3 kRifleSpot{0.0f, 1.6f, 0.0f};  // eye height; the rifle looks along +Z
inline constexpr std::string_view kSpyCameraBullet = "Test Camera Bullet";

// A target that may be filmed; answers as told and counts the questions.
struct SpyActionCamTarget final : engine::Behaviour, IActionCamTarget {
    SpyActionCamTarget() : Behaviour(engine::FrameHooks::None) {}
    bool AllowActionCam() override {
        ++asked;
        return allow;
    }
    engine::Transform* FocusPoint() override { return &transform(); }
    float currentHealth() const override { return 100.0f; }
    bool BossStatus() const override { return false; }
    bool allow = true;
    int asked = 0;
};

struct SpyExplosive final : engine::Behaviour, IBlastable {
    SpyExplosive() : Behaviour(engine::FrameHooks::None) {}
    bool CanBlast() const override { return canBlast; }
    SurfaceType BulletImpactSurface() const override { return SurfaceType::Blast; }
    void Blast(const engine::RaycastHit&, IImpactSpawner*) override { ++blasts; }
    bool canBlast = true;
    int blasts = 0;
};

// The scene's impact spawner: records the library it is handed.
struct SpyImpactSpawner final : engine::Behaviour, IImpactSpawner {
    SpyImpactSpawner() : Behaviour(engine::FrameHooks::None) {}
    void SpawnImpact(const engine::RaycastHit&, SurfaceType) override { ++impacts; }
    void SetLibrary(const std::string& libraryAsset) override { libraries.push_back(libraryAsset); }
    int impacts = 0;
    std::vector<std::string> libraries;
};

// The camera of kSpyCameraBullet: records how the fire controller starts it.
struct SpyBulletCamera final : engine::Behaviour, IBulletCamera {
    SpyBulletCamera() : Behaviour(engine::FrameHooks::None) {}
    void ResetSequence() override { ++resets; }
    void StartSequence(engine::CameraBrain* brain, engine::Vector3 startPos, engine::Vector3 targetWorldPos,
                       PooledBullet* bullet) override {
        ++starts;
        hadBrain = brain != nullptr;
        hadBullet = bullet != nullptr;
        start = startPos;
        target = targetWorldPos;
    }
    void NotifyImpact(engine::Vector3) override {}
    void SetLookAtHitPoint(engine::Transform&, engine::Vector3) override {}
    int resets = 0;
    int starts = 0;
    bool hadBrain = false;
    bool hadBullet = false;
    engine::Vector3 start{};
    engine::Vector3 target{};
};

struct RifleParts {
    engine::GameObject* root = nullptr;
    SniperController* controller = nullptr;
    WeaponAimController* aim = nullptr;
    ScopeZoomController* scope = nullptr;
    SniperFireController* fire = nullptr;
    RecoilSpring* recoil = nullptr;
    engine::Transform* yawPivot = nullptr;
    engine::Transform* pitchPivot = nullptr;
};

class RifleFixture : public ::testing::Test {
public:
    explicit RifleFixture(engine::EngineSettings settings = {});
    ~RifleFixture() override;

    // The rifle template placed at `position` with the spot's yaw, wired to the scene and activated; one frame
    // is stepped so its first frame has run.
    RifleParts SpawnRifle(std::string_view templateName = "Rifle kar98", float spotYaw = 0.0f,
                          engine::Vector3 position = kRifleSpot);

    // Pointer input on the touch surface, dispatched in the next frame (which these step).
    void Down();
    void Up();
    void Drag(engine::Vector2 delta);
    // Steps frames until `seconds` of game time have passed (at least one frame).
    void StepGameSeconds(float seconds);
    // Down, then waits until the reticle shows (SwitchScopeDelay and a frame).
    void RaiseScopeFully();

    // Scene pieces on the aim line (x = 0, y = eye height) unless moved; public, so tables of scenes can build
    // them. Health 100 dies from one kar98 shot.
    StandInEnemyHitZone& Enemy(const std::string& name, float z, float x = 0.0f, float health = 100.0f);
    SpyActionCamTarget& Filmable(StandInEnemyHitZone& enemy);
    engine::GameObject& Wall(const std::string& name, float z);   // Default layer, 6 × 6 × 1 m
    engine::GameObject& Crate(const std::string& name, float z);  // Cover layer, 1 × 4 × 0.4 m
    SpyExplosive& Explosive(const std::string& name, float z);    // Blastable layer, 1 m cube

    std::string AmmoLabel() const;
    bool ReloadButtonShown() const;

    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<SniperLevelConfig> levelConfig;
    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    GameplayHandler* handler = nullptr;
    GameplayUIHandler* hud = nullptr;
    engine::Text* ammoText = nullptr;
    engine::GameObject* reloadButton = nullptr;
    engine::GameObject* pauseButton = nullptr;
    SniperTouchInput* touch = nullptr;
    Pooler* pool = nullptr;
    SpyImpactSpawner* impacts = nullptr;

private:
    engine::Vector2 _pointer{960.0f, 540.0f};
};

}  // namespace rifle_test
}  // namespace game
