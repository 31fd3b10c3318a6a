// The state machine's switching rules and the state an enemy starts in, including an alarm that arrives
// before the first frame.

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/enemy/EnemyWorld.h"
#include "game/enemy/ITacEnemyState.h"
#include "game/enemy/TacCoverPoint.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemyStateMachine.h"

namespace game::enemy_tests {
namespace {

// Records Enter / Exit into a shared journal; optionally changes state again from Enter.
class JournalState final : public ITacEnemyState {
public:
    JournalState(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}
    void Enter() override {
        _journal.push_back("enter " + _name);
        if (next != nullptr) machine->ChangeState(next);
    }
    void Update() override { _journal.push_back("update " + _name); }
    void Exit() override { _journal.push_back("exit " + _name); }

    TacEnemyStateMachine* machine = nullptr;
    ITacEnemyState* next = nullptr;

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

TEST(TacEnemyStateMachine, ExitsBeforeEnteringIgnoresRepeatsAndCompletesNestedChanges) {
    std::vector<std::string> journal;
    TacEnemyStateMachine machine;
    JournalState a("a", journal), b("b", journal), c("c", journal);
    b.machine = &machine;
    b.next = &c;  // entering b moves straight on to c

    machine.Update();  // nothing current: nothing happens
    machine.ChangeState(nullptr);
    machine.ChangeState(&a);
    machine.ChangeState(&a);
    machine.Update();
    machine.ChangeState(&b);
    machine.Update();

    EXPECT_EQ(machine.CurrentState(), &c);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter a", "update a", "exit a", "enter b", "exit b", "enter c", "update c"}));
}

struct StartCase {
    const char* name;
    EnemyDef def;
    bool startWithPatrol;
    int reachableCovers;    // free covers on the floor
    int unreachableCovers;  // free covers on the island
    const char* expectedState;
    bool expectAlertedOnce;
    bool expectCoverHeld;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartStateTable : public EnemyWorld, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartStateTable, FirstFramePicksTheState) {
    const StartCase& c = GetParam();
    patrol->startWithPatrol = c.startWithPatrol;
    AddPatrolPoint({-4, 0, -4});
    AddPatrolPoint({4, 0, -4});
    for (int i = 0; i < c.reachableCovers; ++i) AddCover({-6.0f + 4.0f * i, 0, 6});
    for (int i = 0; i < c.unreachableCovers; ++i) AddCover({22.0f + 2.0f * i, 0, 0});
    TacEnemy& enemy = MakeEnemy(c.def);
    // A neighbour well within the spread radius shows whether the start raised an alarm.
    TacEnemy& neighbour = MakeEnemy({.name = "Neighbour", .position = {2, 0, 0}, .withCovers = false});
    EXPECT_EQ(StateName(enemy), "None") << "the state is chosen on the first frame, not at creation";

    Step();

    EXPECT_EQ(StateName(enemy), c.expectedState);
    EXPECT_EQ(enemy.HasBeenAlertedOnce(), c.expectAlertedOnce);
    EXPECT_EQ(enemy.OccupiedCoverPoint() != nullptr, c.expectCoverHeld);
    EXPECT_EQ(neighbour.HasBeenAlertedOnce(), c.expectAlertedOnce) << "the alarm spreads only when raised";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartStateTable,
    ::testing::Values(
        StartCase{"PlacedByHand", {}, false, 1, 0, "Idle", false, false},
        StartCase{"PlacedByHandPatrolling", {}, true, 1, 0, "Patrol", false, false},
        StartCase{"SpawnedPlain", {.spawned = true}, false, 1, 0, "Idle", false, false},
        StartCase{"SpawnedAlerted", {.spawned = true, .alertedOnSpawn = true}, false, 1, 0, "Alert", true, false},
        StartCase{
            "SpawnedToMove", {.spawned = true, .moveToPointOnSpawn = true}, false, 2, 0, "MoveToPoint", false, true},
        // No free cover: straight into the alert state, without raising (or spreading) the alarm.
        StartCase{"SpawnedToMoveAndAlertedWithoutCover",
                  {.spawned = true, .alertedOnSpawn = true, .moveToPointOnSpawn = true},
                  false,
                  0,
                  0,
                  "Alert",
                  false,
                  false},
        // Only covers that no complete path reaches: the prisoner never picks them.
        StartCase{"SpawnedToMoveWithOnlyUnreachableCover",
                  {.spawned = true, .moveToPointOnSpawn = true},
                  true,
                  0,
                  2,
                  "Patrol",
                  false,
                  false}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

TEST_F(EnemyWorld, AlarmBeforeTheFirstFrameIsKeptByTheStart) {
    TacEnemy& enemy = MakeEnemy({.spawned = true});
    enemy.TriggerAlertState();  // e.g. the mass alarm reaching a freshly spawned passenger
    ASSERT_EQ(StateName(enemy), "Alert");

    Step();
    EXPECT_EQ(StateName(enemy), "Alert") << "the start must not replace a state entered earlier";
    EXPECT_EQ(LogCount("Enemy entered Alert State"), 1u);
    EXPECT_EQ(LogCount("Enemy entered Idle State"), 0u);

    // The alert then runs its course: with nothing to run to, idle after alertDuration.
    StepSeconds(alert->alertDuration + 0.1f);
    EXPECT_EQ(StateName(enemy), "Idle");
}

TEST_F(EnemyWorld, APrisonerIgnoresEveryAlarm) {
    AddCover({0, 0, 8});
    TacEnemy& prisoner = MakeEnemy({.name = "Prisoner", .spawned = true, .moveToPointOnSpawn = true});
    Step();
    ASSERT_EQ(StateName(prisoner), "MoveToPoint");
    prisoner.TriggerAlertState();
    prisoner.TriggerAlertFromWorldPoint(prisoner.transform().position());
    prisoner.HandleDamaged(EnemyBodyPart::Chest, 10.0f, prisoner.transform().position(), {0, 0, 1}, 20.0f, {});
    EXPECT_EQ(StateName(prisoner), "MoveToPoint");
    EXPECT_FALSE(prisoner.HasBeenAlertedOnce());
}

}  // namespace
}  // namespace game::enemy_tests
