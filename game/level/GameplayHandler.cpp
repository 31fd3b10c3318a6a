/*
 * Runs a level's rifle spawn, feedback wiring, play timer and result buckets. Awake subscribes the
 * listeners and shuts touch input, and Start begins the play timer. SpawnPlayer picks a template,
 * instantiates it inactive, wires it, opens touch input and only then activates it. Feedback flows
 * one way: an event of the context is raised, and its listener here finds the display, panel,
 * audio or timer object at that moment and calls it. StopPlayTimer has to run before
 * GetPlayTimeBucket, which reads the total it stores.
 */
#include "game/level/GameplayHandler.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/cinematic/CinematicDoF.h"
#include "game/context/SniperLevelConfig.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/level/RifleWiring.h"
#include "game/services/GameplayUIPanels.h"
#include "game/services/MobileAdTimer.h"
#include "game/services/VibrationController.h"
#include "game/services/audio/GameAudioService.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {
constexpr int kVibrationPulseMs = 20;
}

GameplayHandler* GameplayHandler::Current() {
    // The cast yields null both when there is no context and when the current one is of another
    // kind, so callers need a single null check.
    return dynamic_cast<GameplayHandler*>(LevelContext::Instance.Get());
}

TacEnemyEncounterSpawner* GameplayHandler::EnemyEncounterSpawner() const {
    return dynamic_cast<TacEnemyEncounterSpawner*>(encounterProgress.Get());
}

void GameplayHandler::Awake() {
    LevelContext::Awake();
    ConnectFeedback();
    // No input until a rifle is wired to the touch surface.
    RifleWiring::SetTouchInputEnabled(allPlayerScriptsNeeded.sniperTouchInput, false);
    if (gameplayUIHandler) gameplayUIHandler->ActivateIngamePanel();
    if (MobileAdTimer::Instance) MobileAdTimer::Instance->StartTimer();
}

void GameplayHandler::Start() {
    if (GameAudioService::Instance) GameAudioService::Instance->OnPlayerFirstShot();
    // Play time counts from here, not from Awake; StopPlayTimer subtracts this value from the time
    // of the stop.
    _levelStartTime = engine::Time::time();
    _isTimerRunning = true;
}

// The saved weapon wins over a preset template, and a preset wins over the first usable entry.
// With entries A and B and B saved, B's template is taken. If B's template is empty the entry is
// skipped, so a preset stays in force, or A's template is used when nothing was preset.
std::string GameplayHandler::ChooseRifleTemplate() {
    const std::string selected = DataSaver::GetSelectedWeapon(DataSaver::DefaultWeaponId);
    for (const WeaponEntry& entry : weapons) {
        if (entry.rifleTemplate.empty()) continue;
        if (entry.id == selected) {
            // The choice stays in the field, so a later call that finds no match for the saved id
            // returns this one again.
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
    // Changed on a local copy, so the registered template keeps its own active flag for other
    // spawns.
    inactive.rootActive = false;
    engine::GameObject* copy =
        engine::Instantiate(inactive, spawnLocation->position(), spawnLocation->rotation(), nullptr);
    if (copy == nullptr) return false;
    // Stored before the controller is looked up, so SpawnedRifle also reports a copy that is left
    // unwired.
    _spawnedRifle = copy;

    engine::Ref<SniperController> controller = RifleWiring::FindController(*copy);
    if (!controller) {
        engine::Log::Warning("GameplayHandler: Rifle '" + templateName +
                             "' has no SniperController on its first child; it is left unwired.");
        return true;
    }
    // The config pointer is moved into the wiring, so sniperLevelConfig must not be read after
    // this call.
    RifleWiring::Wire(*controller, allPlayerScriptsNeeded, std::move(sniperLevelConfig), *this);
    _currentSniperController = controller;
    // Touch input opens only once the rifle is wired and its controller stored, so no touch can
    // reach a half-connected rifle. The earlier returns leave the input as it was.
    RifleWiring::SetTouchInputEnabled(allPlayerScriptsNeeded.sniperTouchInput, true);
    copy->SetActive(true);
    return true;
}

void GameplayHandler::ConnectFeedback() {
    // Every listener looks its target up when the event comes, so wiring order never matters and a missing
    // piece is skipped. The events are this object's own: they end with it.
    const engine::OwnerRef owner(engine::Ref<GameplayHandler>(this));
    auto display = [this] { return gameplayUIHandler.Get(); };
    soundRequested.Subscribe(owner, [](AudioEventType sound) {
        if (GameAudioService* audio = GameAudioService::Instance.Get()) audio->PlayEvent(sound);
    });
    vibrationRequested.Subscribe(owner, [this](float duration) { VibrateDevice(duration); });
    panelRequested.Subscribe(owner, [this](PanelRequest request) { OpenRequestedPanel(request); });
    pauseChanged.Subscribe(owner, [](bool paused) {
        if (GameplayLevelsTimer* timer = GameplayLevelsTimer::Instance.Get()) {
            if (paused)
                timer->SetTimerPaused();
            else
                timer->SetTimerUnPaused();
        }
    });
    // No rifle exists yet when Awake subscribes this. The controller is read at each request, so a
    // reload goes to the rifle wired last.
    reloadRequested.Subscribe(owner, [this] { RifleWiring::StartReload(_currentSniperController); });
    failReasonShown.Subscribe(owner, [display](FailReason reason) {
        GameplayUIHandler* hud = display();
        if (hud == nullptr) return;
        switch (reason) {
            case FailReason::PrisonerEscaped:
                hud->ActivatePrisonerEscapedInfoOnFail();
                break;
            case FailReason::HostageDied:
                hud->ActivateNPCDiedInfoOnFail();
                break;
            case FailReason::TimeUp:
                hud->ActivateTimeUpInfoOnFail();
                break;
        }
    });
    OnRifleHit.Subscribe(owner, [display] {
        if (GameplayUIHandler* hud = display()) hud->ActivateHealthObject();
    });
    OnDamaged.Subscribe(owner, [display](float) {
        if (GameplayUIHandler* hud = display()) hud->ShowHitFlash();
    });
    OnHealthShown.Subscribe(owner, [display](float fraction, engine::Color color, const std::string& text) {
        if (GameplayUIHandler* hud = display()) hud->ShowHealth(fraction, color, text);
    });
    // One hit feeds two places: the banner goes to the panels and the outcome to the display. Each
    // is checked separately, so one still updates when the other is absent.
    OnEnemyHit.Subscribe(owner, [this, display](const std::string& banner, const std::string& outcome) {
        if (GameplayUIPanels* panels = gameplayUIPanels.Get()) panels->ShowBodyPartHit(banner);
        if (GameplayUIHandler* hud = display()) hud->UpdateInjuryText(outcome);
    });
    // Replaces the same injury text that OnEnemyHit sets, but leaves the body-part banner as it
    // is.
    OnEnemyOutcome.Subscribe(owner, [display](const std::string& outcome) {
        if (GameplayUIHandler* hud = display()) hud->UpdateInjuryText(outcome);
    });
    OnDamageNumber.Subscribe(owner, [display](const std::string& text, engine::Vector3 point) {
        if (GameplayUIHandler* hud = display()) hud->ActivateDamageEnemyText(text, point);
    });
    OnAmmoChanged.Subscribe(owner, [display](int ammo, int maxAmmo, bool reloadShown) {
        if (GameplayUIHandler* hud = display()) {
            hud->UpdateAmmoCounter(ammo, maxAmmo);
            hud->ReloadBtnStatus(reloadShown);
        }
    });
    // Pause and reload are hidden together for the length of the camera shot, so each start needs
    // its OnCameraShotEnded to bring them back.
    OnCameraShotStarted.Subscribe(owner, [display] {
        if (GameplayUIHandler* hud = display()) {
            hud->ActivatePauseBtn(false);
            hud->ReloadBtnStatus(false);
        }
    });
    OnCameraShotEnded.Subscribe(owner, [display] {
        if (GameplayUIHandler* hud = display()) {
            hud->ActivatePauseBtn(true);
            hud->ReloadBtnStatus(true);
        }
    });
    // The key identifies the loop: a later loopStopRequested must carry the same key to end it.
    loopRequested.Subscribe(owner, [](const std::string& key, AudioEventType sound, bool restart) {
        if (GameAudioService* audio = GameAudioService::Instance.Get())
            audio->PlayTrueLoopingEvent2D(key, sound, restart);
    });
    loopStopRequested.Subscribe(owner, [](const std::string& key) {
        if (GameAudioService* audio = GameAudioService::Instance.Get()) audio->StopTrueLoopingSound(key);
    });
    cinematicBlurRequested.Subscribe(owner, [this](bool on) {
        if (CinematicDoF* blur = cinematicDoF.Get()) {
            if (on)
                blur->Enable();
            else
                blur->Disable();
        }
    });
    levelCompleting.Subscribe(owner, [this] {
        if (GameplayLevelHandler* level = gameplayLevelsHandler.Get()) level->RecordCompletion();
    });
    // OutcomeDecided is a static event, so the level handler reference serves only as a condition:
    // without one the outcome is not passed on.
    outcomeDecided.Subscribe(owner, [this](const LevelOutcome& outcome) {
        if (gameplayLevelsHandler) GameplayLevelHandler::OutcomeDecided().Invoke(outcome);
    });
}

void GameplayHandler::OpenRequestedPanel(PanelRequest request) {
    GameplayUIPanels* panels = gameplayUIPanels.Get();
    if (panels == nullptr) return;
    switch (request) {
        case PanelRequest::LevelFail:
            panels->OpenLevelFailPanel();
            break;
        case PanelRequest::MissionComplete:
            panels->OpenMissionCompletePanel();
            break;
        case PanelRequest::EnemiesIncoming:
            panels->OpenEnemiesIncomingAlert();
            break;
        case PanelRequest::BossObjective:
            panels->OpenBossLevelObjective();
            break;
        case PanelRequest::Objective:
            panels->OpenPanel(panels->ObjectivePanel, false);
            break;
        case PanelRequest::HelpDialogue:
        // Both requests open the same dialogue box; the flag is true only for the overlay request.
        case PanelRequest::HelpDialogueOverlay:
            panels->OpenHelpDialogueBox(request == PanelRequest::HelpDialogueOverlay);
            break;
        case PanelRequest::ReleaseToShootShown:
            panels->OpenNowReleaseToShootPanel();
            break;
        case PanelRequest::ReleaseToShootHidden:
            panels->CloseNowReleaseToShootPanel();
            break;
        case PanelRequest::AimHintAnswered: {
            const engine::GameObject* hint = panels->AimAndReleaseToShootPanel.Get();
            // activeInHierarchy is also false when a parent is hidden, so an answer that arrives
            // while the hint is not showing leaves the current panel alone.
            if (hint != nullptr && hint->activeInHierarchy()) panels->OpenPanel(panels->IngamePanel, false);
            break;
        }
    }
}

// Only the first call after Start counts. Started at 12 s and stopped at 57 s, the total is 45 s,
// and another call at 60 s changes nothing.
void GameplayHandler::StopPlayTimer() {
    if (!_isTimerRunning) return;
    _isTimerRunning = false;
    _totalPlaytime = engine::Time::time() - _levelStartTime;
}

void GameplayHandler::VibrateDevice(float duration) {
    static_cast<void>(duration);  // every pulse is the same short tap
    const float now = engine::Time::time();
    // With a cooldown of 0.12 s, a pulse at 5.00 s blocks a request at 5.10 s and allows one at
    // 5.20 s. A blocked request does not move lastVibrationTime, so a stream of requests cannot
    // hold pulses off for good.
    if (now - lastVibrationTime < vibrationCooldown) return;
    if (vibrationController) vibrationController->VibrateDevice(kVibrationPulseMs);
    lastVibrationTime = now;
}

// The upper bounds are inclusive and tested in rising order, so a fraction above a bound falls
// into the next bucket: 25 gives (0-25) and 25.5 gives (26-50). Values below 0 land in the first
// bucket and values above 100 in the last.
std::string GameplayHandler::HealthBucket(float health) {
    if (health <= 25.0f) return "Remaining_Health_(0-25)";
    if (health <= 50.0f) return "Remaining_Health_(26-50)";
    if (health <= 75.0f) return "Remaining_Health_(51-75)";
    return "Remaining_Health_(76-100)";
}

// Bounds work as in HealthBucket: 30 s is still (0-30), 30.5 s is (31-60), and anything over 120 s
// goes into the open-ended last bucket.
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
    // The total is 0 until the timer has been stopped, which would report (0-30) however long the
    // level has run.
    return PlayTimeBucket(_totalPlaytime);
}

}  // namespace game
