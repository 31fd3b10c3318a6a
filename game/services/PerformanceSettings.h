#pragma once
// PerformanceSettings: picks the graphics quality level and the target frame rate from the device's memory on
// its first frame (the profile table below) and sets both on the engine, and frees unused assets when the system
// reports low memory. Lives in the first scene; Instance is the last one created and CurrentProfile is its profile. The
// settings screen takes the profile's level as its default when the player never chose one.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

struct PerformanceData {
    int QualityIndex = 1;
    int TargetFrameRate = 30;
};

class PerformanceSettings final : public engine::Behaviour {
public:
    PerformanceSettings() : Behaviour(engine::FrameHooks::None) {}

    static inline engine::Ref<PerformanceSettings> Instance;
    // The instance's profile, set on its first frame; none before (or without an instance).
    static std::optional<PerformanceData> CurrentProfile();

    bool isLowLevelDevice = false;

    // The profile for `memoryMegabytes` of device memory (unknown, 0 or less: the smallest).
    static PerformanceData ProfileFor(int memoryMegabytes);
    // Low-memory notices handled so far (the device services raise them).
    int lowMemoryNotices() const { return _lowMemoryNotices; }

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLowMemory();

    std::optional<PerformanceData> _profile;
    engine::SubscriptionToken _lowMemory;
    int _lowMemoryNotices = 0;
};

}  // namespace game
