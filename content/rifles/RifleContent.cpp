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

RifleModelDef ModelOf(const RifleInfo& rifle) {
    RifleModelDef def;
    def.configPath = std::string(rifle.configPath);
    if (rifle.id == "m24") {
        // A longer, heavier barrel in black and olive; a softer kick.
        def.barrelLength = 0.72f;
        def.barrelDiameter = 0.03f;
        def.scopeLength = 0.36f;
        def.scopeDiameter = 0.056f;
        def.stockColor = engine::Color{0.22f, 0.25f, 0.16f, 1.0f};
        def.metalColor = engine::Color{0.1f, 0.1f, 0.11f, 1.0f};
        def.recoilStrength = 0.8f;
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

engine::LayerMask RifleAimMask() {
    return RifleObstacleMask() | BulletEnemyMask();
}

void RegisterRifleContent() {
    for (const RifleInfo& rifle : kRifles) {
        const RifleModelDef model = ModelOf(rifle);
        engine::Templates::Register(engine::Template{
            .name = std::string(rifle.templateName),
            .rootActive = false,
            .build = [model](engine::GameObject& root) { BuildRifle(root, model); },
        });
    }
}

void RegisterRifleAssetChecks() {
    engine::Assets::Register<game::SniperWeaponConfig>("rifles/");
}

game::SniperTouchInput& BuildTouchSurface(engine::RectTransform& parent, engine::Ref<engine::Camera> raycastCamera,
                                          engine::Ref<game::LevelContext> levelContext) {
    engine::RectTransform& surface = engine::UiBuild::CreateStretched("Touch Surface", parent);
    engine::Image& image = surface.gameObject().AddComponent<engine::Image>();
    image.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});  // takes touches, draws nothing
    game::SniperTouchInput& touch = surface.gameObject().AddComponent<game::SniperTouchInput>();
    touch.raycastCamera = raycastCamera;
    touch.gameplayHandler = levelContext;
    return touch;
}

}  // namespace content
