#pragma once
// NavigationSystem: the navigation of one Engine. Owns the navigation mesh the agents walk on and the
// Navigation facade queries, bakes it from the loaded scenes' static geometry when a scene with such geometry
// loads (through the on-disk cache when a cache folder is set), and moves every enabled NavMeshAgent in frame
// step 7 (OnAdvance) on game time, in the order the agents were enabled.
//
// Added once per Engine by whoever sets the Engine up: engine.AddSubsystem<NavigationSystem>(settings).
//
// Geometry: a provider function appends a scene's triangles to the bake input. The default one collects the
// scene's NavMeshSource components; content replaces it with SetGeometryProvider. The mesh is rebaked from all
// loaded scenes (the persistent one included) when a scene that contributes geometry loads, and after one
// unloads: at the next scene load or, when none follows, before the next agent step.

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct NavigationSettings {
    NavMeshBuildSettings build;   // the agent size and grid of every bake
    std::string cacheFolder;      // where baked meshes are cached; empty: no cache
    bool bakeOnSceneLoad = true;  // false: the mesh changes only through Bake / SetNavMesh
};

class NavigationSystem final : public EngineSubsystem {
public:
    // Appends the static navigation geometry of one scene (world space) to `out`.
    using GeometryProvider = std::function<void(const Scene& scene, NavMeshGeometry& out)>;

    explicit NavigationSystem(NavigationSettings settings = {});
    ~NavigationSystem() override;

    // The system of the current Engine, or nullptr.
    static NavigationSystem* Current();

    const NavigationSettings& settings() const { return _settings; }
    // Takes effect at the next bake.
    void SetSettings(const NavigationSettings& settings) { _settings = settings; }
    void SetGeometryProvider(GeometryProvider provider);

    // The mesh in use (empty until the first bake).
    const NavMesh& navMesh() const { return _mesh; }
    // Counts mesh changes; agents re-place themselves when it moves.
    std::uint64_t meshGeneration() const { return _generation; }
    // Bakes `geometry` with the settings (cache included) and uses the result.
    const NavMesh& Bake(const NavMeshGeometry& geometry);
    // Bakes from every loaded scene's geometry, as a scene load does.
    const NavMesh& BakeLoadedScenes();
    // Uses a mesh baked elsewhere.
    void SetNavMesh(NavMesh mesh);

    std::size_t agentCount() const { return _agents.size(); }
    // Mesh summary (NavMesh::DebugDump) followed by one line per agent.
    std::string DebugDump() const;

    void OnAdvance() override;
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Gather(const Scene& scene, NavMeshGeometry& out) const;
    bool Contributes(const Scene& scene) const;
    const NavMesh& Rebake(const Scene* leaving);

    NavigationSettings _settings;
    GeometryProvider _provider;  // empty: NavMeshSource::Gather
    NavMesh _mesh;
    bool _rebakePending = false;  // a contributing scene unloaded and no bake has followed yet
    std::uint64_t _generation = 0;
    std::vector<Ref<NavMeshAgent>> _agents;  // enabled agents, in the order they were enabled
};

}  // namespace engine
