#pragma once
// GameplayUIPanels: the one panel switcher of the gameplay scene. Every in-game overlay (heads-up display,
// objective, help dialog, tutorial hints, alerts, pause, results, hit banners) is a scene object this switcher
// shows and hides, keeping a history of the panels it replaced; gameplay code asks for panels by operation and
// never toggles them itself. Each panel shown or hidden is logged ("GameplayUIPanels: open <name>") and raised
// as the UI's shown / hidden notification.
//
// History: OpenPanel hides the current panel (unless keepPrevious) and pushes it; ClosePanel hides a panel and,
// when it is the current one, pops the history without showing what it pops; GoBack hides the current panel
// and shows the one popped. Opening the panel that is already current only makes sure it is shown (no push),
// so a banner shown twice never leaves a hidden panel current.
//
// Endings: once a result panel has opened or the level is being left, pausing is refused and the hint's
// delayed stop is dropped; the level's context decides which ending counts (one outcome, then "left").
// Timed closes, the delayed alert and the delayed hint run on game time. Panels are scene objects of the
// gameplay scene (not owned); a missing one is skipped.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeScaleOwners.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class LevelContext;

class GameplayUIPanels final : public engine::Behaviour {
public:
    GameplayUIPanels() : Behaviour(engine::FrameHooks::Update) {}

    static constexpr float kHitBannerSeconds = 1.5f;  // game time a hit banner stays
    static constexpr float kAlertDelay = 1.5f;        // game time before the incoming-enemies alert
    static constexpr float kAlertSeconds = 2.0f;      // game time the alerts stay
    static constexpr float kHintDelay = 0.5f;         // game time before the release-to-unzoom hint

    engine::Ref<engine::GameObject> IngamePanel;
    engine::Ref<engine::GameObject> ObjectivePanel;
    engine::Ref<engine::GameObject> HelpPanel;
    engine::Ref<engine::GameObject> AimAndReleaseToShootPanel;
    engine::Ref<engine::GameObject> NowReleaseToShootPanel;
    engine::Ref<engine::GameObject> ReleaseFor2SecondToUnZoomPanel;
    engine::Ref<engine::GameObject> AlertIncomingEnemiesPanel;
    engine::Ref<engine::GameObject> AlertBossObjectivePanel;
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::GameObject> MissionCompletePanel;
    engine::Ref<engine::GameObject> MissionFailedPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> hitBodyPartPanel;
    engine::Ref<engine::GameObject> headshotObject;
    engine::Ref<engine::GameObject> doubleKillObject;
    engine::Ref<engine::GameObject> ExplosiveKillObject;
    engine::Ref<engine::Text> hitBodyPartText;  // the body-part banner's label
    engine::Ref<LevelContext> gameplayHandler;  // the level's context; the current one when unset

    // ---- history core ----
    void OpenPanel(const engine::Ref<engine::GameObject>& panelToOpen, bool keepPrevious);
    void ClosePanel(const engine::Ref<engine::GameObject>& panelToClose);
    void GoBack();
    engine::GameObject* currentOpenPanel() const { return _current.Get(); }
    std::size_t historySize() const { return _history.size(); }

    // ---- operations ----
    // Refused during a bullet-camera shot or a double kill, once the level is decided or being left, and while a
    // result panel is open. Pauses the countdown and holds the time scale at 0 (owner "pause") until closed.
    void OpenPausePanel();
    void ClosePausePanel();
    // Holds the time scale at 0 (owner "mission failed") for as long as the level lasts; the failure screen.
    void OpenLevelFailPanel();
    // The complete screen (which stops time itself).
    void OpenMissionCompletePanel();
    // The failure screen without touching the time scale.
    void OpenMissionFailedPanel();
    void OpenHelpDialogueBox(bool keepPreviousActive);
    // Help dialog dismissed: the first time on mission 1 level 1 the aim hint follows; later times there the
    // incoming-enemies alert; otherwise play.
    void HideHelpDialogueBox();
    void OpenNowReleaseToShootPanel();
    void CloseNowReleaseToShootPanel();
    // After 0.5 s of game time: stops game time and shows the hint (dropped once the level is ending).
    void OpenReleaseFor2SecondToUnZoom();
    void CloseReleaseFor2SecondToUnZoom();
    // The hit banner for `str` ("Head", "Explosion" or a body part's name); nothing on global level 1.
    void ShowBodyPartHit(const std::string& str);
    // After 1.5 s of game time, shown over the display for 2 s.
    void OpenEnemiesIncomingAlert();
    // Shown over the display for 2 s of game time.
    void OpenBossLevelObjective();

    // A result panel has opened (from then on nothing pauses).
    bool resultShown() const { return _resultShown; }

protected:
    // The back key (Escape on the desktop) pauses play and resumes from the pause panel.
    void Update() override;

private:
    LevelContext* Context() const;
    bool Ending() const;
    void Show(engine::GameObject& panel, bool shown);
    engine::Routine CloseAfter(engine::Ref<engine::GameObject> panel, float gameSeconds);
    engine::Routine DelayedIncomingAlert();
    engine::Routine DelayedUnZoomHint();
    engine::RoutineHandle StartIfActive(engine::Routine routine);

    std::vector<engine::Ref<engine::GameObject>> _history;
    engine::Ref<engine::GameObject> _current;
    bool _primaryObjectiveShown = false;
    bool _resultShown = false;
    engine::RoutineHandle _helpAlertRoutine;
    engine::RoutineHandle _hitBannerRoutine;
    engine::TimeScaleClaim _pauseClaim;
    engine::TimeScaleClaim _failClaim;  // goes with this object when the level is left
    engine::TimeScaleClaim _hintClaim;
};

}  // namespace game
