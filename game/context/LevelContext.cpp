#include "game/context/LevelContext.h"

namespace game {

void LevelContext::Awake() {
    Instance = this;
}

bool LevelContext::CompleteLevel() {
    if (_isLevelCompleted || _isLevelFailed || _playerIsDead) return false;
    _isLevelCompleted = true;
    levelCompleting.Invoke();
    outcomeDecided.Invoke(
        LevelOutcome{true, "complete", levelInPlay.globalLevel, levelInPlay.defend, enemyShotsFired});
    return true;
}

bool LevelContext::FailLevel(std::string_view reason) {
    if (IsWon() || _isLevelFailed) return false;
    _isLevelFailed = true;
    outcomeDecided.Invoke(LevelOutcome{false, std::string(reason), levelInPlay.globalLevel, levelInPlay.defend, enemyShotsFired});
    return true;
}

bool LevelContext::SetPlayerIsDead() {
    // The flag follows the outcome: a level already won or already failed keeps the player it had.
    if (IsWon() || _isLevelFailed) return false;
    _playerIsDead = true;
    return FailLevel("player dead");
}

}  // namespace game
