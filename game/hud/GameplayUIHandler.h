#pragma once
// GameplayUIHandler: the front of the heads-up display. It holds the labels, buttons and indicator objects
// of the in-game screen (scene references set by the HUD builder, not owned) and offers one small operation
// per change other components make: ammunition, reload and pause buttons, the health group, damage and
// injury texts, objective and help texts, continue buttons, failure reasons and the currency labels. Each
// operation changes only what it names and skips references that are missing. At level start it opens the
// help box, the boss alert or the objective panel after 0.5 s of game time. The hit flash is shown for
// kHitFlashSeconds of game time after the latest hit, then hidden again. The texts of a hit (the damage number
// and the injury or kill text) stand at the enemy, where the bullet struck it, and go away kHitTextSeconds of
// real time after the latest hit (real time: a kill seen in slow motion must not keep its text for long).

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelContext;

class GameplayUIHandler final : public engine::Behaviour {
public:
    GameplayUIHandler() : Behaviour(engine::FrameHooks::None) {}

    static constexpr float kStartPanelDelay = 0.5f;   // s of game time
    static constexpr float kHitFlashSeconds = 0.25f;  // s of game time the hit flash stays after a hit
    static constexpr float kHitTextSeconds = 1.2f;    // s of real time the hit texts stay after a hit

    engine::Ref<engine::Text> globalLevelText;  // "LEVEL n" or "DEFEND "
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::GameObject> reloadBtn;
    engine::Ref<engine::Text> ammoCounter;
    engine::Ref<engine::Text> helpDialogueBox;  // label inside the help panel
    engine::Ref<engine::GameObject> healthGameobject;
    engine::Ref<engine::Image> HitEffectImage;
    engine::Ref<engine::Image> healthBarImage;
    engine::Ref<engine::Text> healthPercentageText;
    engine::Ref<engine::Text> hitBodyPartText;
    engine::Ref<engine::Text> injuryText;
    engine::Ref<engine::Text> damageEnemyText;
    engine::Ref<engine::GameObject> SingleContinue;
    engine::Ref<engine::GameObject> ContinueWithDoubleReward;
    engine::Ref<LevelContext> gameplayHandler;  // the level's context (its gameplay handler)
    engine::Ref<engine::Text> objectiveText;
    engine::Ref<engine::GameObject> PrisonerEscapedInfoOnFail;  // optional
    engine::Ref<engine::GameObject> NPCDiedInfoOnFail;          // optional
    engine::Ref<engine::GameObject> TimeUpInfoOnFail;           // optional
    engine::Ref<engine::GameObject> pauseBtn;
    engine::Ref<engine::Text> enemiesLeftText;  // optional; its parent (the chip) hides without an encounter
    // The camera hit points are seen through, and the element holding the hit texts that moves to them
    // (anchored at the bottom left of a full-screen layer); both optional.
    engine::Ref<engine::Camera> worldCamera;
    engine::Ref<engine::RectTransform> hitTextAnchor;

    // Hides the health group and starts the delayed start panel.
    void ActivateIngamePanel();
    void ActivateHealthObject();
    // Shows the hit flash and hides it kHitFlashSeconds later; a later hit restarts the wait.
    void ShowHitFlash();
    // "{0}/{1}".
    void UpdateAmmoCounter(int currentAmmo, int maxAmmo);
    // Shows or hides the reload button; never on global level 1.
    void ReloadBtnStatus(bool val);
    // The rifle's health: the bar's fill (0..1) and colour, and the percentage label.
    void ShowHealth(float fraction, engine::Color color, const std::string& text);
    // Reload button: asks the level for a reload of the current rifle.
    void ReloadWeapon();
    void ActivatePauseBtn(bool val);
    // Shows the pause button except on global levels 1 and 2.
    void PauseBtnStatus();
    // True: the single continue; false: the double-reward continue.
    void ActivateContinueBtn(bool showSingleContinue);
    void UpdateObjectiveText(const std::string& str);
    // Sets the injury (or kill) text and shows it for kHitTextSeconds.
    void UpdateInjuryText(const std::string& str);
    void UpdateBodyHitPartText(const std::string& str);
    // Sets the damage label and shows it for kHitTextSeconds, with the injury text, at `worldPoint` on screen
    // when given (and in front of the camera).
    void ActivateDamageEnemyText(const std::string& str, std::optional<engine::Vector3> worldPoint = std::nullopt);
    // The enemies the encounter has left (alive and still to come); negative hides the counter.
    void UpdateEnemiesLeft(int count);
    // Puts the text in the help label and opens the help panel.
    void ShowHelpDialogueBox(const std::string& str, bool keepPreviousActive);
    // Cash and gold balances as plain numbers.
    void UpdateCurrencyTexts();
    void ActivatePrisonerEscapedInfoOnFail();
    void ActivateNPCDiedInfoOnFail();
    // The reason of a level that ran out of time.
    void ActivateTimeUpInfoOnFail();

private:
    int GlobalLevel() const;
    engine::Routine DelayedStartPanel();
    engine::Routine HideHitFlashLater();
    engine::Routine HideHitTextsLater();
    void ShowHitTexts();

    engine::RoutineHandle _startPanelRoutine;
    engine::RoutineHandle _hitFlashRoutine;
    engine::RoutineHandle _hitTextRoutine;
    int _enemiesLeft = -2;  // last shown count (-2: never)
};

}  // namespace game
