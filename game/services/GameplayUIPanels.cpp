/*
 * Requests from gameplay, the back key and focus loss end in OpenPanel, ClosePanel or GoBack,
 * which move _current and _history and switch objects through Show. Timed banners and alerts add a
 * routine that waits and then closes the panel. Stopping time is separate from showing panels:
 * pause, failure and the unzoom hint each hold their own time-scale claim, so releasing one leaves
 * the others in force. Ending() is the shared test that keeps pauses and delayed panels from
 * appearing over a result.
 */
#include "game/services/GameplayUIPanels.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPanels.h"
#include "game/context/LevelContext.h"

namespace game {

void GameplayUIPanels::Show(engine::GameObject& panel, bool shown) {
    // A panel already in the wanted state is left alone, so the log and the shown or hidden
    // notifications report real changes only.
    if (panel.activeSelf() == shown) return;
    panel.SetActive(shown);
    engine::Log::Info(std::string("GameplayUIPanels: ") + (shown ? "open " : "close ") + panel.name);
    if (shown) {
        engine::UiPanels::NotifyShown(panel);
    } else {
        engine::UiPanels::NotifyHidden(panel);
    }
}

void GameplayUIPanels::OpenPanel(const engine::Ref<engine::GameObject>& panelToOpen, bool keepPrevious) {
    engine::GameObject* panel = panelToOpen.Get();
    // The current panel asked for again: it only has to be on screen.
    if (panel != nullptr && panel == _current.Get()) {
        Show(*panel, true);
        return;
    }
    if (engine::GameObject* current = _current.Get()) {
        if (!keepPrevious) Show(*current, false);
        // The current panel is pushed even when keepPrevious leaves it visible, so closing the new
        // one makes it current again.
        _history.push_back(_current);
    }
    if (panel == nullptr) {
        engine::Log::Warning("GameplayUIPanels: the panel to open is missing");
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
    // Closing a panel that is not current only hides it; the history stays untouched, which lets a
    // late timer close its banner without disturbing what opened since.
    if (_current.Get() != panel) return;
    if (_history.empty()) {
        _current.Reset();
    } else {
        _current = _history.back();
        _history.pop_back();
    }
}

void GameplayUIPanels::GoBack() {
    if (engine::GameObject* current = _current.Get()) Show(*current, false);
    if (_history.empty()) {
        _current.Reset();
        return;
    }
    _current = _history.back();
    _history.pop_back();
    if (engine::GameObject* previous = _current.Get()) Show(*previous, true);
}

// The result can be null when neither reference is set, so callers check it before use.
LevelContext* GameplayUIPanels::Context() const {
    if (LevelContext* context = gameplayHandler.Get()) return context;
    return LevelContext::Instance.Get();
}

bool GameplayUIPanels::Ending() const {
    const LevelContext* context = Context();
    return _resultShown || (context != nullptr && (context->IsOver() || context->IsLeaving()));
}

engine::RoutineHandle GameplayUIPanels::StartIfActive(engine::Routine routine) {
    // An inactive object starts no routine and gets an empty handle back, so a panel opened then
    // has no timer to close it.
    if (!gameObject().activeInHierarchy()) return {};
    return StartRoutine(std::move(routine));
}

void GameplayUIPanels::OnEnable() {
    auto* device = engine::Engine::Current().GetSubsystem<engine::DeviceServices>();
    if (device == nullptr) return;
    _focusLost = device->focusChanged.SubscribeScoped([this](bool hasFocus) {
        if (!hasFocus) OpenPausePanel();
    });
}

void GameplayUIPanels::OnDisable() {
    _focusLost.Reset();
}

void GameplayUIPanels::Update() {
    if (!engine::Input::BackPressed()) return;
    engine::GameObject* current = _current.Get();
    if (current == nullptr) return;
    // The back key acts only on the pause panel and the play panels listed below; with help, the
    // unzoom hint or a result current, it does nothing.
    if (current == PausePanel.Get()) {
        ClosePausePanel();
        return;
    }
    // Play, with or without the first level's aiming hints or a banner over it.
    for (const engine::Ref<engine::GameObject>* playing :
         {&IngamePanel, &AimAndReleaseToShootPanel, &NowReleaseToShootPanel, &hitBodyPartPanel, &headshotObject,
          &doubleKillObject, &ExplosiveKillObject, &AlertIncomingEnemiesPanel, &AlertBossObjectivePanel}) {
        if (current == playing->Get()) {
            OpenPausePanel();
            return;
        }
    }
}

void GameplayUIPanels::OpenPausePanel() {
    LevelContext* context = Context();
    if (context && (context->doingCinematic || context->doingDoubleKill)) return;
    if (Ending() || (context && context->PlayerIsDead())) return;
    if (PausePanel && PausePanel.Get() == _current.Get()) return;
    // Pausing takes two steps, the context's own pause and the time-scale claim, and
    // ClosePausePanel has to undo both.
    if (context) context->SetPaused(true);
    _pauseClaim = engine::Time::owners().Claim("pause", 0.0f, this);
    OpenPanel(PausePanel, false);
}

void GameplayUIPanels::ClosePausePanel() {
    if (LevelContext* context = Context()) context->SetPaused(false);
    if (_pauseClaim.held()) _pauseClaim.Release();
    ClosePanel(PausePanel);
    // Closing pops the history without showing anything, so play is opened explicitly. Paused from
    // IngamePanel, the history is [IngamePanel]; the close makes it current but still hidden, and
    // this call then shows it without a push.
    OpenPanel(IngamePanel, false);
}

void GameplayUIPanels::OpenLevelFailPanel() {
    const LevelContext* context = Context();
    if (context != nullptr && context->IsLeaving()) return;
    _resultShown = true;
    // The pause claim would otherwise outlive its panel; from here _failClaim alone keeps time
    // stopped for the failure screen.
    if (_pauseClaim.held()) _pauseClaim.Release();
    _failClaim = engine::Time::owners().Claim("mission failed", 0.0f, this);
    OpenPanel(MissionFailedPanel, false);
}

void GameplayUIPanels::OpenMissionCompletePanel() {
    const LevelContext* context = Context();
    if (context != nullptr && context->IsLeaving()) return;
    _resultShown = true;
    if (_pauseClaim.held()) _pauseClaim.Release();
    OpenPanel(MissionCompletePanel, false);
}

void GameplayUIPanels::OpenMissionFailedPanel() {
    _resultShown = true;
    OpenPanel(MissionFailedPanel, false);
}

void GameplayUIPanels::OpenHelpDialogueBox(bool keepPreviousActive) {
    OpenPanel(HelpPanel, keepPreviousActive);
}

void GameplayUIPanels::HideHelpDialogueBox() {
    const LevelContext* context = Context();
    const bool firstLevel = context != nullptr && context->levelInPlay.IsFirstLevel();
    if (!firstLevel) {
        OpenPanel(IngamePanel, false);
        return;
    }
    if (!_primaryObjectiveShown) {
        _primaryObjectiveShown = true;
        OpenPanel(AimAndReleaseToShootPanel, false);
        return;
    }
    // The help panel is closed first because the alert opens with keepPrevious, which would leave
    // help on screen beneath it.
    ClosePanel(HelpPanel);
    OpenPanel(AlertIncomingEnemiesPanel, true);
    // A timer from an earlier alert would cut this one short: reopened after 1.5 s, it would close
    // 0.5 s later instead of after the full 2 s.
    _helpAlertRoutine.Stop();
    if (AlertIncomingEnemiesPanel)
        _helpAlertRoutine = StartIfActive(CloseAfter(AlertIncomingEnemiesPanel, kAlertSeconds));
}

void GameplayUIPanels::OpenNowReleaseToShootPanel() {
    OpenPanel(NowReleaseToShootPanel, true);
}

void GameplayUIPanels::CloseNowReleaseToShootPanel() {
    ClosePanel(NowReleaseToShootPanel);
}

void GameplayUIPanels::OpenReleaseFor2SecondToUnZoom() {
    StartIfActive(DelayedUnZoomHint());
}

void GameplayUIPanels::CloseReleaseFor2SecondToUnZoom() {
    if (_hintClaim.held()) _hintClaim.Release();
    ClosePanel(ReleaseFor2SecondToUnZoomPanel);
}

void GameplayUIPanels::ShowBodyPartHit(const std::string& str) {
    LevelContext* context = Context();
    if (context != nullptr && context->GlobalLevel() == 1) return;
    engine::Ref<engine::GameObject> banner;
    if (context != nullptr && context->doingDoubleKill) {
        // The flag is used up here, so one double kill gives one banner whatever `str` says;
        // clearing it also lifts the refusal in OpenPausePanel.
        context->doingDoubleKill = false;
        banner = doubleKillObject;
    } else if (str == "Explosion") {
        banner = ExplosiveKillObject;
    } else if (str == "Head") {
        banner = headshotObject;
    } else {
        const engine::GameObject* doubleKill = doubleKillObject.Get();
        // A plain body-part hit does not replace a double-kill banner still on screen, though a
        // headshot or explosion does.
        if (doubleKill != nullptr && doubleKill->activeSelf()) return;
        if (engine::Text* label = hitBodyPartText.Get()) label->SetText(str);
        banner = hitBodyPartPanel;
    }
    // Closing the other banners first keeps one on screen and stops the history growing. With play
    // under a body-part banner the history is [IngamePanel]; a headshot pops that, then pushes it
    // again, so it still holds one entry.
    for (const engine::Ref<engine::GameObject>* other :
         {&hitBodyPartPanel, &headshotObject, &doubleKillObject, &ExplosiveKillObject})
        if (other->Get() != banner.Get()) ClosePanel(*other);
    OpenPanel(banner, true);
    _hitBannerRoutine.Stop();
    if (banner) _hitBannerRoutine = StartIfActive(CloseAfter(banner, kHitBannerSeconds));
}

void GameplayUIPanels::OpenEnemiesIncomingAlert() {
    StartIfActive(DelayedIncomingAlert());
}

void GameplayUIPanels::OpenBossLevelObjective() {
    OpenPanel(AlertBossObjectivePanel, true);
    if (AlertBossObjectivePanel) StartIfActive(CloseAfter(AlertBossObjectivePanel, kAlertSeconds));
}

// The reference is taken by value so that it lives in the coroutine across the wait; ClosePanel
// resolves it afterwards and ignores a panel that has gone.
engine::Routine GameplayUIPanels::CloseAfter(engine::Ref<engine::GameObject> panel, float gameSeconds) {
    co_await engine::WaitGameSeconds{gameSeconds};
    ClosePanel(panel);
}

engine::Routine GameplayUIPanels::DelayedIncomingAlert() {
    co_await engine::WaitGameSeconds{kAlertDelay};
    // Checked after the wait, since the level may have ended during those 1.5 s.
    if (Ending()) co_return;
    OpenPanel(AlertIncomingEnemiesPanel, true);
    if (AlertIncomingEnemiesPanel) StartIfActive(CloseAfter(AlertIncomingEnemiesPanel, kAlertSeconds));
}

engine::Routine GameplayUIPanels::DelayedUnZoomHint() {
    co_await engine::WaitGameSeconds{kHintDelay};
    // A level that has ended (or is being left) keeps its result screen and its clock.
    if (Ending()) co_return;
    // The claim comes after the wait because the wait counts game time, which a scale of 0 would
    // hold still.
    _hintClaim = engine::Time::owners().Claim("unzoom hint", 0.0f, this);
    OpenPanel(ReleaseFor2SecondToUnZoomPanel, false);
}

}  // namespace game
