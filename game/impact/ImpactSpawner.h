#pragma once
// ImpactSpawner: the gameplay scene's one entry point for impact effects and decals. SpawnImpact looks the
// struck surface up in the library (its own entry, else the Default one, else nothing) and takes from the pool
//   - the effect, at the hit point facing along the normal, unparented, back in the pool after 2 s of game time;
//   - the decal, facing into the surface and turned by a random roll, decalOffset off the surface, parented to
//     the struck collider so it moves with it, back after max(decalLifetime, 0.1) s of game time.
// Timers run in game time, so effects last longer in slow motion. Copies without a PooledTimedDespawn are never
// returned (one warning per template). An empty pool skips the piece (the pool warns).
//
// The rifle names the library (SetLibrary); the scene builder sets the pool. The roll's random source is the
// Engine's unless one is given (SetRandom, for tests). Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "game/ballistics/BallisticsInterfaces.h"
#include "game/impact/ImpactEffectLibrary.h"

namespace game {

class Pooler;

class ImpactSpawner final : public engine::Behaviour, public IImpactSpawner {
public:
    static constexpr float kEffectLifetime = 2.0f;    // s of game time
    static constexpr float kMinDecalLifetime = 0.1f;  // s of game time

    ImpactSpawner() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<Pooler> pooler;
    std::shared_ptr<const ImpactEffectLibrary> library;
    float decalOffset = 0.002f;  // m off the surface, along the normal

    void SpawnImpact(const engine::RaycastHit& hit, SurfaceType surface) override;
    // Loads the library at `libraryAsset` (under assets/); an empty path keeps the current one.
    void SetLibrary(const std::string& libraryAsset) override;
    // The decal roll draws from `random` from now on (a copy, so the caller's sequence is untouched).
    void SetRandom(const engine::Random& random) { _random = random; }

private:
    void SpawnPiece(const std::string& templateName, engine::Vector3 position, engine::Quaternion rotation,
                    engine::Transform* parent, float scale, float lifetime);
    float RandomRoll();

    std::optional<engine::Random> _random;
    std::unordered_set<std::string> _warnedTemplates;
};

}  // namespace game
