#pragma once
// A fresh Engine per test, whose memory-only preference store (`store`) the game's state reads and writes,
// with stderr quiet and the log captured.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace game::testing {

class StateFixture : public ::testing::Test {
protected:
    StateFixture() { engine::Log::SetStderrEnabled(false); }
    ~StateFixture() override { engine::Log::SetStderrEnabled(true); }

    engine::Engine engine;
    engine::PreferenceStore& store = *engine::PlayerPrefs::Current();
    engine::LogCapture log;
};

}  // namespace game::testing
