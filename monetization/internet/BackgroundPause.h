#pragma once
// Freezing game time and muting audio while a package panel covers the game, without taking either from
// their owners: game time stops through a suspension hold of the Engine's clock, which never writes the time
// scale (a paused level stays paused, slow motion stays slow when the panel goes); audio is resumed only if
// this pause muted it.

#include "engine/core/TimeScaleOwners.h"

namespace monetization {

class BackgroundPause {
public:
    BackgroundPause() = default;
    BackgroundPause(const BackgroundPause&) = delete;
    BackgroundPause& operator=(const BackgroundPause&) = delete;
    ~BackgroundPause() { Release(); }

    // `holder` names the hold in the clock's list of time owners.
    void Hold(bool freezeTime, bool muteAudio, const char* holder = "no-internet panel");
    void Release();
    bool held() const { return _held; }

private:
    bool _held = false;
    engine::SuspensionHold _time;
    bool _muted = false;
};

}  // namespace monetization
