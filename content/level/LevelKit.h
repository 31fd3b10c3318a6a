#pragma once
// The level kit: the gameplay core every level is made of, built in one place: the gameplay handler (the
// level's context), the level handler, the countdown, the heads-up display with its panels and touch surface,
// and, as asked, the stand-in services and the bullet pool, all wired to one another. The scene builder and
// every test that plays a level build their core here, so a part added to the core reaches all of them; what
// differs from level to level (layouts, missions, the encounter) is added by the caller afterwards.

#include <vector>

#include "engine/core/Ref.h"
#include "game/level/GameplayHandler.h"

namespace engine {
class Camera;
class CameraBrain;
class Transform;
}  // namespace engine

namespace game {
class GameAudioService;
class GameplayLevelHandler;
class GameplayLevelsTimer;
class GameplayUIHandler;
class GameplayUIPanels;
class ImpactSpawner;
class MobileAdTimer;
class Pooler;
class SniperTouchInput;
class VibrationController;
}  // namespace game

namespace content {

struct LevelKitDef {
    std::vector<game::WeaponEntry> weapons{};  // the rifles the level may place
    // The touch surface aims through this camera; its camera brain (if any) is handed to the rifle.
    engine::Ref<engine::Camera> camera{};
    bool services = true;      // the audio service (unless one exists), the interstitial timer and the vibration
    bool levelHandler = true;  // the level handler, which picks a layout on the first frame (a rifle test has none)
    bool pool = false;         // the pool the rifle fires from (bullets, impact effects, decals) and the impact spawner
};

// The built core; every pointer is for the building scope (keep Refs beyond it). Optional parts are null.
struct LevelCore {
    game::GameplayHandler* handler = nullptr;
    game::GameplayLevelHandler* levels = nullptr;  // null without levelHandler
    game::GameplayLevelsTimer* timer = nullptr;
    game::GameplayUIHandler* display = nullptr;
    game::GameplayUIPanels* panels = nullptr;
    game::SniperTouchInput* touchInput = nullptr;
    game::GameAudioService* audio = nullptr;  // also an audio service that existed before
    game::MobileAdTimer* adTimer = nullptr;
    game::VibrationController* vibration = nullptr;
    game::Pooler* pool = nullptr;
    game::ImpactSpawner* impacts = nullptr;  // with the pool: the scene's impact effects and decals
};

// Builds the core in the current scene. Call it inside the caller's build scope when the caller adds to the
// core before its objects wake.
LevelCore BuildLevelCore(const LevelKitDef& def = {});

}  // namespace content
