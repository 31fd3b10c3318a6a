#include "game/hud/GameplayLevelsTimer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Format.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/hud/GameplayUIHandler.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/services/GameAudioService.h"
#include "game/services/GameplayUIPanels.h"

namespace game {

void GameplayLevelsTimer::Awake() {
    Instance = this;
    _levelFailed = _stopTimer = _starttimer = _isgamePaused = false;
    _lastShownSecond = -1;
    _audioService = GameAudioService::Instance;
    ShowTimer(false);
    if (engine::Text* text = timerText.Get()) {
        text->SetColor(normalTimerColor);
        text->SetText("");
    }
}

void GameplayLevelsTimer::ShowTimer(bool shown) {
    if (engine::GameObject* object = timerTextObject.Get()) object->SetActive(shown);
}

void GameplayLevelsTimer::StartTimer() {
    _lastInteractionTime = engine::Time::time();
    _levelFailed = false;
    _stopTimer = false;
    _starttimer = true;
    _lastShownSecond = -1;
    ShowTimer(true);
    if (engine::Text* text = timerText.Get()) text->SetColor(normalTimerColor);
    Draw(false);
}

void GameplayLevelsTimer::StopTimer() {
    _stopTimer = true;
    ShowTimer(false);
}

void GameplayLevelsTimer::ResetTimer() {
    _starttimer = false;
    _stopTimer = false;
    _levelFailed = false;
    _lastShownSecond = -1;
    ShowTimer(false);
}

void GameplayLevelsTimer::Update() {
    if (_isgamePaused || !_starttimer || _levelFailed || _stopTimer) return;
    const GameplayHandler* handler = gameplayHandler.Get();
    const GameplayLevelHandler* level = handler ? handler->gameplayLevelsHandler.Get() : nullptr;
    // Once the level is won, or the first bullet-camera shot starts, the countdown is over for this level.
    if ((level && level->IsWon()) || (handler && handler->doingCinematic)) {
        StopTimer();
        return;
    }
    Draw(true);
    if (engine::Time::time() - _lastInteractionTime >= timeToFailLevel) Fail();
}

void GameplayLevelsTimer::Draw(bool allowTick) {
    const float elapsed = _levelFailed ? timeToFailLevel : engine::Time::time() - _lastInteractionTime;
    const float remaining = std::max(timeToFailLevel - elapsed, 0.0f);
    const int shown = engine::Mathf::CeilToInt(remaining);
    if (engine::Text* text = timerText.Get()) {
        text->SetText(timerPrefix + engine::Format("{0:D2}:{1:D2}", shown / 60, shown % 60) + timerSuffix);
        const bool warning = shown > 0 && shown <= warningStartsAtSeconds;
        text->SetColor(warning ? warningTimerColor : normalTimerColor);
    }
    if (allowTick && playTickSound && _audioService && shown > 0 && shown <= tickStartsAtSeconds &&
        shown != _lastShownSecond) {
        _audioService->PlayEvent(AudioEventType::TimerTick);
    }
    _lastShownSecond = shown;
}

void GameplayLevelsTimer::Fail() {
    if (_levelFailed) return;
    GameplayHandler* handler = gameplayHandler.Get();
    GameplayLevelHandler* level = handler ? handler->gameplayLevelsHandler.Get() : nullptr;
    // Another ending came first (a win, or an earlier failure that opened its own panel): just stop.
    if (level && !level->FailLevel("time up")) {
        _stopTimer = true;
        return;
    }
    _levelFailed = true;
    Draw(false);
    if (handler && handler->gameplayUIHandler) handler->gameplayUIHandler->ActivateTimeUpInfoOnFail();
    if (handler && handler->gameplayUIPanels) handler->gameplayUIPanels->OpenLevelFailPanel();
}

}  // namespace game
