/*
 * Turns the rifle table into templates and supplies the layer masks and touch surface that go with
 * them. Each table row becomes a model definition, which its template's builder keeps for when the
 * rifle is built. The masks nest: aiming sees all that counts as an obstacle, plus the bullet's
 * enemy layers.
 */
#include "content/rifles/RifleContent.h"

#include <string>

#include "content/bullets/BulletContent.h"
#include "content/rifles/RifleTemplate.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/rifle/SniperWeaponConfig.h"

namespace content {

namespace {

// The mesh follows the id but the firing values follow configPath, so "awm" gets mesh "rifle_awm"
// with the M24's config. An id without a branch, such as "kar98", keeps RifleModelDef's defaults.
RifleModelDef ModelOf(const RifleInfo& rifle) {
    RifleModelDef def;
    def.configPath = std::string(rifle.configPath);
    def.mesh = "rifle_" + std::string(rifle.id);
    // The models' barrels (app/artgen/Rifles.cpp), brakes included; the heavier rifles kick softer.
    if (rifle.id == "m24") {
        def.barrelLength = 0.72f;
        def.modelBarrelLength = 0.61f;
        def.recoilStrength = 0.8f;
    } else if (rifle.id == "awm") {
        def.barrelLength = 0.72f;
        def.modelBarrelLength = 0.705f;
        def.recoilStrength = 0.85f;
    } else if (rifle.id == "dragunov") {
        def.barrelLength = 0.62f;
        def.modelBarrelLength = 0.62f;
    } else if (rifle.id == "barrett") {
        def.barrelLength = 0.8f;
        def.modelBarrelLength = 0.785f;
        def.recoilStrength = 1.3f;
    }
    return def;
}

}  // namespace

engine::LayerMask RifleEnemyMask() {
    return engine::LayerMask::FromLayer(engine::Layers::Enemy);
}

engine::LayerMask RifleObstacleMask() {
    return BulletEnvironmentMask() | engine::LayerMask::FromLayer(engine::Layers::Blastable);
}

// Built from the obstacle mask, so a layer added there also blocks the aim ray.
engine::LayerMask RifleAimMask() {
    return RifleObstacleMask() | BulletEnemyMask();
}

void RegisterRifleContent() {
    for (const RifleInfo& rifle : kRifles) {
        const RifleModelDef model = ModelOf(rifle);
        // The builder copies the definition, a loop local that would otherwise be gone when it
        // runs. The root stays inactive so the spawner can wire it before activating it.
        engine::Templates::Register(engine::Template{
            .name = std::string(rifle.templateName),
            .rootActive = false,
            .build = [model](engine::GameObject& root) { BuildRifle(root, model); },
        });
    }
}

void RegisterRifleAssetChecks() {
    // The prefix must match the folder used by the configPath entries in kRifles.
    engine::Assets::Register<game::SniperWeaponConfig>("rifles/");
}

game::SniperTouchInput& BuildTouchSurface(engine::RectTransform& parent, engine::Ref<engine::Camera> raycastCamera,
                                          engine::Ref<game::LevelContext> levelContext) {
    engine::RectTransform& surface = engine::UiBuild::CreateStretched("Touch Surface", parent);
    // The image stays although it is fully transparent: it is the raycast target through which
    // touches reach the input component.
    engine::Image& image = surface.gameObject().AddComponent<engine::Image>();
    image.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});  // takes touches, draws nothing
    game::SniperTouchInput& touch = surface.gameObject().AddComponent<game::SniperTouchInput>();
    touch.raycastCamera = raycastCamera;
    touch.gameplayHandler = levelContext;
    return touch;
}

}  // namespace content
