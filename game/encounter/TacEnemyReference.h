#pragma once
// TacEnemyReference: the root component of every enemy template. It names the template's TacEnemy for whoever
// instantiates the template (the encounter spawner) and carries the template's dresses: the body renderer and
// the materials it can wear, one per dress index. Owned by the enemy's root object; materials are shared assets.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class TacEnemy;

struct EnemyMaterialProperties {
    std::string Name;  // label only
    std::shared_ptr<engine::Material> enemyMaterial;
};

class TacEnemyReference final : public engine::Component {
public:
    TacEnemyReference() = default;

    engine::Ref<TacEnemy> enemy;
    engine::Ref<engine::MeshRenderer> playerRenderer;  // the body renderer whose material is the dress
    std::vector<EnemyMaterialProperties> enemyMaterialProperties;

    // Dresses the body in entry `index` of enemyMaterialProperties. Nothing without a renderer or without
    // entries; an index outside the list leaves the material as it is.
    void UpdatePlayerDress(int index);
};

}  // namespace game
