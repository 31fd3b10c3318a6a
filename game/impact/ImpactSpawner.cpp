/*
 * Turns a hit into up to two pooled copies. SpawnImpact picks the library entry and works out
 * pose, parent and lifetime for the effect and the decal; SpawnPiece takes each from the pool,
 * scales it and starts its return timer. Without a pool or a library a strike shows nothing.
 */
#include "game/impact/ImpactSpawner.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/ballistics/Pooler.h"
#include "game/impact/PooledTimedDespawn.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void ImpactSpawner::SetLibrary(const std::string& libraryAsset) {
    if (libraryAsset.empty()) return;
    library = engine::Assets::Load<ImpactEffectLibrary>(libraryAsset);
}

float ImpactSpawner::RandomRoll() {
    if (_random) return _random->Range(0.0f, 360.0f);
    return engine::Engine::Current().random().Range(0.0f, 360.0f);
}

void ImpactSpawner::SpawnImpact(const engine::RaycastHit& hit, SurfaceType surface) {
    Pooler* pool = pooler.Get();
    if (pool == nullptr || !library) return;
    const ImpactEffectLibrary::Entry* entry = library->EntryFor(surface);
    if (entry == nullptr) return;
    const Vector3 normal = hit.normal;
    // The scale of 0 tells SpawnPiece to leave the copy's own scale alone.
    if (!entry->impactEffect.empty())
        SpawnPiece(entry->impactEffect, hit.point, Quaternion::LookRotation(normal), nullptr, 0.0f, kEffectLifetime);
    if (!entry->decal.empty()) {
        // Facing into the surface, then rolled about its own forward axis.
        const Quaternion rotation =
            Quaternion::LookRotation(-normal) * Quaternion::AngleAxis(RandomRoll(), Vector3::Forward());
        engine::Collider* collider = hit.collider.Get();
        engine::Transform* parent = collider != nullptr ? &collider->transform() : nullptr;
        // The small offset keeps the decal out of the surface's own plane, where the two would
        // flicker against each other. A configured lifetime of 0 becomes 0.1 s.
        SpawnPiece(entry->decal, hit.point + normal * decalOffset, rotation, parent, entry->decalScale,
                   std::max(entry->decalLifetime, kMinDecalLifetime));
    }
}

void ImpactSpawner::SpawnPiece(const std::string& templateName, Vector3 position, Quaternion rotation,
                               engine::Transform* parent, float scale, float lifetime) {
    // SpawnImpact has already checked that the pool exists.
    Pooler* pool = pooler.Get();
    engine::GameObject* copy = pool->Spawn(templateName, position, rotation, parent);
    if (copy == nullptr) return;
    if (scale > 0.0f) copy->transform().SetLocalScale(Vector3{scale, scale, scale});
    if (PooledTimedDespawn* despawn = copy->GetComponent<PooledTimedDespawn>()) {
        despawn->StartTimer(pool, lifetime);
    } else if (_warnedTemplates.insert(templateName).second) {
        engine::Log::Warning("ImpactSpawner: template '" + templateName +
                             "' has no PooledTimedDespawn; its copies never go back to the pool.");
    }
}

}  // namespace game
