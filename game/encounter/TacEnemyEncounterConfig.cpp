/*
 * Joins folder, layout name and suffix: "level2" gives "encounters/level2.json".
 */
#include "game/encounter/TacEnemyEncounterConfig.h"

namespace game {

std::string EncounterPathForLayout(const std::string& layoutName) {
    return std::string(kEncounterFolder) + layoutName + ".json";
}

}  // namespace game
