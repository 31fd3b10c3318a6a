#pragma once
// Pooler: the gameplay scene's pool of pre-made objects (bullets, impact effects, decals), keyed by template
// name. When created it makes `count` inactive copies of each entry's template under the entry's container and
// tags each with a PoolIdentity; Spawn hands an idle copy out (activated, at a pose) and Despawn takes it back
// (deactivated, left where its parent put it). The pool never grows: an empty pool warns and hands out nothing.
// Copies live as long as their scene; the pool does not own them, so a copy destroyed by someone else is simply
// skipped.
//
// Timed returns (DespawnAfter) run on the pool, not on the copy: a copy whose parent was deactivated (a decal
// on a fallen enemy, on a blasted prop) still comes back on time. Each copy's latest request is the one that
// counts: spawning or returning a copy cancels what was pending for it.
//
// A pool that runs dry under load warns once per burst, not once per request: the first refused request logs
// "Pool empty for <name>. Increase pool size.", later ones are only counted, and the count is logged when the
// burst ends (the pool hands a copy out again, or the pool goes away).
//
// One pool per scene: the first created is Instance; a second one destroys its own object when created.
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Pooler final : public engine::Behaviour {
public:
    // One entry of the pool's set-up. Two entries naming the same template share one set of copies.
    struct Pool {
        std::string Name;                            // label for people; not used as a key
        std::string templateName;                    // a registered template; empty entries are skipped
        int count = 10;                              // copies made at set-up, >= 0
        engine::Ref<engine::Transform> container{};  // parent of the copies; none: scene roots
    };

    Pooler() : Behaviour(engine::FrameHooks::Update) {}

    // Read at set-up (when created); later changes are not seen.
    std::vector<Pool> pools;

    // The scene's pool (empty when there is none).
    static inline engine::Ref<Pooler> Instance;

    // An idle copy of the template, parented to `parent` (nullptr: a scene root) keeping its local pose, then
    // placed at the world position and rotation and activated; nullptr when the template name is empty, has no
    // pool ("No pool configured for <name>") or no idle copy is left ("Pool empty for <name>. Increase pool
    // size.", once per burst; see above). The pointer is for this call; keep a Ref.
    engine::GameObject* Spawn(std::string_view templateName, engine::Vector3 position, engine::Quaternion rotation,
                              engine::Transform* parent = nullptr);
    // Takes a handed-out copy back: deactivated and idle again, parent unchanged. A copy already idle is left
    // alone (returning twice returns once). An object that belongs to no pool here is destroyed. nullptr: nothing.
    void Despawn(engine::GameObject* instance);

    // Hands a copy of this pool back after `gameSeconds` (>= 0) of game time, replacing any return pending for it;
    // a copy that is spawned or returned before then stays out. Not a copy of this pool: destroyed after the
    // delay instead.
    void DespawnAfter(engine::GameObject& copy, float gameSeconds);
    // Returns waiting to happen (cancelled ones included until their time comes).
    std::size_t PendingReturnCount() const { return _returns.size(); }
    // Room the list of pending returns has (it grows only past this).
    std::size_t PendingReturnCapacity() const { return _returns.capacity(); }

    // Idle copies of the template right now (0 when it has no pool).
    int IdleCount(std::string_view templateName) const;
    // Whether the template has a pool here.
    bool HasPool(std::string_view templateName) const;
    // Requests refused since the template's pool last ran dry (0 while it has copies to give).
    int RefusedInBurst(std::string_view templateName) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct PendingReturn {
        double due = 0.0;  // game time
        std::uint64_t serial = 0;
        engine::Ref<engine::GameObject> copy;
    };

    // The idle copies of one template, and the requests refused since it last ran dry.
    struct Stack {
        std::vector<engine::Ref<engine::GameObject>> idle;
        int refused = 0;
    };

    static bool LaterDue(const PendingReturn& a, const PendingReturn& b);
    void CreateCopies(const Pool& entry);
    static void Refuse(std::string_view templateName, Stack& stack);
    static void EndBurst(std::string_view templateName, Stack& stack);

    std::map<std::string, Stack, std::less<>> _map;
    std::vector<PendingReturn> _returns;  // a min-heap by due time; reserved at set-up, so play does not allocate
};

}  // namespace game
