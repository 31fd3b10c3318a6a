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
        LevelOutcome{true, "complete", levelInPlay.globalLevel, levelInPlay.defend});
    return true;
}

bool LevelContext::FailLevel(std::string_view reason) {
    if (IsWon() || _isLevelFailed) return false;
    _isLevelFailed = true;
    outcomeDecided.Invoke(LevelOutcome{false, std::string(reason), levelInPlay.globalLevel, levelInPlay.defend});
    return true;
}

bool LevelContext::SetPlayerIsDead() {
    if (IsWon()) return false;
    _playerIsDead = true;
    return FailLevel("player dead");
}

}  // namespace game
