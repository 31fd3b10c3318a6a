/*
 * Settles a level's outcome with flags: completion and failure shut each other out, and leaving
 * shuts out both. Each method sets its flag before raising events, so a listener that calls back
 * in finds the outcome taken.
 */
#include "game/context/LevelContext.h"

namespace game {

void LevelContext::Awake() {
    Instance = this;
}

bool LevelContext::CompleteLevel() {
    if (_isLevelCompleted || _isLevelFailed || _playerIsDead || _left) return false;
    _isLevelCompleted = true;
    levelCompleting.Invoke();
    outcomeDecided.Invoke(LevelOutcome{true, "complete", levelInPlay.globalLevel, levelInPlay.defend, enemyShotsFired});
    return true;
}

bool LevelContext::FailLevel(std::string_view reason) {
    if (IsWon() || _isLevelFailed || _left) return false;
    _isLevelFailed = true;
    outcomeDecided.Invoke(
        LevelOutcome{false, std::string(reason), levelInPlay.globalLevel, levelInPlay.defend, enemyShotsFired});
    return true;
}

bool LevelContext::SetPlayerIsDead() {
    // The flag follows the outcome: a level already won, failed or left keeps the player it had.
    if (IsWon() || _isLevelFailed || _left) return false;
    // Set before FailLevel announces the outcome, so listeners already see the player as dead.
    _playerIsDead = true;
    return FailLevel("player dead");
}

bool LevelContext::Leave() {
    if (_left) return false;
    _left = true;
    return true;
}

}  // namespace game
