#pragma once
// GameplayUIPanels (stand-in): the panel switcher of the gameplay scene. Every in-game panel is a scene
// object that this switcher shows and hides, keeping a history of the panels it replaced; gameplay code asks
// for panels by operation and never toggles them itself. The stand-in offers the operations level play asks
// for (the rifle and the encounter through the level's context), logs each panel it opens or closes and
// raises the UI's shown / hidden notification for it. Result screens, banners and the tutorial sequence are left to the in-game panels
// subsystem, which replaces this class. Panels are scene objects of the gameplay scene (not owned).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TimeScaleOwners.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelContext;

class GameplayUIPanels final : public engine::Behaviour {
public:
    GameplayUIPanels() : Behaviour(engine::FrameHooks::Update) {}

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
    engine::Ref<LevelContext> gameplayHandler;  // the level's context; the current one when unset

    // ---- history core ----
    // Hides the current panel unless keepPrevious, pushes it on the history, shows `panelToOpen`.
    void OpenPanel(const engine::Ref<engine::GameObject>& panelToOpen, bool keepPrevious);
    // Hides the panel; when it is the current one, the current one becomes the last replaced (not re-shown).
    void ClosePanel(const engine::Ref<engine::GameObject>& panelToClose);
    engine::GameObject* currentOpenPanel() const { return _current.Get(); }

    // ---- operations ----
    // Ignored during a bullet-camera shot or a double kill; pauses the countdown and claims the time scale at 0
    // (owner "pause") until closed.
    void OpenPausePanel();
    void ClosePausePanel();
    // Claims the time scale at 0 (owner "mission failed") for as long as the level lasts, and shows the
    // mission-failed screen.
    void OpenLevelFailPanel();
    void OpenMissionCompletePanel();
    void OpenHelpDialogueBox(bool keepPreviousActive);
    // Help dialog dismissed: the first time on mission 1 level 1 the aim hint follows, otherwise play.
    void HideHelpDialogueBox();
    // Shown over the display for 2 s of game time.
    void OpenBossLevelObjective();
    // After 1.5 s of game time, shown over the display for 2 s.
    void OpenEnemiesIncomingAlert();
    void OpenNowReleaseToShootPanel();
    void CloseNowReleaseToShootPanel();

protected:
    // The back key (Escape on the desktop) pauses play and resumes from the pause panel; over a dialog, the
    // loading panel or a result screen it does nothing here.
    void Update() override;

private:
    LevelContext* Context() const;
    void Show(engine::GameObject& panel, bool shown);
    engine::Routine CloseAfter(engine::Ref<engine::GameObject> panel, float gameSeconds);
    engine::Routine DelayedIncomingAlert();

    std::vector<engine::Ref<engine::GameObject>> _history;
    engine::Ref<engine::GameObject> _current;
    bool _primaryObjectiveShown = false;
    engine::TimeScaleClaim _pauseClaim;
    engine::TimeScaleClaim _failClaim;  // goes with this object when the level is left
};

}  // namespace game
