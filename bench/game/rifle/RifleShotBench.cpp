// One rifle shot through 20 character hit zones standing on the aim line, ending at a wall: the fire checks
// (aim ray, enemy count, assist overlap, clear line), the pooled bullet's launch, its flight at 120 m/s over
// 30 frames of 1/60 s with twenty hit applications, and its return. Beside it: the same 30 frames with no shot
// (the engine's own cost) and the raw physics queries the shot makes, for the ratio
// (shot - frames) / queries.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/bullets/BulletContent.h"
#include "content/rifles/RifleContent.h"
#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSubsystem.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"
#include "game/ballistics/Pooler.h"
#include "game/ballistics/StandInEnemyHitZone.h"
#include "game/context/SniperLevelConfig.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/SniperFireController.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/rifle/SniperWeaponConfig.h"

namespace {

using engine::Vector3;

constexpr int kTargets = 20;
constexpr int kFlightFrames = 30;  // 59 m from the muzzle to the wall at 2 m per frame
constexpr Vector3 kEye{0.0f, 1.6f, 0.0f};
const std::string kPlain(content::kPlainBulletTemplate);

// The rifle at eye height looking along +Z with its scope fully raised; twenty zones 2 m apart from 10 m on and a
// wall at 60 m. The rifle fires every 0.01 s from a bottomless magazine, so every iteration can shoot.
class RifleWorld {
public:
    RifleWorld() {
        engine::Log::SetStderrEnabled(false);
        _engine = std::make_unique<engine::Engine>();
        _engine->AddSubsystem<engine::PhysicsWorld>();
        _engine->AddSubsystem<engine::UiSystem>();
        _engine->AddSubsystem<engine::CameraSubsystem>();
        engine::Assets::SetRoot(std::string(SNIPER_SOURCE_DIR) + "/assets");
        content::RegisterBulletContent();
        content::RegisterRifleContent();

        engine::GameObjectDef cameraDef;
        cameraDef.name = "Main Camera";
        cameraDef.localPosition = kEye;
        engine::GameObject& cameraObject = engine::GameObject::Create(cameraDef);
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        auto& brain = cameraObject.AddComponent<engine::CameraBrain>();
        engine::RectTransform& canvas = *engine::UiBuild::CreateCanvas("HUD").rectTransform();
        game::SniperTouchInput& touch = content::BuildTouchSurface(canvas, camera, {});
        {
            engine::BuildScope scope;
            auto& pool = engine::GameObject::Create("Pool").AddComponent<game::Pooler>();
            pool.pools = content::BulletPoolEntries(nullptr);
            _pool = &pool;
        }
        for (int i = 0; i < kTargets; ++i) {
            game::StandInTargetDef def;
            def.name = "Target";
            def.position = Vector3{0.0f, kEye.y, 10.0f + 2.0f * static_cast<float>(i)};
            def.health = 1e30f;
            game::StandInEnemyHitZone::Create(def).logHits = false;
        }
        engine::GameObjectDef wallDef;
        wallDef.name = "Wall";
        wallDef.localPosition = Vector3{0.0f, kEye.y, 60.0f};
        engine::GameObject::Create(wallDef).AddComponent<engine::BoxCollider>().SetSize(Vector3{6.0f, 6.0f, 1.0f});

        engine::GameObject* rifle = engine::Instantiate(*engine::Templates::Get(content::kRifles[0].templateName), kEye,
                                                        engine::Quaternion::Identity());
        auto& controller = *rifle->transform().GetChild(0)->gameObject().GetComponent<game::SniperController>();
        controller.sniperTouchInput = touch;
        controller.pooler = _pool;
        controller.cameraBrain = brain;
        controller.levelConfig = std::make_shared<game::SniperLevelConfig>();
        touch.aimController = controller.aimController;
        touch.zoomController = controller.zoomController;
        touch.fireController = controller.sniperFireController;
        auto weapon = std::make_shared<game::SniperWeaponConfig>();
        weapon->fireCooldown = game::SniperWeaponConfig::kMinFireCooldown;
        weapon->magazineSize = 1 << 30;
        controller.sniperFireController->weapon = weapon;
        rifle->SetActive(true);
        _fire = controller.sniperFireController;
        _engine->Step();
        controller.zoomController->EnterScope(-1.0f);
        _engine->Step(40);  // past the reticle delay and the camera blend
        _muzzle = _fire->firePoint->position();
    }
    ~RifleWorld() {
        _engine.reset();
        engine::Log::SetStderrEnabled(true);
    }

    // Fires and flies the shot until the bullet is back in its pool; the frames it took (-1 when refused).
    int Shoot() {
        if (!_fire->TryFire()) return -1;
        int frames = 0;
        while (_pool->IdleCount(kPlain) < content::kPlainBulletPoolSize && frames < 100) {
            _engine->Step();
            ++frames;
        }
        return frames;
    }
    engine::Engine& engine() { return *_engine; }
    Vector3 muzzle() const { return _muzzle; }

private:
    std::unique_ptr<engine::Engine> _engine;
    engine::Ref<game::Pooler> _pool;
    engine::Ref<game::SniperFireController> _fire;
    Vector3 _muzzle;
};

void BM_RifleShotThroughTwentyTargets(benchmark::State& state) {
    RifleWorld world;
    for (auto _ : state) {
        const int frames = world.Shoot();
        if (frames != kFlightFrames) {
            state.SkipWithError("the shot was refused or did not take the expected frames");
            break;
        }
    }
}
BENCHMARK(BM_RifleShotThroughTwentyTargets)->Unit(benchmark::kMicrosecond);

void BM_RifleEngineFramesWithoutShot(benchmark::State& state) {
    RifleWorld world;
    for (auto _ : state) world.engine().Step(kFlightFrames);
}
BENCHMARK(BM_RifleEngineFramesWithoutShot)->Unit(benchmark::kMicrosecond);

// Every physics query of one shot: the rifle's aim ray, enemy count (all hits), assist overlap and clear-line
// pair; the bullet's launch cast (all hits) and one alert overlap (8 m) per struck zone.
void BM_RifleRawQueriesOfOneShot(benchmark::State& state) {
    RifleWorld world;
    const Vector3 forward = Vector3::Forward();
    const Vector3 muzzle = world.muzzle();
    const engine::LayerMask aim = content::RifleAimMask();
    const engine::LayerMask enemy = content::RifleEnemyMask();
    const engine::LayerMask cover = content::RifleObstacleMask();
    const auto ignore = engine::QueryTriggerInteraction::Ignore;
    std::vector<engine::RaycastHit> hits;
    std::vector<engine::Ref<engine::Collider>> nearby;
    std::array<engine::Ref<engine::Collider>, game::SniperFireController::kEnemyBufferSize> buffer{};
    engine::PhysicsWorld& physics = *engine::PhysicsWorld::Current();
    for (auto _ : state) {
        engine::RaycastHit hit;
        engine::Physics::Raycast(engine::Ray{kEye, forward}, hit, 500.0f, aim, ignore);
        engine::Physics::RaycastAll(engine::Ray{muzzle, forward}, hits, 500.0f, aim, ignore);
        engine::Physics::OverlapSphereNonAlloc(hit.point, 1.5f, std::span(buffer), enemy, ignore);
        engine::RaycastHit first;
        engine::Physics::Raycast(muzzle, forward, first, 500.0f, enemy);
        engine::RaycastHit blocked;
        engine::Physics::Raycast(muzzle, forward, blocked, first.distance - 0.05f, cover);
        engine::Physics::RaycastAll(engine::Ray{muzzle, forward}, hits, 300.0f, content::BulletRaycastMask(), ignore);
        for (int i = 0; i < kTargets; ++i)
            physics.OverlapSphere(hits[static_cast<std::size_t>(i)].point, 8.0f, nearby, content::BulletEnemyMask(),
                                  ignore);
        benchmark::DoNotOptimize(nearby.size());
    }
    if (hits.size() != kTargets + 1) state.SkipWithError("the cast should meet 20 zones and the wall");
}
BENCHMARK(BM_RifleRawQueriesOfOneShot)->Unit(benchmark::kMicrosecond);

}  // namespace
