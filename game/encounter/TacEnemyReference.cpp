/*
 * Puts the material of the chosen dress on the body renderer; with three entries, indices 0 to 2
 * change the dress, while -1 or 3 leaves it untouched.
 */
#include "game/encounter/TacEnemyReference.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void TacEnemyReference::UpdatePlayerDress(int index) {
    engine::MeshRenderer* renderer = playerRenderer.Get();
    if (renderer == nullptr || enemyMaterialProperties.empty()) return;
    if (index < 0 || static_cast<std::size_t>(index) >= enemyMaterialProperties.size()) return;
    renderer->SetSharedMaterial(enemyMaterialProperties[static_cast<std::size_t>(index)].enemyMaterial);
}

}  // namespace game
