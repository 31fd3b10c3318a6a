/*
 * Sends the captive's sounds to the level context, dropping them when there is none. The help call
 * runs as one routine whose handle shows whether it is active, while two flags that no method here
 * resets limit the scream to once and block the loop for good.
 */
#include "game/friendly/NPCAudioController.h"

#include "game/context/LevelContext.h"

namespace game {

void NPCAudioController::Play(AudioEventType sound) {
    LevelContext* context = gameplayHandler ? gameplayHandler.Get() : LevelContext::Instance.Get();
    if (context != nullptr) context->PlaySound(sound);
}

void NPCAudioController::OnScreem() {
    if (_screamed) return;
    _screamed = true;
    Play(AudioEventType::Scream);
}

void NPCAudioController::OnNPCDeath() {
    Play(AudioEventType::NPCDeath);
}

void NPCAudioController::StartHelpMeLoop() {
    if (_helpMeBlocked || _helpLoop.IsRunning() || !isActiveAndEnabled()) return;
    _helpLoop = StartRoutine(HelpMeLoop());
}

engine::Routine NPCAudioController::HelpMeLoop() {
    if (!playHelpMeImmediately) co_await engine::WaitGameSeconds{helpMeRepeatDelay};
    while (true) {
        Play(AudioEventType::HelpMe);
        // A delay of 0 or less would leave no pause between calls, so 1 s is used instead.
        co_await engine::WaitGameSeconds{helpMeRepeatDelay > 0.0f ? helpMeRepeatDelay : 1.0f};
    }
}

void NPCAudioController::StopHelpMeLoop() {
    if (_helpLoop.IsRunning()) StopRoutine(_helpLoop);
    _helpLoop = {};
}

void NPCAudioController::StopHelpMeForever() {
    // Blocked before stopping, so any later StartHelpMeLoop returns at once.
    _helpMeBlocked = true;
    StopHelpMeLoop();
}

void NPCAudioController::OnDisable() {
    StopHelpMeLoop();
}

}  // namespace game
