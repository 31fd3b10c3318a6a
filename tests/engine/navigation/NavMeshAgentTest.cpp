// Agents moving in frame step 7 of a real Engine, and the scene bake through NavMeshSource.

#include "NavTestWorlds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// A fresh Engine with a NavigationSystem baked from `geometry`, stepped at 1/60 s.
class AgentWorld : public ::testing::Test {
protected:
    // The stderr switch is static and outlives the fixture, so TearDown has to turn it back on or
    // later tests in the same process would run muted.
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    void Bake(const NavMeshGeometry& geometry) { navigation.Bake(geometry); }

    // The position goes in with the definition, before the component is added, so the agent starts
    // out where it should stand. With a mesh already baked, tests read isOnNavMesh() straight
    // after this call, with no step in between.
    NavMeshAgent& MakeAgent(Vector3 position, const char* name = "Agent") {
        GameObject& object = GameObject::Create(GameObjectDef{.name = name, .localPosition = position});
        return object.AddComponent<NavMeshAgent>();
    }

    // Steps until the agent stands still with a path, at most `frames` frames; returns the frames used.
    int RunUntilStill(NavMeshAgent& agent, int frames = 1200) {
        for (int i = 1; i <= frames; ++i) {
            engine.Step();
            // An agent that has not set off yet also has zero velocity, so the first two frames
            // never count as standing still; the earliest return is 3.
            if (agent.velocity().SqrMagnitude() == 0.0f && i > 2) return i;
        }
        // Running out of frames gives the same value as stopping on the last one, so callers must
        // check the agent's position themselves.
        return frames;
    }

    // Must stay declared above `navigation`: members are initialised in order, and the reference
    // below comes from a call on this engine.
    Engine engine;
    NavigationSystem& navigation = engine.AddSubsystem<NavigationSystem>();
};

TEST_F(AgentWorld, StopsWithinStoppingDistanceAroundTheWallAndRemainingDistanceFalls) {
    Bake(FloorWithWall());
    NavMeshAgent& agent = MakeAgent({0, 0, -5});
    agent.stoppingDistance = 1.5f;
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Complete);
    EXPECT_NEAR(agent.remainingDistance(), agent.path().Length(), 1e-3f);
    // The straight line is 10 m. Around a wall end it is at least 7.5 m to the corner (6, -0.5), 1
    // m along the end and 7.5 m on, 16 m in all, so a length above 14 proves the detour.
    EXPECT_GT(agent.remainingDistance(), 14.0f);

    float previous = agent.remainingDistance();
    float topSpeed = 0.0f;
    int frames = 0;
    for (; frames < 1200; ++frames) {
        engine.Step();
        const float remaining = agent.remainingDistance();
        // The first pass compares with the length read before any step; the small tolerance is for
        // float rounding.
        ASSERT_LE(remaining, previous + 1e-4f) << "frame " << frames;
        previous = remaining;
        const Vector3 p = agent.transform().position();
        // The wall's footprint is x -6..6, z -0.5..0.5, tested against the agent's centre.
        ASSERT_FALSE(std::fabs(p.x) < 6.0f && std::fabs(p.z) < 0.5f) << "walked through the wall at frame " << frames;
        ASSERT_EQ(p, agent.nextPosition());
        topSpeed = std::max(topSpeed, agent.velocity().Magnitude());
        if (frames > 2 && agent.velocity().SqrMagnitude() == 0.0f) break;
    }
    // Only the break leaves the counter below 1200; a loop that runs out ends at exactly 1200.
    EXPECT_LT(frames, 1200) << "never stopped";
    EXPECT_LE(agent.remainingDistance(), 1.5f + 1e-3f);
    // Together with the upper bound this pins the stop to the edge of the stopping distance:
    // braking too early or running on towards the goal both fail.
    EXPECT_GE(agent.remainingDistance(), 1.45f);
    EXPECT_LE(Vector3::Distance(agent.transform().position(), {0, 0, 5}), 1.5f + 0.15f);
    EXPECT_NEAR(topSpeed, agent.speed, 0.01f);
    EXPECT_TRUE(agent.hasPath()) << "arriving keeps the path";
    EXPECT_EQ(agent.desiredVelocity(), Vector3::Zero());
    // Facing the way it went: along the last leg.
    const auto& corners = agent.path().corners;
    // Needs two corners or more, which a path bent around the wall has. Height is dropped below
    // because only the heading matters; a dot product above 0.99 means within about 8 degrees.
    const Vector3 lastLeg = corners[corners.size() - 1] - corners[corners.size() - 2];
    EXPECT_GT(Vector3::Dot(agent.transform().forward(), Vector3{lastLeg.x, 0, lastLeg.z}.Normalized()), 0.99f);
}

TEST_F(AgentWorld, FollowsPartialPathToItsEnd) {
    Bake(FloorAndIsland());
    NavMeshAgent& agent = MakeAgent({-5, 0, 2});
    ASSERT_TRUE(agent.SetDestination({7, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::Partial);
    const Vector3 end = agent.path().corners.back();
    // The goal lies on the island, across the gap x 0..5, so the path has to end on the main
    // floor's side.
    EXPECT_LT(end.x, 0.0f);
    RunUntilStill(agent);
    EXPECT_LT(Vector3::Distance(agent.transform().position(), end), 1e-3f);
    EXPECT_NEAR(agent.remainingDistance(), 0.0f, 1e-3f);
    // After a partial path, destination() gives the reachable end, not the point that was asked
    // for.
    EXPECT_EQ(agent.destination(), end);
}

TEST_F(AgentWorld, AgentOffTheMeshReportsItAndRecoversByWarp) {
    Bake(FloorAndIsland());
    LogCapture log;
    NavMeshAgent& agent = MakeAgent({40, 0, 40});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "being off the mesh is not an error by itself";
    EXPECT_FALSE(agent.SetDestination({-5, 0, 0}));
    EXPECT_FALSE(agent.SetDestination({-5, 0, 0}));
    // Both calls fail, but the repeated failure is logged once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    engine.Step(10);
    EXPECT_EQ(agent.transform().position(), (Vector3{40, 0, 40}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);

    // The island ends at x = 10, so this point is 20 m from any floor; a failed warp leaves the
    // agent off the mesh.
    EXPECT_FALSE(agent.Warp({30, 0, 0}));
    EXPECT_FALSE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.Warp({-5, 0, 0}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().x, -5.0f, 1e-4f);
    EXPECT_TRUE(agent.SetDestination({-8, 0, 3}));
}

TEST_F(AgentWorld, StoppingResettingAndFrozenTimeHoldTheAgent) {
    Bake(FloorAndIsland());
    NavMeshAgent& agent = MakeAgent({-9, 0, 0});
    ASSERT_TRUE(agent.SetDestination({-1, 0, 0}));
    // A third of a second, too short to finish the 8 m route, so the holds checked below are not
    // just an agent that has arrived.
    engine.Step(20);
    const Vector3 moving = agent.transform().position();
    EXPECT_GT(moving.x, -9.0f);

    agent.isStopped = true;
    engine.Step(10);
    EXPECT_EQ(agent.transform().position(), moving);
    EXPECT_EQ(agent.velocity(), Vector3::Zero());
    // Stopping keeps the path, which is why clearing the flag is enough to walk on without a new
    // SetDestination.
    EXPECT_TRUE(agent.hasPath());
    agent.isStopped = false;
    engine.Step(5);
    EXPECT_GT(agent.transform().position().x, moving.x);

    Time::SetTimeScale(0.0f);
    const Vector3 frozen = agent.transform().position();
    engine.Step(10);
    EXPECT_EQ(agent.transform().position(), frozen);
    // Time has to run again before ResetPath, or the last check would pass because of the frozen
    // clock and not the missing path.
    Time::SetTimeScale(1.0f);

    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    engine.Step(5);
    EXPECT_EQ(agent.transform().position(), frozen);
}

TEST_F(AgentWorld, AgentMovedByOthersOrMadeBeforeTheMeshPlacesItself) {
    NavMeshAgent& early = MakeAgent({-5, 0, 0}, "Early");
    EXPECT_FALSE(early.isOnNavMesh());
    Bake(FloorAndIsland());
    // An agent older than the mesh is placed during a step.
    engine.Step();
    EXPECT_TRUE(early.isOnNavMesh());

    // Teleported by game code to the island while walking: it goes on from there towards the same end.
    ASSERT_TRUE(early.SetDestination({-9, 0, 4}));
    early.transform().SetPosition({7, 0, 0});
    engine.Step();
    // Still on the island, so the agent accepted its new place and was not pulled back. The old
    // goal is now across the gap, hence the partial path.
    EXPECT_GT(early.nextPosition().x, 5.0f);
    EXPECT_EQ(early.pathStatus(), NavMeshPathStatus::Partial);

    // Disabled agents stop and forget their path; enabled again, they are placed again.
    early.SetEnabled(false);
    // Disabling and enabling take effect at once; no step is run between these checks.
    EXPECT_FALSE(early.hasPath());
    EXPECT_FALSE(early.isOnNavMesh());
    EXPECT_EQ(navigation.agentCount(), 0u);
    early.SetEnabled(true);
    EXPECT_TRUE(early.isOnNavMesh());
    EXPECT_EQ(navigation.agentCount(), 1u);
}

TEST_F(AgentWorld, SceneWithSourcesBakesOnLoadThroughTheCache) {
    const std::string folder = NavTestFolder("scene");
    // Process ids get reused, so a leftover folder could turn the first load into a cache hit.
    std::filesystem::remove_all(folder);
    NavigationSettings settings;
    settings.cacheFolder = folder;
    // Has to come before LoadScene, since loading is what bakes and consults the cache.
    navigation.SetSettings(settings);
    SceneManager::RegisterScene("Nav Scene", [](Scene&) {
        GameObject& ground = GameObject::Create(GameObjectDef{.name = "Ground", .localPosition = {0, -0.5f, 0}});
        NavMeshSource& floor = ground.AddComponent<NavMeshSource>();
        // Centred at y = -0.5 and 1 m thick, so the top is at y = 0; with the wall below, this is
        // the same layout as FloorWithWall().
        floor.size = {20, 1, 20};
        GameObject& wall = GameObject::Create(GameObjectDef{.name = "Wall", .localPosition = {0, 1, 0}});
        NavMeshSource& block = wall.AddComponent<NavMeshSource>();
        block.size = {12, 2, 1};
        block.area = NavMeshArea::NotWalkable;
        GameObject& walker = GameObject::Create(GameObjectDef{.name = "Walker", .localPosition = {0, 0, -5}});
        walker.AddComponent<NavMeshAgent>();
    });

    ASSERT_TRUE(SceneManager::LoadScene("Nav Scene"));
    ASSERT_FALSE(navigation.navMesh().Empty());
    EXPECT_FALSE(navigation.navMesh().LoadedFromCache());
    NavMeshAgent* walker = GameObject::Find("Walker")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(walker->SetDestination({0, 0, 5}));
    EXPECT_GT(walker->remainingDistance(), 14.0f);

    NavMeshPath path;
    EXPECT_TRUE(Navigation::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    NavMeshHit hit;
    // The point hangs 1 m above the floor, inside the 1.5 m search distance.
    EXPECT_TRUE(Navigation::SamplePosition({3, 1, 3}, hit, 1.5f));

    const std::string dump = navigation.DebugDump();
    EXPECT_NE(dump.find("agents 1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("agent 'Walker'"), std::string::npos) << dump;
    EXPECT_NE(dump.find("path complete"), std::string::npos) << dump;

    // The same scene again: the mesh comes from the cache.
    ASSERT_TRUE(SceneManager::LoadScene("Nav Scene"));
    EXPECT_TRUE(navigation.navMesh().LoadedFromCache());
    std::filesystem::remove_all(folder);
}

TEST(NavigationFacade, WithoutNavigationSystemQueriesLogAndAnswerNothing) {
    Log::SetStderrEnabled(false);
    // Plain TEST, because the AgentWorld fixture would add a NavigationSystem; the stderr switch
    // is therefore handled by hand here.
    Engine engine;
    LogCapture log;
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, hit, 10.0f));
    EXPECT_FALSE(Navigation::CalculatePath({0, 0, 0}, {1, 0, 0}, path));
    GameObject::Create("Lost").AddComponent<NavMeshAgent>();
    // One error each from the sample, the path query and the agent being added.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("no NavigationSystem"));
    // Frames must also run with an agent that has no system to move it.
    engine.Step(2);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
