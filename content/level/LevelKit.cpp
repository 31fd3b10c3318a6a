/*
 * Assembles the objects a level runs on and wires them to each other: services, object pool,
 * handlers, timer and display. The definition's flags decide whether the services, the pool and
 * the level handler are made, while the gameplay handler, timer and display are built for every
 * level. The order matters, since later parts take references to earlier ones. The returned
 * LevelCore gives the caller pointers to the parts for further wiring.
 */
#include "content/level/LevelKit.h"

#include "content/bullets/BulletContent.h"
#include "content/impacts/ImpactContent.h"
#include "content/level/GameplayHud.h"
#include "content/services/AudioServiceBuilder.h"
#include "content/services/PersistentServices.h"
#include "engine/assets/Assets.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "game/ballistics/Pooler.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/impact/ImpactEffectLibrary.h"
#include "game/impact/ImpactSpawner.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/services/MobileAdTimer.h"
#include "game/services/VibrationController.h"
#include "game/services/audio/GameAudioService.h"

namespace content {

using engine::GameObject;

LevelCore BuildLevelCore(const LevelKitDef& def) {
    LevelCore core;
    // Services first: the handlers look for them when they are created.
    if (def.services) {
        // The splash made the persistent ones; a level started on its own makes them here.
        core.audio = &EnsureAudioService(false);
        core.adTimer = &EnsureAdTimer();
        core.vibration = &GameObject::Create("Vibration Controller").AddComponent<game::VibrationController>();
    }
    if (def.pool) {
        GameObject& poolObject = GameObject::Create("Pool");
        core.pool = &poolObject.AddComponent<game::Pooler>();
        // This assignment replaces the whole list, so it must come before the loop that appends
        // the impact entries.
        core.pool->pools = BulletPoolEntries(&poolObject.transform());
        for (game::Pooler::Pool& entry : ImpactPoolEntries(&poolObject.transform()))
            core.pool->pools.push_back(std::move(entry));
        // The scene's impact spawner starts with the shared library; a rifle that names its own replaces it.
        core.impacts = &poolObject.AddComponent<game::ImpactSpawner>();
        // The spawner sits on the pool's object and draws from that same pooler.
        core.impacts->pooler = engine::Ref<game::Pooler>(core.pool);
        core.impacts->SetLibrary(std::string(kImpactLibraryFile));
    }

    auto& handler = GameObject::Create("Gameplay Handler").AddComponent<game::GameplayHandler>();
    if (def.levelHandler) {
        core.levels = &GameObject::Create("Level Handler").AddComponent<game::GameplayLevelHandler>();
        // The two handlers refer to each other, so both have to exist before either link is set.
        handler.gameplayLevelsHandler = core.levels;
        core.levels->gameplayHandler = handler;
    }
    auto& timer = GameObject::Create("Levels Timer").AddComponent<game::GameplayLevelsTimer>();
    handler.weapons = def.weapons;
    handler.vibrationController = engine::Ref<game::VibrationController>(core.vibration);

    // The display is built from the handler and timer, and its touch input then goes back into the
    // handler, so neither side can be completed in one step.
    GameplayHud hud = BuildGameplayHud(handler, timer, def.camera);
    handler.allPlayerScriptsNeeded.sniperTouchInput = hud.touchInput;
    handler.allPlayerScriptsNeeded.pooler = engine::Ref<game::Pooler>(core.pool);
    handler.allPlayerScriptsNeeded.impactSpawner = engine::Ref<game::IImpactSpawner>(core.impacts);
    // The definition may come without a live camera; cameraBrain is then left as it was.
    if (engine::Camera* camera = def.camera.Get())
        handler.allPlayerScriptsNeeded.cameraBrain = camera->GetComponent<engine::CameraBrain>();

    core.handler = &handler;
    core.timer = &timer;
    core.display = hud.display;
    core.panels = hud.panels;
    core.touchInput = hud.touchInput.Get();
    return core;
}

}  // namespace content
