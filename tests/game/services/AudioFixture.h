#pragma once
// A fresh Engine (memory store, null audio backend on the virtual clock) with the game's audio service built
// from the test tones (AudioTestKit.h).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/services/AudioTestKit.h"
#include "game/services/audio/GameAudioService.h"

namespace game::testing {

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        engine::Log::SetStderrEnabled(false);
        InstallTestAudio(engine);
    }
    ~AudioFixture() override { engine::Log::SetStderrEnabled(true); }

    GameAudioService& Build() {
        audio = &content::EnsureAudioService(clips);
        return *audio;
    }
    // Steps frames of real time (1/60 s each) covering `seconds`.
    void StepReal(double seconds) { engine.Step(static_cast<int>(std::lround(seconds * 60.0))); }
    std::size_t Starts(std::string_view clip) { return ClipStarts(engine, clip); }

    engine::LogCapture log;
    engine::Engine engine;
    content::AudioServiceClips clips = TestAudioClips();
    GameAudioService* audio = nullptr;
};

}  // namespace game::testing
