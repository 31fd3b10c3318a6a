#pragma once
// Freezing game time and muting audio while a package panel covers the game, without taking either from
// their owners: time is frozen only while the scale is the one the pause set, and comes back to what it
// was (a paused level stays paused, slow motion stays slow); audio is resumed only if this pause muted it.

namespace monetization {

class BackgroundPause {
public:
    BackgroundPause() = default;
    BackgroundPause(const BackgroundPause&) = delete;
    BackgroundPause& operator=(const BackgroundPause&) = delete;
    ~BackgroundPause() { Release(); }

    void Hold(bool freezeTime, bool muteAudio);
    void Release();
    bool held() const { return _held; }

private:
    bool _held = false;
    bool _froze = false;
    float _savedScale = 1.0f;
    bool _muted = false;
};

}  // namespace monetization
