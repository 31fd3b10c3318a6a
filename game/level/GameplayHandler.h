#pragma once
// GameplayHandler: the root of a level in play, one per gameplay scene, and the level's context (it derives
// from LevelContext, whose static Instance is the one created last). It places the equipped rifle on the
// layout's rifle spot and wires it to the scene's touch surface, pool, impact spawner and camera brain; it
// keeps the play timer behind the analytics buckets and rate-limited vibration; and it connects the context's
// feedback events to their listeners: the display, the panels, the countdown, the audio service and the
// vibration. The scene references below are set by the scene builder; nothing here owns them.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/context/LevelContext.h"

namespace engine {
class CameraBrain;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CinematicDoF;
class GameplayLevelHandler;
class GameplayUIHandler;
class GameplayUIPanels;
class IImpactSpawner;
class Pooler;
class SniperController;
class SniperTouchInput;
class TacEnemyEncounterSpawner;
class VibrationController;
struct SniperLevelConfig;

// The scene objects handed to every spawned rifle.
struct AllPlayerScriptsNeeded {
    engine::Ref<SniperTouchInput> sniperTouchInput;
    engine::Ref<Pooler> pooler;
    engine::Ref<IImpactSpawner> impactSpawner;
    engine::Ref<engine::CameraBrain> cameraBrain;  // the main camera's
};

// One rifle the level can spawn: its weapon id and the name of its template.
struct WeaponEntry {
    std::string id;
    std::string rifleTemplate;  // empty entries are skipped
};

class GameplayHandler final : public LevelContext {
public:
    GameplayHandler() : LevelContext(engine::FrameHooks::None) {}

    // The gameplay handler of the level in play (the current context, when it is one).
    static GameplayHandler* Current();

    AllPlayerScriptsNeeded allPlayerScriptsNeeded;
    std::vector<WeaponEntry> weapons;
    engine::Ref<GameplayUIHandler> gameplayUIHandler;
    engine::Ref<GameplayLevelHandler> gameplayLevelsHandler;
    engine::Ref<GameplayUIPanels> gameplayUIPanels;
    engine::Ref<VibrationController> vibrationController;
    engine::Ref<CinematicDoF> cinematicDoF;
    // The rifle template chosen for this level; may be preset as a fallback.
    std::string currentPlayerWeaponToSpawn;
    float vibrationCooldown = 0.12f;  // s of game time between pulses
    float lastVibrationTime = 0.0f;   // game time of the last pulse

    // Instantiates the selected rifle at the spot's world pose, inactive; wires it and then activates it.
    // False (logged) when no rifle could be placed: no template, template not registered, no spot. A copy
    // without a SniperController on its root's first child is left inactive and unwired (returns true).
    bool SpawnPlayer(std::shared_ptr<SniperLevelConfig> sniperLevelConfig, engine::Transform* spawnLocation);

    engine::Ref<SniperController> CurrentSniperController() const { return _currentSniperController; }
    // The root of the spawned rifle copy (empty before SpawnPlayer or when nothing was spawned).
    engine::GameObject* SpawnedRifle() const { return _spawnedRifle.Get(); }

    // The layout's encounter spawner (set by the spawner on its first frame; null without one).
    TacEnemyEncounterSpawner* EnemyEncounterSpawner() const;

    float LevelStartTime() const { return _levelStartTime; }
    bool IsTimerRunning() const { return _isTimerRunning; }
    float TotalPlaytime() const { return _totalPlaytime; }
    // Stops the play timer if it runs: totalPlaytime = game time now - levelStartTime.
    void StopPlayTimer();

    // A 20 ms pulse (whatever `duration` says) when vibrationCooldown s of game time have passed.
    void VibrateDevice(float duration);

    // Analytics buckets of the rifle's health (full health without a rifle) and of the play time.
    std::string GetHealthBucket() const;
    std::string GetPlayTimeBucket() const;
    static std::string HealthBucket(float health);
    static std::string PlayTimeBucket(float seconds);

protected:
    void Awake() override;
    void Start() override;

private:
    // The template to spawn for the selected weapon (empty when there is none).
    std::string ChooseRifleTemplate();
    // The context's feedback to the display, panels, countdown, audio service and vibration.
    void ConnectFeedback();
    void OpenRequestedPanel(PanelRequest request);

    engine::Ref<SniperController> _currentSniperController;
    engine::Ref<engine::GameObject> _spawnedRifle;
    float _levelStartTime = 0.0f;
    bool _isTimerRunning = false;
    float _totalPlaytime = 0.0f;
};

}  // namespace game
