#pragma once
// A fresh Engine with physics, the real bullet templates and a pool of them, plus recording stand-ins for
// what a bullet meets (impact spawner, enemy controllers, explosives, the bullet camera) and one-line makers
// for targets and walls. Frames are stepped by hand at 1/60 s.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/bullets/BulletContent.h"
#include "engine/physics/PhysicsFixture.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/ballistics/PoolIdentity.h"
#include "game/ballistics/PooledBullet.h"
#include "game/ballistics/Pooler.h"
#include "game/ballistics/StandInEnemyHitZone.h"
#include "game/ballistics/SurfaceTypeProvider.h"

namespace game::testing {

using engine::GameObject;
using engine::Vector3;

struct SpyImpactSpawner final : engine::Behaviour, IImpactSpawner {
    struct Impact {
        Vector3 point;
        SurfaceType surface;
        std::string collider;
    };
    SpyImpactSpawner() : Behaviour(engine::FrameHooks::None) {}
    void SpawnImpact(const engine::RaycastHit& hit, SurfaceType surface) override {
        impacts.push_back({hit.point, surface, hit.collider ? hit.collider->name() : "<gone>"});
    }
    void SetLibrary(const std::string& libraryAsset) override { library = libraryAsset; }
    std::vector<Impact> impacts;
    std::string library;
};

struct SpyEnemy final : engine::Behaviour, IShotAwareEnemy {
    SpyEnemy() : Behaviour(engine::FrameHooks::None) {}
    bool IsPaused() const override { return paused; }
    void SetPaused(bool value) override {
        paused = value;
        ++pauseCalls;
    }
    void TriggerAlertFromWorldPoint(Vector3 worldPoint) override { alerts.push_back(worldPoint); }
    bool paused = false;
    int pauseCalls = 0;
    std::vector<Vector3> alerts;
};

struct SpyBlastable final : engine::Behaviour, IBlastable {
    SpyBlastable() : Behaviour(engine::FrameHooks::None) {}
    bool CanBlast() const override { return !(onceOnly && blasts > 0); }
    SurfaceType BulletImpactSurface() const override { return SurfaceType::Blast; }
    void Blast(const engine::RaycastHit&, IImpactSpawner* spawner) override {
        ++blasts;
        hadSpawner = spawner != nullptr;
    }
    bool onceOnly = true;
    int blasts = 0;
    bool hadSpawner = false;
};

struct SpyBulletCamera final : engine::Behaviour, IBulletCamera {
    SpyBulletCamera() : Behaviour(engine::FrameHooks::None) {}
    void ResetSequence() override {}
    void StartSequence(engine::CameraBrain*, Vector3, Vector3, PooledBullet*) override {}
    void NotifyImpact(Vector3 impactPoint) override { impacts.push_back(impactPoint); }
    void SetLookAtHitPoint(engine::Transform& hitTransform, Vector3 localHitPoint) override {
        lookAts.push_back(hitTransform.gameObject().name);
        lastLocalPoint = localHitPoint;
    }
    std::vector<Vector3> impacts;
    std::vector<std::string> lookAts;
    Vector3 lastLocalPoint{};
};

class BallisticsFixture : public engine::test::PhysicsFixture {
protected:
    BallisticsFixture() {
        content::RegisterBulletContent();
        spawner = &MakeObject("Impacts").AddComponent<SpyImpactSpawner>();
    }

    // A pool with the given entries, set up as a scene builder would (fields first, then created).
    Pooler& MakePool(std::vector<Pooler::Pool> entries, const std::string& name = "Pool") {
        engine::BuildScope scope;
        Pooler& made = MakeObject(name).AddComponent<Pooler>();
        made.pools = std::move(entries);
        return made;
    }
    Pooler& BulletPool(int count = 4) {
        return MakePool({Pooler::Pool{"bullets", std::string(content::kPlainBulletTemplate), count, {}}});
    }

    // A stand-in hit zone 0.3 m deep whose front face is at z - 0.15, on the line x = y = 0 unless moved.
    StandInEnemyHitZone& Target(const std::string& name, float z, float x = 0.0f, engine::Transform* parent = nullptr) {
        StandInTargetDef def;
        def.name = name;
        def.position = Vector3{x, 0.0f, z};
        def.parent = parent;
        def.health = 1000.0f;
        StandInEnemyHitZone& zone = StandInEnemyHitZone::Create(def);
        zone.OnDamaged.Subscribe([this, name](const StandInEnemyHitZone::RecordedHit&) { struck.push_back(name); });
        return zone;
    }
    // An enemy controller with one stand-in zone below it.
    SpyEnemy& Enemy(const std::string& name, float z, float x = 0.0f) {
        GameObject& root = Place(name, Vector3{x, 0.0f, z}, engine::Layers::Default);
        auto& enemy = root.AddComponent<SpyEnemy>();
        Target(name + " Zone", 0.0f, 0.0f, &root.transform());
        return enemy;
    }
    // A wall 1 m thick across the line, front face at z - 0.5.
    GameObject& Wall(const std::string& name, float z, std::optional<SurfaceType> surface = std::nullopt,
                     int layer = engine::Layers::Default) {
        GameObject& wall = Box(name, Vector3{0.0f, 0.0f, z}, Vector3{6.0f, 6.0f, 1.0f}, layer).gameObject();
        if (surface) wall.AddComponent<SurfaceTypeProvider>(*surface);
        return wall;
    }

    // Spawns a plain bullet at the origin facing +Z, lets `tune` adjust it, and launches it along +Z.
    engine::Ref<PooledBullet> Fire(Pooler& pool, float damage = 100.0f,
                                   const std::function<void(PooledBullet&)>& tune = {}) {
        PooledBullet* bullet = PooledBullet::SpawnFrom(pool, content::kPlainBulletTemplate, Vector3::Zero(),
                                                       engine::Quaternion::Identity());
        if (bullet == nullptr) return {};
        bullet->Init(&pool, spawner);
        if (tune) tune(*bullet);
        bullet->LaunchPiercing(Vector3::Zero(), Vector3::Forward(), damage);
        return bullet;
    }
    static bool Returned(const PooledBullet& bullet) {
        const auto* identity = bullet.GetComponent<PoolIdentity>();
        return !bullet.gameObject().activeSelf() && identity != nullptr && identity->idle();
    }
    // Steps until the bullet is back in its pool; the number of frames it took, or -1 past the limit.
    int FlyUntilReturned(const PooledBullet& bullet, int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            StepFrames(1);
            if (Returned(bullet)) return frame;
        }
        return -1;
    }

    SpyImpactSpawner* spawner = nullptr;
    std::vector<std::string> struck;  // names of the stand-in zones, in the order they were damaged
};

}  // namespace game::testing
