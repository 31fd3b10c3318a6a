#pragma once
// LevelContext: what every part of a level in play shares, at the bottom of the game's floors, so the rifle,
// the enemies, the encounter, the display and the panels can all reach it without knowing the level that
// assembles them. It holds
//   - the level in play (LevelInPlay), a value the level handler fills once when the level starts;
//   - the one-outcome authority: a level ends once, with its first ending;
//   - the shot flags (bullet-camera shot, double kill) and the player's death;
//   - the level's feedback: sounds, vibration, display changes and panel requests, raised as events that the
//     display, the audio service, the vibration and the panels listen to. Whoever raises one never learns who
//     listens; with nobody listening nothing happens.
// The gameplay handler is the level's context (it derives from this class and connects the listeners); the
// static Instance is the one created last, as with the handler before.
//
// Outcome authority: CompleteLevel does nothing and returns false once the level failed or the player is
// dead; FailLevel does nothing and returns false once the level is completed or the encounter reported itself
// complete (MarkEncounterComplete). On a completion, `levelCompleting` runs first (the level's own bookkeeping),
// then `outcomeDecided` announces the outcome; a failure is only announced. Leaving the level (a result or pause
// screen's way out) is a third outcome, claimed once through Leave(): after it nothing completes or fails.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/context/AudioEventType.h"
#include "game/context/IEncounterProgress.h"
#include "game/context/LevelInPlay.h"

namespace game {

// How a level ended, as announced by the outcome authority.
struct LevelOutcome {
    bool completed = false;  // false: failed
    std::string reason;      // "complete", "time up", "player dead", ... as the caller named it
    int globalLevel = 0;
    bool defend = false;
    int enemyShotsFired = 0;  // bullets the enemies fired in this level, a measure of its threat
};

// Why a level was lost, for the failure screen.
enum class FailReason { PrisonerEscaped, HostageDied, TimeUp };

// What a part of the level asks of the panels; the panel switcher decides what that means on screen.
enum class PanelRequest {
    LevelFail,            // stops game time and shows the failure screen
    MissionComplete,      // the victory screen
    EnemiesIncoming,      // the delayed alert of a new encounter part
    BossObjective,        // the boss level's objective alert
    Objective,            // the objective panel
    HelpDialogue,         // the help dialog, replacing the current panel
    HelpDialogueOverlay,  // the help dialog over the current panel
    ReleaseToShootShown,  // the first level's "release to shoot" hint
    ReleaseToShootHidden,
    AimHintAnswered,  // the first touch answers the aim-and-release hint: back to play
};

class LevelContext : public engine::Behaviour {
public:
    explicit LevelContext(engine::FrameHooks hooks = engine::FrameHooks::None) : Behaviour(hooks) {}

    static inline engine::Ref<LevelContext> Instance;

    // ---- the level in play ----
    LevelInPlay levelInPlay;
    int GlobalLevel() const { return levelInPlay.globalLevel; }
    // The chosen layout's settings (null before the level starts or when it has none).
    const std::shared_ptr<SniperLevelConfig>& LevelConfig() const { return levelInPlay.config; }

    // ---- shot flags ----
    bool doingCinematic = false;                           // a bullet-camera shot is in progress
    bool doingDoubleKill = false;                          // the current shot kills two enemies
    bool releaseFor2SecondToUnZoomPanelShownOnce = false;  // the first kill's hint has been seen
    bool DoingCinematicBullet() const { return doingCinematic; }
    bool DoingDoubleKill() const { return doingDoubleKill; }
    bool ReleaseFor2SecondToUnZoomPanelShownOnce() const { return releaseFor2SecondToUnZoomPanelShownOnce; }

    // ---- outcome authority ----
    // True when this call completed the level; false, with nothing changed, when it was completed before,
    // failed, or the player is dead.
    bool CompleteLevel();
    // True when this call decided the failure; false, with nothing changed, when the level is completed, the
    // encounter reported itself complete, or it had already failed. `reason` names the failure.
    bool FailLevel(std::string_view reason = "failed");
    // Marks the player dead, unless the outcome is already decided (won, about to be won, or failed), in which
    // case nothing changes. True when this call decided the level's failure
    // (the caller then opens the fail panel); false when the outcome was already decided.
    bool SetPlayerIsDead();
    // The player is leaving the level (next scene, home, retry, replay, exit). True for the first call only;
    // from then on CompleteLevel, FailLevel and SetPlayerIsDead change nothing.
    bool Leave();
    bool IsLeaving() const { return _left; }
    // The layout's encounter is over (its last enemy died); failures are ignored from now on.
    void MarkEncounterComplete() { _encounterCompleted = true; }
    bool PlayerIsDead() const { return _playerIsDead; }
    bool IsLevelCompleted() const { return _isLevelCompleted; }
    bool IsLevelFailed() const { return _isLevelFailed; }
    bool IsEncounterComplete() const { return _encounterCompleted; }
    // The level has been won, or is about to be (encounter complete), so it can no longer be lost.
    bool IsWon() const { return _isLevelCompleted || _encounterCompleted; }
    bool IsOver() const { return _isLevelCompleted || _isLevelFailed; }
    engine::Event<> levelCompleting;
    engine::Event<const LevelOutcome&> outcomeDecided;

    // The layout's encounter, set by its spawner on its first frame (empty without one).
    engine::Ref<IEncounterProgress> encounterProgress;

    // Bullets the level's enemies have fired so far (the enemy weapon counts them).
    int enemyShotsFired = 0;

    // ---- feedback ----
    void PlaySound(AudioEventType sound) { soundRequested.Invoke(sound); }
    // A short pulse; the listener limits how often.
    void Vibrate(float duration) { vibrationRequested.Invoke(duration); }
    void RequestPanel(PanelRequest request) { panelRequested.Invoke(request); }
    void ReportFailReason(FailReason reason) { failReasonShown.Invoke(reason); }
    // The level's pause (the countdown stands still while paused).
    void SetPaused(bool paused) { pauseChanged.Invoke(paused); }
    void RequestReload() { reloadRequested.Invoke(); }
    // A sound that loops until stopped by its key ("CinematicWind_12"); restart: from its start if it plays.
    void PlayLoop(const std::string& key, AudioEventType sound, bool restart) {
        loopRequested.Invoke(key, sound, restart);
    }
    void StopLoop(const std::string& key) { loopStopRequested.Invoke(key); }
    // The bullet camera's background blur on (true) or off.
    void SetCinematicBlur(bool on) { cinematicBlurRequested.Invoke(on); }

    engine::Event<AudioEventType> soundRequested;
    engine::Event<float> vibrationRequested;
    engine::Event<PanelRequest> panelRequested;
    engine::Event<FailReason> failReasonShown;
    engine::Event<bool> pauseChanged;
    engine::Event<const std::string&, AudioEventType, bool> loopRequested;
    engine::Event<const std::string&> loopStopRequested;
    engine::Event<bool> cinematicBlurRequested;
    // The display's reload button was pressed.
    engine::Event<> reloadRequested;

    // The rifle was struck by an enemy bullet (the display shows the health group).
    engine::Event<> OnRifleHit;
    // The rifle lost (or, negative, regained) `damage` health from a hit (the display flashes).
    engine::Event<float> OnDamaged;
    // The rifle's shown health: fraction 0..1, the bar's colour and the percentage text.
    engine::Event<float, engine::Color, const std::string&> OnHealthShown;
    // An enemy was hit: the body part's banner and the outcome text.
    engine::Event<const std::string&, const std::string&> OnEnemyHit;
    // The outcome text alone (an enemy died of the hit).
    engine::Event<const std::string&> OnEnemyOutcome;
    // The damage number shown at the enemy: its text and the point the bullet struck.
    engine::Event<const std::string&, engine::Vector3> OnDamageNumber;
    // The magazine: rounds left, rounds per magazine, and whether the reload button shows.
    engine::Event<int, int, bool> OnAmmoChanged;
    // A bullet-camera shot started (the display hides its pause and reload buttons).
    engine::Event<> OnCameraShotStarted;
    // The bullet camera handed the view back (the display shows its pause and reload buttons again).
    engine::Event<> OnCameraShotEnded;

protected:
    void Awake() override;

private:
    bool _playerIsDead = false;
    bool _isLevelCompleted = false;
    bool _isLevelFailed = false;
    bool _encounterCompleted = false;
    bool _left = false;
};

}  // namespace game
