// Ray queries through our API against raw Bullet on the same world: 1,000 static boxes and 50 humanoids of
// 11 capsule parts each (kinematic bodies, as living enemies are). Both sides cast the same 256 rays, 200 m
// long, from points outside every collider; "raw" calls btCollisionWorld::rayTest on the very Bullet world our
// PhysicsWorld owns. Ratios to read: NearestOurs / NearestRaw (target <= 1.3), AllOurs / AllRaw (<= 1.5). The
// sphere overlaps at the end compare the same way.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

// A double-precision Bullet would change the cost of the raw side, so such a build stops here
// instead of giving misleading ratios.
static_assert(sizeof(btScalar) == 4, "benchmarks run against the single-precision Bullet build");

namespace {

using namespace engine;

struct BenchWorld {
    // Owns the subsystem that world points to, so that pointer is valid only while this engine
    // lives.
    std::unique_ptr<Engine> engine;
    PhysicsWorld* world = nullptr;
    std::vector<Ray> rays;
    static constexpr float kLength = 200.0f;

    BenchWorld() {
        Log::SetStderrEnabled(false);
        engine = std::make_unique<Engine>();
        world = &engine->AddSubsystem<PhysicsWorld>();
        // The whole scene and the rays come from this one sequence. Adding, removing or reordering
        // a draw changes everything generated after it, and so makes earlier figures incomparable.
        Random random(42);
        for (int i = 0; i < 1000; ++i) {
            GameObjectDef def;
            def.name = "Box";
            // Braced initialisers evaluate left to right, so x, y and z take their draws in a
            // fixed order on every compiler. Plain function arguments would not guarantee that.
            def.localPosition = {random.Range(-100.0f, 100.0f), random.Range(0.0f, 2.0f),
                                 random.Range(-100.0f, 100.0f)};
            def.localRotation = Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0);
            GameObject::Create(def).AddComponent<BoxCollider>().SetSize(
                {random.Range(1.0f, 4.0f), random.Range(1.0f, 4.0f), random.Range(1.0f, 4.0f)});
        }
        // A humanoid: pelvis, chest, head, two upper and lower arms, two upper and lower legs.
        const struct {
            Vector3 offset;
            float radius, height;
            int direction;
        } parts[] = {{{0, 1.0f, 0}, 0.15f, 0.4f, 0},       {{0, 1.45f, 0}, 0.17f, 0.5f, 1},
                     {{0, 1.95f, 0}, 0.12f, 0.24f, 1},     {{-0.45f, 1.6f, 0}, 0.06f, 0.3f, 0},
                     {{-0.8f, 1.6f, 0}, 0.05f, 0.3f, 0},   {{0.45f, 1.6f, 0}, 0.06f, 0.3f, 0},
                     {{0.8f, 1.6f, 0}, 0.05f, 0.3f, 0},    {{-0.12f, 0.6f, 0}, 0.08f, 0.4f, 1},
                     {{-0.12f, 0.15f, 0}, 0.07f, 0.4f, 1}, {{0.12f, 0.6f, 0}, 0.08f, 0.4f, 1},
                     {{0.12f, 0.15f, 0}, 0.07f, 0.4f, 1}};
        for (int h = 0; h < 50; ++h) {
            const Vector3 base{random.Range(-90.0f, 90.0f), 0.0f, random.Range(-90.0f, 90.0f)};
            for (const auto& part : parts) {
                GameObjectDef def;
                def.name = "Part";
                def.layer = Layers::Enemy;
                // The parts are separate objects with no parent set, so the offset from the
                // figure's base is added here. The head of a figure based at (10, 0, 5) is placed
                // at (10, 1.95, 5).
                def.localPosition = base + part.offset;
                GameObject& object = GameObject::Create(def);
                auto& capsule = object.AddComponent<CapsuleCollider>();
                capsule.SetRadius(part.radius);
                capsule.SetHeight(part.height);
                capsule.SetDirection(part.direction);
                object.AddComponent<Rigidbody>().SetIsKinematic(true);
            }
        }
        // Comes after all objects are placed and before the first OverlapSphere, so that the
        // origin test and the benchmarks query the final poses.
        world->SyncTransforms();
        // Counts accepted rays, not attempts. Rejected candidates have used up draws too, so a
        // change to the colliders can alter all the rays that follow.
        while (rays.size() < 256) {
            const Vector3 origin{random.Range(-100.0f, 100.0f), random.Range(0.5f, 2.5f),
                                 random.Range(-100.0f, 100.0f)};
            std::vector<Ref<Collider>> inside;
            world->OverlapSphere(origin, 0.05f, inside);
            // Skips origins inside or within 5 cm of a collider. Rays that start inside a shape
            // are a special case the two sides need not treat alike, which would spoil the
            // comparison.
            if (!inside.empty()) continue;
            const Vector3 direction{random.Range(-1.0f, 1.0f), random.Range(-0.05f, 0.05f), random.Range(-1.0f, 1.0f)};
            // Drops directions shorter than 0.1, which are too close to zero to give a dependable
            // heading. For example (0.06, 0.02, 0.05) has a squared length of 0.0065 and is
            // redrawn.
            if (direction.SqrMagnitude() < 0.01f) continue;
            rays.emplace_back(origin, direction);
        }
    }
};

BenchWorld& World() {
    // Built once on the first call, which each benchmark makes before its timed loop, and shared
    // by all of them.
    static BenchWorld world;
    return world;
}

btVector3 Bt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}

void NearestOurs(benchmark::State& state) {
    BenchWorld& w = World();
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        // The mask wraps the index and works only because there are exactly 256 rays. Another
        // count needs another mask, and a count that is not a power of two needs a modulo.
        hits += Physics::Raycast(w.rays[i++ & 255], hit, BenchWorld::kLength, Physics::AllLayers) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    // Should agree closely with the raw benchmark's figure; if the shares differ, the two sides
    // are not answering the same question and their times cannot be compared.
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void NearestRaw(benchmark::State& state) {
    BenchWorld& w = World();
    btDiscreteDynamicsWorld& bullet = w.world->bulletWorld();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = w.rays[i++ & 255];
        const btVector3 from = Bt(ray.origin), to = Bt(ray.GetPoint(BenchWorld::kLength));
        // Made anew for each ray because it stores the closest hit fraction so far; a reused
        // callback would ignore hits farther than the previous ray's.
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        bullet.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// Raw rays cut at the world's bounds as our API cuts them: what remains between this and NearestOurs is the
// wrapper's own cost (filtering, the start-inside test, handles), without the gain of the shorter ray.
void NearestRawClipped(benchmark::State& state) {
    BenchWorld& w = World();
    btDiscreteDynamicsWorld& bullet = w.world->bulletWorld();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = w.rays[i++ & 255];
        btVector3 lo, hi;
        // Read again for each ray, so the cost of fetching the bounds is part of the measured
        // time.
        bullet.getBroadphase()->getBroadphaseAabb(lo, hi);
        btScalar length = BenchWorld::kLength;
        // Shortens the ray to the nearest bounding plane it is heading for. From x = 20 with
        // direction x = 0.8 and an upper bound of 100, the limit is (100.01 - 20) / 0.8, about 100
        // m instead of 200. The 0.01 margin keeps surfaces lying on the bounds in reach, and the
        // 1e-12 tests avoid dividing by zero on an axis the ray does not move along.
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar d = ray.direction[axis];
            if (d > 1e-12f) length = std::min(length, (hi[axis] + 0.01f - ray.origin[axis]) / d);
            // Numerator and divisor are both negative for an origin inside the bounds, so the
            // distance is positive.
            if (d < -1e-12f) length = std::min(length, (lo[axis] - 0.01f - ray.origin[axis]) / d);
        }
        const btVector3 from = Bt(ray.origin), to = Bt(ray.GetPoint(length));
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        bullet.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void AllOurs(benchmark::State& state) {
    BenchWorld& w = World();
    std::size_t i = 0, hits = 0;
    // Reused across rays, so its capacity carries over. Adding out.size() to the total relies on
    // RaycastAll replacing the contents instead of appending.
    std::vector<RaycastHit> out;
    for (auto _ : state) {
        Physics::RaycastAll(w.rays[i++ & 255], out, BenchWorld::kLength, Physics::AllLayers);
        hits += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["hits per ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void AllRaw(benchmark::State& state) {
    BenchWorld& w = World();
    btDiscreteDynamicsWorld& bullet = w.world->bulletWorld();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& ray = w.rays[i++ & 255];
        const btVector3 from = Bt(ray.origin), to = Bt(ray.GetPoint(BenchWorld::kLength));
        // Collects hits in its own arrays, which start empty for each ray, so their growth is part
        // of the raw cost.
        btCollisionWorld::AllHitsRayResultCallback callback(from, to);
        bullet.rayTest(from, to, callback);
        hits += static_cast<std::size_t>(callback.m_collisionObjects.size());
        benchmark::DoNotOptimize(callback.m_hitFractions.size());
    }
    state.counters["hits per ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// A 6 m sphere overlap (the alarm search's, a blast's) at the rays' origins. Raw: the broadphase's box test and
// then, for each convex shape it names (each part of a body's compound), Bullet's exact distance from the
// centre; ours does that, plus the layer and trigger filter, the order and the handles. Ratio to read:
// OverlapOurs / OverlapRaw (target <= 1.5).
constexpr float kOverlapRadius = 6.0f;

void OverlapOurs(benchmark::State& state) {
    BenchWorld& w = World();
    std::size_t i = 0, found = 0;
    std::vector<Ref<Collider>> out;
    for (auto _ : state) {
        w.world->OverlapSphere(w.rays[i++ & 255].origin, kOverlapRadius, out);
        found += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["colliders"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

struct RawOverlap final : btBroadphaseAabbCallback {
    btVector3 centre;
    btScalar radius = 0;
    btSphereShape point{0};
    std::vector<const btCollisionShape*> found;

    void Judge(const btCollisionShape* shape, const btTransform& pose) {
        if (!shape->isConvex()) return;
        btGjkEpaSolver2::sResults result;
        const bool outside = btGjkEpaSolver2::Distance(&point, btTransform(btQuaternion::getIdentity(), centre),
                                                       static_cast<const btConvexShape*>(shape), pose,
                                                       pose.getOrigin() - centre, result);
        if (!outside || result.distance - shape->getMargin() <= radius) found.push_back(shape);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int c = 0; c < compound->getNumChildShapes(); ++c)
                Judge(compound->getChildShape(c), object->getWorldTransform() * compound->getChildTransform(c));
        } else {
            Judge(shape, object->getWorldTransform());
        }
        return true;
    }
};

void OverlapRaw(benchmark::State& state) {
    BenchWorld& w = World();
    btDiscreteDynamicsWorld& bullet = w.world->bulletWorld();
    std::size_t i = 0, found = 0;
    RawOverlap overlap;
    overlap.radius = kOverlapRadius;
    const btVector3 reach(kOverlapRadius, kOverlapRadius, kOverlapRadius);
    for (auto _ : state) {
        overlap.centre = Bt(w.rays[i++ & 255].origin);
        overlap.found.clear();
        bullet.getBroadphase()->aabbTest(overlap.centre - reach, overlap.centre + reach, overlap);
        found += overlap.found.size();
        benchmark::DoNotOptimize(overlap.found.data());
    }
    state.counters["colliders"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// Interleaved so each pair is measured under the same machine load.
BENCHMARK(NearestRaw);
BENCHMARK(NearestOurs);
BENCHMARK(NearestRawClipped);
BENCHMARK(AllRaw);
BENCHMARK(AllOurs);
BENCHMARK(OverlapRaw);
BENCHMARK(OverlapOurs);

}  // namespace
