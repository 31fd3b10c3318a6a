/*
 * Measures a countdown from a stored start time instead of summing frame times. StartTimer stores
 * the time and picks the limit, Update redraws and tests the deadline, and Fail asks the level
 * context whether this failure counts before it opens a panel. The flags decide whether Update
 * does anything: it needs _starttimer set and the other three clear.
 */
#include "game/hud/GameplayLevelsTimer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Format.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/context/LevelContext.h"
#include "game/context/SniperLevelConfig.h"
#include "game/services/audio/GameAudioService.h"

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
    // The layout sets the deadline; a layout without one keeps the countdown hidden for the whole level.
    const LevelContext* context = gameplayHandler ? gameplayHandler.Get() : LevelContext::Instance.Get();
    // Without a context or a layout, the value already in timeToFailLevel stands.
    if (context != nullptr && context->LevelConfig()) {
        if (context->LevelConfig()->countdownSeconds <= 0.0f) {
            StopTimer();
            return;
        }
        timeToFailLevel = context->LevelConfig()->countdownSeconds;
    }
    _lastInteractionTime = engine::Time::time();
    _levelFailed = false;
    _stopTimer = false;
    _starttimer = true;
    _lastShownSecond = -1;
    ShowTimer(true);
    if (engine::Text* text = timerText.Get()) text->SetColor(normalTimerColor);
    // Shows the full time at once without a tick. It also records that second, so a 10 s countdown
    // first ticks at 9.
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
    const LevelContext* context = gameplayHandler.Get();
    // Once the level is won, or the first bullet-camera shot starts, the countdown is over for this level.
    if (context && (context->IsWon() || context->doingCinematic)) {
        StopTimer();
        return;
    }
    Draw(true);
    if (engine::Time::time() - _lastInteractionTime >= timeToFailLevel) Fail();
}

void GameplayLevelsTimer::Draw(bool allowTick) {
    // After a failure the elapsed time is pinned to the limit, so the label reads zero whatever
    // the clock says.
    const float elapsed = _levelFailed ? timeToFailLevel : engine::Time::time() - _lastInteractionTime;
    const float remaining = std::max(timeToFailLevel - elapsed, 0.0f);
    // Rounding up keeps 00:00 for the deadline itself: 64.3 s left shows as 01:05, and 0.2 s as
    // 00:01.
    const int shown = engine::Mathf::CeilToInt(remaining);
    if (engine::Text* text = timerText.Get()) {
        text->SetText(timerPrefix + engine::Format("{0:D2}:{1:D2}", shown / 60, shown % 60) + timerSuffix);
        // Zero is outside the warning range, so the label returns to its normal colour there.
        const bool warning = shown > 0 && shown <= warningStartsAtSeconds;
        text->SetColor(warning ? warningTimerColor : normalTimerColor);
    }
    // Draw runs every frame, so comparing with the last shown second limits the sound to one tick
    // per second.
    if (allowTick && playTickSound && _audioService && shown > 0 && shown <= tickStartsAtSeconds &&
        shown != _lastShownSecond) {
        _audioService->PlayEvent(AudioEventType::TimerTick);
    }
    _lastShownSecond = shown;
}

void GameplayLevelsTimer::Fail() {
    if (_levelFailed) return;
    LevelContext* context = gameplayHandler.Get();
    // Another ending came first (a win, or an earlier failure that opened its own panel): just stop.
    if (context && !context->FailLevel("time up")) {
        _stopTimer = true;
        return;
    }
    // Must be set before Draw, which reads it to pin the label at zero. Update also stops on it,
    // so the panel is requested once, and the timer ends even without a context.
    _levelFailed = true;
    Draw(false);
    if (context) {
        context->ReportFailReason(FailReason::TimeUp);
        context->RequestPanel(PanelRequest::LevelFail);
    }
}

}  // namespace game
