#pragma once
// AudioEventPlayer: a panel or banner that sounds when it appears (level complete, reward, headshot...). Plays
// its event through the audio service when enabled (`playOnEnable`) and on its first frame (`playOnStart`);
// with both set its first showing plays twice.

#include "engine/core/Behaviour.h"
#include "game/context/AudioEventType.h"

namespace game {

class AudioEventPlayer final : public engine::Behaviour {
public:
    AudioEventPlayer() : Behaviour(engine::FrameHooks::None) {}

    AudioEventType eventType = AudioEventType::None;
    bool playOnEnable = false;
    bool playOnStart = false;

    void Play();

protected:
    void OnEnable() override {
        if (playOnEnable) Play();
    }
    void Start() override {
        if (playOnStart) Play();
    }
};

}  // namespace game
