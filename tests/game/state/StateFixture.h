#pragma once
// A memory-only preference store made current for one test, with stderr quiet and the log captured.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/state/GlobalConstant.h"

namespace game::testing {

class StateFixture : public ::testing::Test {
protected:
    StateFixture() {
        engine::Log::SetStderrEnabled(false);
        engine::PlayerPrefs::SetCurrent(&store);
        GlobalConstant::ResetToDefaults();
    }
    ~StateFixture() override {
        engine::PlayerPrefs::SetCurrent(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    engine::PreferenceStore store{engine::PreferenceStoreDef{}};
    engine::LogCapture log;
};

}  // namespace game::testing
