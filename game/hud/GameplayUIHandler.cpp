/*
 * Applies single HUD changes on request, reading its scene references afresh at each use and
 * skipping null ones. It has no per-frame hook; whatever must happen later runs in one of three
 * routines, for the start panel, the hit flash and the hit texts. Each has a handle that is
 * stopped before a new run starts, so a repeated call restarts the wait instead of leaving an
 * older one to end it early. Routines are started only while this object is active in the
 * hierarchy. Panels and reloads are not handled here but requested from the level context.
 */
#include "game/hud/GameplayUIHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Format.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/context/LevelContext.h"
#include "game/context/SniperLevelConfig.h"
#include "game/state/EconomyService.h"

namespace game {

namespace {

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

// Returns 0 without a context. That matches neither level 1 nor level 2, so the button rules for
// those levels do not apply then.
int GameplayUIHandler::GlobalLevel() const {
    const LevelContext* context = gameplayHandler.Get();
    return context ? context->GlobalLevel() : 0;
}

void GameplayUIHandler::ActivateIngamePanel() {
    SetObjectActive(healthGameobject, false);
    _startPanelRoutine.Stop();
    if (gameObject().activeInHierarchy()) _startPanelRoutine = StartRoutine(DelayedStartPanel());
}

engine::Routine GameplayUIHandler::DelayedStartPanel() {
    co_await engine::WaitGameSeconds{kStartPanelDelay};
    // Context and layout are read after the wait, so the choice uses what is current then and no
    // reference is held across the suspension.
    LevelContext* context = gameplayHandler.Get();
    if (context == nullptr || !context->LevelConfig()) co_return;
    const SniperLevelConfig& config = *context->LevelConfig();
    // At most one panel opens. The help box wins, but only on global level 1; on level 2 with both
    // flags set, the objective or boss panel opens instead.
    if (config.shouldShowHelpDialogueBox && context->GlobalLevel() == 1) {
        ShowHelpDialogueBox(config.Objective, false);
    } else if (config.shouldShowObjective) {
        context->RequestPanel(config.isbossLevel ? PanelRequest::BossObjective : PanelRequest::Objective);
    }
}

void GameplayUIHandler::ActivateHealthObject() {
    if (engine::GameObject* health = healthGameobject.Get(); health && !health->activeSelf()) health->SetActive(true);
}

void GameplayUIHandler::ShowHitFlash() {
    engine::Image* flash = HitEffectImage.Get();
    if (flash == nullptr) return;
    // The image shows only if both component and object are on; the routine later switches off
    // just the object.
    flash->SetEnabled(true);
    flash->gameObject().SetActive(true);
    _hitFlashRoutine.Stop();
    if (gameObject().activeInHierarchy()) _hitFlashRoutine = StartRoutine(HideHitFlashLater());
}

engine::Routine GameplayUIHandler::HideHitFlashLater() {
    co_await engine::WaitGameSeconds{kHitFlashSeconds};
    // Fetched again because the image may have been destroyed during the wait.
    if (engine::Image* flash = HitEffectImage.Get()) flash->gameObject().SetActive(false);
}

void GameplayUIHandler::UpdateAmmoCounter(int currentAmmo, int maxAmmo) {
    SetLabel(ammoCounter, engine::Format("{0}/{1}", currentAmmo, maxAmmo));
}

void GameplayUIHandler::ReloadBtnStatus(bool val) {
    // The first level teaches shooting only; its reload button is never shown.
    if (GlobalLevel() == 1) return;
    SetObjectActive(reloadBtn, val);
}

void GameplayUIHandler::ShowHealth(float fraction, engine::Color color, const std::string& text) {
    if (engine::Image* bar = healthBarImage.Get()) {
        // Keeps the fill within the bar, so 1.2 gives a full one; the label text is taken as
        // passed.
        bar->SetFillAmount(engine::Mathf::Clamp01(fraction));
        bar->SetColor(color);
    }
    SetLabel(healthPercentageText, text);
}

void GameplayUIHandler::ReloadWeapon() {
    if (LevelContext* context = gameplayHandler.Get()) context->RequestReload();
}

void GameplayUIHandler::ActivatePauseBtn(bool val) {
    SetObjectActive(pauseBtn, val);
}

void GameplayUIHandler::PauseBtnStatus() {
    const int level = GlobalLevel();
    SetObjectActive(pauseBtn, level != 1 && level != 2);
}

void GameplayUIHandler::ActivateContinueBtn(bool showSingleContinue) {
    // The two buttons get opposite values, so exactly one is offered.
    SetObjectActive(SingleContinue, showSingleContinue);
    SetObjectActive(ContinueWithDoubleReward, !showSingleContinue);
}

void GameplayUIHandler::UpdateObjectiveText(const std::string& str) {
    SetLabel(objectiveText, str);
}

void GameplayUIHandler::UpdateInjuryText(const std::string& str) {
    SetLabel(injuryText, str);
    // An empty text hides the label at once rather than after the wait.
    if (engine::Text* label = injuryText.Get()) label->gameObject().SetActive(!str.empty());
    ShowHitTexts();
}

void GameplayUIHandler::UpdateBodyHitPartText(const std::string& str) {
    SetLabel(hitBodyPartText, str);
}

// The text is set and shown even when no position can be worked out; the anchor then stays where
// the last hit left it.
void GameplayUIHandler::ActivateDamageEnemyText(const std::string& str, std::optional<engine::Vector3> worldPoint) {
    if (engine::Text* label = damageEnemyText.Get()) {
        label->SetText(str);
        label->gameObject().SetActive(true);
    }
    engine::Camera* camera = worldCamera.Get();
    engine::RectTransform* anchor = hitTextAnchor.Get();
    if (worldPoint && camera != nullptr && anchor != nullptr) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(*worldPoint);
        const engine::Canvas* canvas = anchor->canvas();
        // Converts pixels to canvas units, with a floor against division by zero: at scale 1.5,
        // (1200, 600) becomes (800, 400).
        const float scale = canvas != nullptr ? std::max(canvas->scaleFactor(), 1e-4f) : 1.0f;
        // A point behind the camera still projects to some x and y, which would put the text in a
        // false place, and a non-finite value would spoil the anchor's position.
        if (screen.z > 0.0f && std::isfinite(screen.x) && std::isfinite(screen.y))
            anchor->SetAnchoredPosition(engine::Vector2{screen.x / scale, screen.y / scale});
    }
    ShowHitTexts();
}

// Both hit texts share this one wait, so either one prolongs the other: damage at 0 s and an
// injury at 0.5 s both vanish at 1.7 s.
void GameplayUIHandler::ShowHitTexts() {
    _hitTextRoutine.Stop();
    if (gameObject().activeInHierarchy()) _hitTextRoutine = StartRoutine(HideHitTextsLater());
}

engine::Routine GameplayUIHandler::HideHitTextsLater() {
    co_await engine::WaitRealSeconds{kHitTextSeconds};
    if (engine::Text* label = damageEnemyText.Get()) label->gameObject().SetActive(false);
    if (engine::Text* label = injuryText.Get()) label->gameObject().SetActive(false);
}

void GameplayUIHandler::UpdateEnemiesLeft(int count) {
    // Called every frame, so an unchanged count ends here. The initial -2 makes even a first -1
    // count as a change, which hides the chip.
    if (count == _enemiesLeft) return;
    _enemiesLeft = count;
    engine::Text* label = enemiesLeftText.Get();
    if (label == nullptr) return;
    label->SetText(count >= 0 ? engine::Format("{0}", count) : std::string());
    if (engine::Transform* chip = label->transform().parent()) chip->gameObject().SetActive(count >= 0);
}

void GameplayUIHandler::ShowHelpDialogueBox(const std::string& str, bool keepPreviousActive) {
    // The label is filled before the panel is requested, so the panel does not open on the
    // previous text.
    SetLabel(helpDialogueBox, str);
    if (LevelContext* context = gameplayHandler.Get())
        context->RequestPanel(keepPreviousActive ? PanelRequest::HelpDialogueOverlay : PanelRequest::HelpDialogue);
}

// Nothing here watches the balances, so this has to be called again after they change.
void GameplayUIHandler::UpdateCurrencyTexts() {
    SetLabel(cashText, engine::Format("{0}", EconomyService::Cash()));
    SetLabel(goldText, engine::Format("{0}", EconomyService::Gold()));
}

// This and the two reasons below are only ever switched on; no method of this class hides them
// again.
void GameplayUIHandler::ActivatePrisonerEscapedInfoOnFail() {
    SetObjectActive(PrisonerEscapedInfoOnFail, true);
}

void GameplayUIHandler::ActivateNPCDiedInfoOnFail() {
    SetObjectActive(NPCDiedInfoOnFail, true);
}

void GameplayUIHandler::ActivateTimeUpInfoOnFail() {
    SetObjectActive(TimeUpInfoOnFail, true);
}

}  // namespace game
