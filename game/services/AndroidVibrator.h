#pragma once
// AndroidVibrator: the phone's vibrator service as the game reaches it on Android, modelled here over the
// engine's device services (which journal every request). It answers the SDK level and whether a vibrator
// exists, and offers the two generations of the vibrator API: the effect requests of SDK 26 and later (a
// one-shot pulse, a waveform), which fail below 26, and the plain timed and pattern calls of every level.
// Tests and the runner give a VibrationController one to play an Android phone; without one the controller
// uses the generic device vibration.

#include <span>

namespace game {

class AndroidVibrator {
public:
    static constexpr int kEffectsSdkLevel = 26;

    int sdkLevel = 33;
    bool hasVibrator = true;

    // Effect requests: false (nothing vibrates) below kEffectsSdkLevel.
    bool VibrateOneShot(int milliseconds);
    bool VibrateWaveform(std::span<const int> pattern, int repeat);
    // The plain calls of every level.
    void Vibrate(int milliseconds);
    void Vibrate(std::span<const int> pattern, int repeat);
    void Cancel();
};

}  // namespace game
