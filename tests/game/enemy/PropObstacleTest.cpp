// A prop standing on an enemy's way is an obstacle: the navigation bake cuts it out of the ground, so the enemy
// walks around the crate to its patrol point instead of through it.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyWorld.h"
#include "content/props/PropTemplates.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacPatrolPoint.h"

namespace game::enemy_tests {
namespace {

TEST_F(EnemyWorld, AnEnemyWalksAroundACrateOnItsWay) {
    content::RegisterPropTemplates();
    // The crate (1.2 m wide, 1 m deep) stands across the straight line from the enemy to its only patrol point.
    ASSERT_NE(engine::Instantiate(std::string(content::kWoodenCrateTemplate), engine::Vector3{0, 0, 0},
                                  engine::Quaternion::Identity()),
              nullptr);
    navigation->BakeLoadedScenes();
    patrol->startWithPatrol = true;
    TacPatrolPoint& goal = AddPatrolPoint({0, 0, 6});
    TacEnemy& enemy = MakeEnemy({.name = "Walker", .position = {0, 0, -6}});

    bool enteredCrate = false;
    const bool arrived = StepUntil(
        [&] {
            const engine::Vector3 p = enemy.transform().position();
            enteredCrate = enteredCrate || (std::fabs(p.x) < 0.6f && std::fabs(p.z) < 0.5f);
            return engine::Vector3::Distance(p, goal.transform().position()) < 0.5f;
        },
        20.0f);
    EXPECT_TRUE(arrived) << "the way round is open";
    EXPECT_FALSE(enteredCrate) << "the enemy walked through the crate";
}

}  // namespace
}  // namespace game::enemy_tests
