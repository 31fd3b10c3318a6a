/*
 * Ties each config type to its own asset folder for the data check; a further config type would
 * need its own line here.
 */
#include "game/enemy/TacEnemyConfigs.h"

#include "engine/assets/Assets.h"

namespace game {

void RegisterEnemyConfigAssetChecks() {
    engine::Assets::Register<TacEnemyAlertConfig>("enemies/alert/");
    engine::Assets::Register<TacEnemyCoverConfig>("enemies/cover/");
    engine::Assets::Register<TacEnemyInjuredConfig>("enemies/injured/");
    engine::Assets::Register<TacEnemyPatrolConfig>("enemies/patrol/");
    engine::Assets::Register<TacEnemyRollConfig>("enemies/roll/");
}

}  // namespace game
