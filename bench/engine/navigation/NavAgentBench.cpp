// 100 agents walking across the benchmark map: the cost of one frame of our steering (NavigationSystem's step
// 7), with DetourCrowd's update on the same mesh and destinations beside it for scale: with the crowd's full
// steering (/0) and with corridor following alone (/1), which is what ours does.

#include "NavBenchWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshImpl.h"
#include "engine/navigation/NavigationSystem.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace engine {
namespace {

// Times one frame of steering for 100 walking agents in two ways: through the engine's
// NavigationSystem and through a bare dtCrowd. Both take starts and destinations from one shared
// list of trips, which is picked on a mesh baked once and kept in a function static. Each
// benchmark places its agents and sets their targets before its loop, so baking and set-up stay
// out of the measured time.
constexpr int kAgents = 100;

const NavMesh& AgentMesh() {
    static const NavMesh mesh = NavMesh::Bake(BenchMap(), BenchSettings());
    return mesh;
}

// Asks for 400 pairs, four per agent: the first 100 give the starts and first destinations, the
// rest are fresh destinations for agents that arrive.
const std::vector<std::pair<Vector3, Vector3>>& AgentTrips() {
    static const auto trips = BenchPathPairs(AgentMesh(), kAgents * 4);
    return trips;
}

void BM_Agents100_Step_Ours(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Engine engine;
    NavigationSystem& navigation = engine.AddSubsystem<NavigationSystem>();
    // This bake uses the same map and settings as AgentMesh(), so trips picked there fit here too.
    navigation.SetNavMesh(NavMesh::Bake(BenchMap(), BenchSettings()));
    const auto& trips = AgentTrips();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject& object = GameObject::Create(GameObjectDef{.name = "Agent", .localPosition = trips[i].first});
        NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
        agent.SetDestination(trips[i].second);
        agents.push_back(&agent);
    }
    engine.Step();  // sets the frame's delta that the steps below read
    std::size_t next = kAgents;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Called directly rather than through Step(), so only the navigation work is timed.
        navigation.OnAdvance();
        // The mask is zero on frames 256, 512 and so on; pausing the timer has a cost of its own,
        // so arrivals are checked rarely.
        if ((++frames & 255) == 0) {
            state.PauseTiming();
            for (NavMeshAgent* agent : agents) {
                // Only the trip's destination is used, since the agent walks on from where it
                // stands; the modulo starts the list again when it runs out.
                if (agent->remainingDistance() < 1.0f) agent->SetDestination(trips[next++ % trips.size()].second);
            }
            state.ResumeTiming();
        }
    }
    // Reports how many agents still had speed at the end, as standing agents would make the time
    // mean something else.
    int moving = 0;
    for (NavMeshAgent* agent : agents) moving += agent->velocity().SqrMagnitude() > 0.0f ? 1 : 0;
    state.counters["moving"] = moving;
}
BENCHMARK(BM_Agents100_Step_Ours)->Unit(benchmark::kMicrosecond);

void BM_Agents100_RawDtCrowdUpdate(benchmark::State& state) {
    const NavMesh& mesh = AgentMesh();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(kAgents, mesh.Settings().agentRadius, mesh.Impl()->mesh.get());
    const auto& trips = AgentTrips();
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const float* extents = crowd->getQueryHalfExtents();
    for (int i = 0; i < kAgents; ++i) {
        dtCrowdAgentParams params{};
        params.radius = mesh.Settings().agentRadius;
        params.height = mesh.Settings().agentHeight;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        // 0: the crowd's full steering (avoidance, separation, path shortcuts); 1: like ours, corridor following
        // alone (our agents do not avoid each other).
        params.updateFlags = state.range(0) == 0
                                 ? DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION
                                 : DT_CROWD_ANTICIPATE_TURNS;
        params.separationWeight = 2.0f;
        const float start[3] = {trips[i].first.x, trips[i].first.y, trips[i].first.z};
        const int id = crowd->addAgent(start, &params);
        const float end[3] = {trips[i].second.x, trips[i].second.y, trips[i].second.z};
        dtPolyRef ref = 0;
        float onMesh[3];
        query->findNearestPoly(end, extents, crowd->getFilter(0), &ref, onMesh);
        if (id >= 0 && ref) crowd->requestMoveTarget(id, ref, onMesh);
    }
    for (auto _ : state) crowd->update(1.0f / 60.0f, nullptr);
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_Agents100_RawDtCrowdUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
