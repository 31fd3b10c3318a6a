#pragma once
// GameplayLevelsTimer: the level's countdown. It is idle (hidden) until the player dismisses the objective
// (StartTimer); then the player has timeToFailLevel seconds of game time to finish. The label reads "mm:ss",
// turns to the warning colour over the last seconds and ticks once a second; at zero the level fails once
// (through the level handler's outcome authority), with the time-up reason and the fail panel; a hostage level
// shows its hostage-died reason itself, when its hostage dies. It stops for
// good when the level is completed, the encounter reports itself complete, or a bullet-camera shot starts.
// Game time drives it, so pausing (time scale 0) freezes it and slow motion slows it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameAudioService;
class LevelContext;

class GameplayLevelsTimer final : public engine::Behaviour {
public:
    GameplayLevelsTimer() : Behaviour(engine::FrameHooks::Update) {}

    static inline engine::Ref<GameplayLevelsTimer> Instance;

    float timeToFailLevel = 35.0f;  // s of game time; the layout's countdownSeconds replaces it at StartTimer
    engine::Ref<LevelContext> gameplayHandler;  // the level's context (its gameplay handler)
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> timerTextObject;
    std::string timerPrefix;
    std::string timerSuffix;
    bool playTickSound = true;
    int tickStartsAtSeconds = 10;
    engine::Color normalTimerColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color warningTimerColor{1.0f, 0.0f, 0.0f, 1.0f};
    int warningStartsAtSeconds = 10;

    // Starts the countdown now (called when the objective panel is dismissed), for the layout's countdownSeconds;
    // a layout with none (0) stops the countdown instead, hidden, so it never fails the level.
    void StartTimer();
    void SetTimerPaused() { _isgamePaused = true; }
    void SetTimerUnPaused() { _isgamePaused = false; }
    // Stops and hides.
    void StopTimer();
    // Back to the idle, hidden state.
    void ResetTimer();

    bool IsRunning() const { return _starttimer && !_stopTimer && !_levelFailed; }
    bool LevelFailed() const { return _levelFailed; }
    bool Stopped() const { return _stopTimer; }
    float lastInteractionTime() const { return _lastInteractionTime; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Draw(bool allowTick);
    void Fail();
    void ShowTimer(bool shown);

    engine::Ref<GameAudioService> _audioService;
    float _lastInteractionTime = 0.0f;
    bool _levelFailed = false;
    bool _stopTimer = false;
    bool _starttimer = false;
    bool _isgamePaused = false;
    int _lastShownSecond = -1;
};

}  // namespace game
