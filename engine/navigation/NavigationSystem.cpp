/*
 * Owns the current navigation mesh and the list of agents that move on it. Loading a scene rebakes
 * at once if it matters to navigation, while unloading only sets a pending flag that the next load
 * or OnAdvance settles. Rebake collects the geometry of all loaded scenes, through the provider if
 * one is set, and every new mesh goes in through SetNavMesh, which also advances the generation.
 * OnAdvance then steps the registered agents.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavText.h"

#include <algorithm>

namespace engine {

NavigationSystem::NavigationSystem(NavigationSettings settings) : _settings(std::move(settings)) {}
NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSubsystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::SetGeometryProvider(GeometryProvider provider) {
    _provider = std::move(provider);
}

void NavigationSystem::Gather(const Scene& scene, NavMeshGeometry& out) const {
    if (_provider) {
        _provider(scene, out);
    } else {
        NavMeshSource::Gather(scene, out);
    }
}

// With a provider the only way to know is to run it into a soup that is thrown away, so its cost
// is paid here and again in the bake.
bool NavigationSystem::Contributes(const Scene& scene) const {
    if (!_provider) return NavMeshSource::Count(scene) > 0;
    NavMeshGeometry probe;
    _provider(scene, probe);
    return !probe.Empty();
}

const NavMesh& NavigationSystem::Bake(const NavMeshGeometry& geometry) {
    SetNavMesh(NavMesh::Bake(geometry, _settings.build, {.cacheFolder = _settings.cacheFolder}));
    return _mesh;
}

void NavigationSystem::SetNavMesh(NavMesh mesh) {
    _mesh = std::move(mesh);
    // Advances on every replacement, also by an empty mesh, so a changed value means that anything
    // derived from the former mesh is out of date.
    ++_generation;
}

// Builds the mesh from scratch out of every loaded scene plus the persistent one; a scene passed
// as leaving is skipped, and null skips none.
const NavMesh& NavigationSystem::Rebake(const Scene* leaving) {
    // Whatever was pending is covered by this bake, including the case that ends in an empty mesh;
    // left set, the flag would repeat the bake on every advance.
    _rebakePending = false;
    NavMeshGeometry geometry;
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i) {
        const Scene* scene = SceneManager::GetSceneAt(i);
        if (scene && scene != leaving && scene->isLoaded()) Gather(*scene, geometry);
    }
    if (&SceneManager::persistentScene() != leaving) Gather(SceneManager::persistentScene(), geometry);
    if (geometry.Empty()) {
        // Nothing left to walk on (say, only menus are loaded): an empty mesh, and nothing to complain about.
        SetNavMesh(NavMesh());
        return _mesh;
    }
    return Bake(geometry);
}

const NavMesh& NavigationSystem::BakeLoadedScenes() {
    return Rebake(nullptr);
}

void NavigationSystem::OnSceneLoaded(Scene& scene, LoadSceneMode mode) {
    static_cast<void>(mode);
    // The pending flag counts even when the new scene has no geometry: going from a level to a
    // menu must still remove the level's surfaces from the mesh.
    if (_settings.bakeOnSceneLoad && (_rebakePending || Contributes(scene))) Rebake(nullptr);
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
    // A single load unloads every scene before it builds the next one: baking here would bake the
    // half-empty world in between (and report it as unwalkable). The bake waits for the next scene to
    // load, or for the next agent step when none does.
    if (_settings.bakeOnSceneLoad && Contributes(scene)) _rebakePending = true;
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    Ref<NavMeshAgent> ref(agent);
    // A second registration is ignored; a duplicate entry would step the agent twice per advance.
    if (std::find(_agents.begin(), _agents.end(), ref) == _agents.end()) _agents.push_back(ref);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    const auto it = std::find(_agents.begin(), _agents.end(), Ref<NavMeshAgent>(agent));
    // Unregistering an agent that is not in the list does nothing, and the others keep their
    // order.
    if (it != _agents.end()) _agents.erase(it);
}

void NavigationSystem::OnAdvance() {
    // Runs before the agents step, so they do not move over the surfaces of a scene that has gone.
    if (_rebakePending) Rebake(nullptr);
    const float dt = Time::deltaTime();
    // Agents run no game code while they move, so the list cannot change during this loop.
    for (const Ref<NavMeshAgent>& ref : _agents) {
        // Get gives null once the agent no longer exists; such an entry is passed over, not
        // removed.
        if (NavMeshAgent* agent = ref.Get()) agent->Step(dt);
    }
}

std::string NavigationSystem::DebugDump() const {
    std::string out = _mesh.DebugDump();
    // Counts list entries, so it can exceed the number of agent lines below, where entries without
    // a live agent are skipped.
    out += NavText("  agents %zu\n", _agents.size());
    for (const Ref<NavMeshAgent>& ref : _agents) {
        const NavMeshAgent* agent = ref.Get();
        if (!agent) continue;
        const Vector3 p = agent->nextPosition();
        const char* status = !agent->hasPath()                                    ? "none"
                             : agent->pathStatus() == NavMeshPathStatus::Complete ? "complete"
                                                                                  : "partial";
        out += NavText(
            "  agent '%s' #%lld: %s at (%.2f, %.2f, %.2f), path %s, %zu corners, remaining %.2f m, "
            "speed %.2f m/s%s\n",
            agent->gameObject().name.c_str(), static_cast<long long>(agent->instanceId()),
            agent->isOnNavMesh() ? "on mesh" : "off mesh", static_cast<double>(p.x), static_cast<double>(p.y),
            static_cast<double>(p.z), status, agent->path().corners.size(),
            static_cast<double>(agent->remainingDistance()), static_cast<double>(agent->velocity().Magnitude()),
            agent->isStopped ? ", stopped" : "");
    }
    return out;
}

}  // namespace engine
