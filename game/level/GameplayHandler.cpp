/*
 * Brings a level into play: it switches touch input off, asks for the start panel, and later
 * places the rifle when the level handler calls SpawnPlayer. Touch input comes back only after a
 * rifle has been wired. During play it records the player's death and leaves the outcome to the
 * level handler, if there is one. The play time is fixed once by StopPlayTimer, and the analytics
 * bucket is read from that stored value.
 */
#include "game/level/GameplayHandler.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/RifleWiring.h"
#include "game/level/SniperLevelConfig.h"
#include "game/services/GameAudioService.h"
#include "game/services/MobileAdTimer.h"
#include "game/services/VibrationController.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {
constexpr int kVibrationPulseMs = 20;
}

void GameplayHandler::Awake() {
    instance = this;
    // No input until a rifle is wired to the touch surface.
    RifleWiring::SetTouchInputEnabled(allPlayerScriptsNeeded.sniperTouchInput, false);
    if (gameplayUIHandler) gameplayUIHandler->ActivateIngamePanel();
    if (MobileAdTimer::Instance) MobileAdTimer::Instance->StartTimer();
}

void GameplayHandler::Start() {
    if (GameAudioService::Instance) GameAudioService::Instance->OnPlayerFirstShot();
    // The play time counts from here, not from the moment the rifle is spawned or the objective is
    // dismissed.
    _levelStartTime = engine::Time::time();
    _isTimerRunning = true;
}

// Picks in three steps: the selected weapon's template, else the name already in
// currentPlayerWeaponToSpawn, else the first entry with a template. With entries A (empty) and B
// ("r2"), A selected and no preset, the result is "r2". The choice is stored in the field, so it
// also serves as the fallback of a later call.
std::string GameplayHandler::ChooseRifleTemplate() {
    const std::string selected = DataSaver::GetSelectedWeapon(DataSaver::DefaultWeaponId);
    for (const WeaponEntry& entry : weapons) {
        if (entry.rifleTemplate.empty()) continue;
        if (entry.id == selected) {
            currentPlayerWeaponToSpawn = entry.rifleTemplate;
            break;
        }
    }
    if (currentPlayerWeaponToSpawn.empty()) {
        for (const WeaponEntry& entry : weapons) {
            if (entry.rifleTemplate.empty()) continue;
            currentPlayerWeaponToSpawn = entry.rifleTemplate;
            break;
        }
    }
    return currentPlayerWeaponToSpawn;
}

bool GameplayHandler::SpawnPlayer(std::shared_ptr<SniperLevelConfig> sniperLevelConfig,
                                  engine::Transform* spawnLocation) {
    const std::string templateName = ChooseRifleTemplate();
    if (templateName.empty()) {
        engine::Log::Error("GameplayHandler: No rifle template to spawn.");
        return false;
    }
    if (spawnLocation == nullptr) {
        engine::Log::Error("GameplayHandler: No spawn location; no rifle spawned.");
        return false;
    }
    const engine::Template* rifle = engine::Templates::Get(templateName);
    if (rifle == nullptr) {
        engine::Log::Warning("GameplayHandler: Rifle template '" + templateName +
                             "' is not registered; no rifle spawned.");
        return false;
    }
    // The copy stays inactive until it is wired, so the rifle's own start-up already sees the level's config,
    // the pool and the handler.
    engine::Template inactive = *rifle;
    // Only the local copy of the template is changed; the registered one keeps its own active
    // setting for other users.
    inactive.rootActive = false;
    engine::GameObject* copy =
        engine::Instantiate(inactive, spawnLocation->position(), spawnLocation->rotation(), nullptr);
    if (copy == nullptr) return false;
    // Stored before the controller is looked up, so SpawnedRifle also returns a copy that is left
    // unwired.
    _spawnedRifle = copy;

    engine::Ref<SniperController> controller = RifleWiring::FindController(*copy);
    if (!controller) {
        engine::Log::Warning("GameplayHandler: Rifle '" + templateName +
                             "' has no SniperController on its first child; it is left unwired.");
        // Touch input stays off on this path, since only the wired path below enables it.
        return true;
    }
    // Wiring comes before activation, and the controller is stored in between so that code run by
    // SetActive can already find it. The config is moved from here, so it must not be read below
    // this line.
    RifleWiring::Wire(*controller, allPlayerScriptsNeeded, std::move(sniperLevelConfig), *this);
    _currentSniperController = controller;
    RifleWiring::SetTouchInputEnabled(allPlayerScriptsNeeded.sniperTouchInput, true);
    copy->SetActive(true);
    return true;
}

// A death after another failure still sets the flag but returns false, so no second panel opens.
// Without a level handler the first call returns true and later ones false.
bool GameplayHandler::SetPlayerIsDead() {
    if (gameplayLevelsHandler && gameplayLevelsHandler->IsWon()) return false;
    const bool wasDead = _playerIsDead;
    // Set before FailLevel, which raises the outcome event: its listeners already see the player
    // as dead. The flag also makes CompleteCurrentLevel refuse a later win.
    _playerIsDead = true;
    if (gameplayLevelsHandler) return gameplayLevelsHandler->FailLevel("player dead");
    return !wasDead;
}

void GameplayHandler::StopPlayTimer() {
    // A second call changes nothing, so the first stop fixes the time. Started at 12 s and stopped
    // at 60 s, the total stays 48 s.
    if (!_isTimerRunning) return;
    _isTimerRunning = false;
    _totalPlaytime = engine::Time::time() - _levelStartTime;
}

void GameplayHandler::VibrateDevice(float duration) {
    static_cast<void>(duration);  // every pulse is the same short tap
    const float now = engine::Time::time();
    // With the 0.12 s default, after a pulse at 5.00 s a request at 5.10 s is dropped and one at
    // 5.13 s passes. Dropped requests do not extend the wait, because the time is stored only
    // below.
    if (now - lastVibrationTime < vibrationCooldown) return;
    if (vibrationController) vibrationController->VibrateDevice(kVibrationPulseMs);
    lastVibrationTime = now;
}

// The upper bounds are tested in rising order, so fractions fall into the next bucket: 25.5 gives
// (26-50). Values below 0 land in the first bucket and values above 100 in the last.
std::string GameplayHandler::HealthBucket(float health) {
    if (health <= 25.0f) return "Remaining_Health_(0-25)";
    if (health <= 50.0f) return "Remaining_Health_(26-50)";
    if (health <= 75.0f) return "Remaining_Health_(51-75)";
    return "Remaining_Health_(76-100)";
}

// Bounds are inclusive, as for health: 30.0 s gives (0-30) and 30.4 s gives (31-60).
std::string GameplayHandler::PlayTimeBucket(float seconds) {
    if (seconds <= 30.0f) return "PlayTime_(0-30)";
    if (seconds <= 60.0f) return "PlayTime_(31-60)";
    if (seconds <= 90.0f) return "PlayTime_(61-90)";
    if (seconds <= 120.0f) return "PlayTime_(91-120)";
    return "PlayTime_Greater_Than_120";
}

std::string GameplayHandler::GetHealthBucket() const {
    // Without a rifle health system nothing has hurt the rifle.
    return HealthBucket(RifleWiring::CurrentHealth(_currentSniperController).value_or(100.0f));
}

std::string GameplayHandler::GetPlayTimeBucket() const {
    // The total is 0 until StopPlayTimer has run, so asking earlier gives the (0-30) bucket.
    return PlayTimeBucket(_totalPlaytime);
}

}  // namespace game
