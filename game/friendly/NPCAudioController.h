#pragma once
// NPCAudioController: the captive's voice, through the level's sound feedback (LevelContext::PlaySound). The
// help call repeats every helpMeRepeatDelay s of game time (at once first with playHelpMeImmediately) on a loop
// of this controller's own, which a second start does not restart; stopping it forever keeps it silent for the
// rest of the level. The loop also stops when the controller is disabled. The scream plays once.
//
// Until the audio service can place a sound at a point and repeat it on a key, the calls are plain sound events:
// the captive's own override clips wait for it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/context/AudioEventType.h"

namespace game {

class LevelContext;

class NPCAudioController final : public engine::Behaviour {
public:
    NPCAudioController() : Behaviour(engine::FrameHooks::None) {}

    float helpMeRepeatDelay = 4.0f;  // s of game time
    bool playHelpMeImmediately = true;
    engine::Ref<LevelContext> gameplayHandler;  // LevelContext::Instance when unset

    void OnScreem();
    void OnNPCDeath();
    void StartHelpMeLoop();
    void StopHelpMeLoop();
    void StopHelpMeForever();
    bool IsHelpMeLooping() const { return _helpLoop.IsRunning(); }

protected:
    void OnDisable() override;

private:
    void Play(AudioEventType sound);
    engine::Routine HelpMeLoop();

    engine::RoutineHandle _helpLoop;
    bool _helpMeBlocked = false;
    bool _screamed = false;
};

}  // namespace game
