#include "game/services/GameplayUIPanels.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/UiPanels.h"
#include "game/context/LevelContext.h"

namespace game {

namespace {
constexpr float kAlertDelay = 1.5f;     // s of game time before the incoming-enemies alert
constexpr float kAlertDuration = 2.0f;  // s of game time the alerts stay up
}  // namespace

void GameplayUIPanels::Show(engine::GameObject& panel, bool shown) {
    if (panel.activeSelf() == shown) return;
    panel.SetActive(shown);
    engine::Log::Info(std::string("GameplayUIPanels (stand-in): ") + (shown ? "open " : "close ") + panel.name);
    if (shown) {
        engine::UiPanels::NotifyShown(panel);
    } else {
        engine::UiPanels::NotifyHidden(panel);
    }
}

void GameplayUIPanels::OpenPanel(const engine::Ref<engine::GameObject>& panelToOpen, bool keepPrevious) {
    if (engine::GameObject* current = _current.Get()) {
        if (!keepPrevious) Show(*current, false);
        _history.push_back(_current);
    }
    engine::GameObject* panel = panelToOpen.Get();
    if (panel == nullptr) {
        engine::Log::Warning("GameplayUIPanels (stand-in): the panel to open is missing");
        _current.Reset();
        return;
    }
    Show(*panel, true);
    _current = panelToOpen;
}

void GameplayUIPanels::ClosePanel(const engine::Ref<engine::GameObject>& panelToClose) {
    engine::GameObject* panel = panelToClose.Get();
    if (panel == nullptr) return;
    Show(*panel, false);
    if (_current.Get() != panel) return;
    if (_history.empty()) {
        _current.Reset();
    } else {
        _current = _history.back();
        _history.pop_back();
    }
}

LevelContext* GameplayUIPanels::Context() const {
    if (LevelContext* context = gameplayHandler.Get()) return context;
    return LevelContext::Instance.Get();
}

void GameplayUIPanels::Update() {
    if (!engine::Input::BackPressed()) return;
    engine::GameObject* current = _current.Get();
    if (current == nullptr) return;
    if (current == PausePanel.Get()) {
        ClosePausePanel();
        return;
    }
    // Play, with or without the first level's aiming hints.
    for (const engine::Ref<engine::GameObject>* playing :
         {&IngamePanel, &AimAndReleaseToShootPanel, &NowReleaseToShootPanel, &ReleaseFor2SecondToUnZoomPanel}) {
        if (current == playing->Get()) {
            OpenPausePanel();
            return;
        }
    }
}

void GameplayUIPanels::OpenPausePanel() {
    LevelContext* context = Context();
    if (context && (context->doingCinematic || context->doingDoubleKill)) return;
    if (context) context->SetPaused(true);
    _pauseClaim = engine::Time::owners().Claim("pause", 0.0f, this);
    OpenPanel(PausePanel, false);
}

void GameplayUIPanels::ClosePausePanel() {
    if (LevelContext* context = Context()) context->SetPaused(false);
    if (_pauseClaim.held()) _pauseClaim.Release();
    ClosePanel(PausePanel);
    OpenPanel(IngamePanel, false);
}

void GameplayUIPanels::OpenLevelFailPanel() {
    _failClaim = engine::Time::owners().Claim("mission failed", 0.0f, this);
    OpenPanel(MissionFailedPanel, false);
}

void GameplayUIPanels::OpenMissionCompletePanel() {
    OpenPanel(MissionCompletePanel, false);
}

void GameplayUIPanels::OpenHelpDialogueBox(bool keepPreviousActive) {
    OpenPanel(HelpPanel, keepPreviousActive);
}

void GameplayUIPanels::HideHelpDialogueBox() {
    const LevelContext* context = Context();
    const bool firstLevel = context != nullptr && context->levelInPlay.IsFirstLevel();
    if (firstLevel && !_primaryObjectiveShown) {
        _primaryObjectiveShown = true;
        OpenPanel(AimAndReleaseToShootPanel, false);
        return;
    }
    ClosePanel(HelpPanel);
    OpenPanel(IngamePanel, false);
}

void GameplayUIPanels::OpenBossLevelObjective() {
    OpenPanel(AlertBossObjectivePanel, true);
    if (AlertBossObjectivePanel && gameObject().activeInHierarchy())
        StartRoutine(CloseAfter(AlertBossObjectivePanel, kAlertDuration));
}

void GameplayUIPanels::OpenEnemiesIncomingAlert() {
    if (gameObject().activeInHierarchy()) StartRoutine(DelayedIncomingAlert());
}

void GameplayUIPanels::OpenNowReleaseToShootPanel() {
    OpenPanel(NowReleaseToShootPanel, true);
}

void GameplayUIPanels::CloseNowReleaseToShootPanel() {
    ClosePanel(NowReleaseToShootPanel);
}

engine::Routine GameplayUIPanels::CloseAfter(engine::Ref<engine::GameObject> panel, float gameSeconds) {
    co_await engine::WaitGameSeconds{gameSeconds};
    ClosePanel(panel);
}

engine::Routine GameplayUIPanels::DelayedIncomingAlert() {
    co_await engine::WaitGameSeconds{kAlertDelay};
    OpenPanel(AlertIncomingEnemiesPanel, true);
    if (AlertIncomingEnemiesPanel) StartRoutine(CloseAfter(AlertIncomingEnemiesPanel, kAlertDuration));
}

}  // namespace game
