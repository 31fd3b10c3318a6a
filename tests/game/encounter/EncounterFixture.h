#pragma once
// A fresh Engine and a memory-only preference store per test, and a level in play built by hand: the gameplay
// and level handlers, the panels, one layout holding a spawn point registry and the encounter spawner, and a
// registered enemy template (root with TacEnemyReference, EnemyRoot, TacEnemy and TacEnemyHealth). Tests author
// the encounter, step frames and kill enemies through their health.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/encounter/TacEnemyEncounterConfig.h"

namespace engine {
class GameObject;
}

namespace game {

class GameplayHandler;
class GameplayLevelHandler;
class GameplayUIPanels;
class TacEnemy;
class TacEnemyEncounterSpawner;
class TacSpawnPointRegistry;

namespace testing {

inline constexpr const char* kTestEnemy = "Test Enemy";

// A named spawn point of the test layout.
struct Point {
    std::string id;
    engine::Vector3 position;
};

class EncounterFixture : public ::testing::Test {
protected:
    EncounterFixture();
    ~EncounterFixture() override;

    // Builds the level with these spawn points at mission 1, `level`; the spawner is given `config` (may be
    // null). Nothing runs until the first Step.
    void BuildLevel(std::shared_ptr<TacEnemyEncounterConfig> config, const std::vector<Point>& points, int level = 2);
    void StepSeconds(float seconds);
    // Kills the enemy with one head shot.
    static void Kill(TacEnemy& enemy);
    // The living enemies of the spawner, in order.
    std::vector<TacEnemy*> Alive() const;
    std::size_t LogCount(const std::string& fragment) const;

    static SingleSpawnData Single(std::string pointId, bool doubleKill = false);
    static WaveSpawnData Wave(std::string centerId, int count, float radius = 6.0f, float spacing = 1.75f);
    static EncounterPart Part(std::string name, std::vector<std::optional<SingleSpawnData>> singles,
                              std::vector<std::optional<WaveSpawnData>> waves = {});

    engine::LogCapture log;
    engine::Engine engine;

    GameplayHandler* handler = nullptr;
    GameplayLevelHandler* levels = nullptr;
    GameplayUIPanels* panels = nullptr;
    engine::GameObject* layout = nullptr;
    engine::GameObject* completePanel = nullptr;
    engine::GameObject* incomingPanel = nullptr;
    TacSpawnPointRegistry* registry = nullptr;
    TacEnemyEncounterSpawner* spawner = nullptr;
};

}  // namespace testing
}  // namespace game
