/*
 * Turns the reported memory size into a quality level and frame rate once, in Start(), and listens
 * for low-memory notices while enabled. The chosen profile stays in the instance, where
 * CurrentProfile() reads it through Instance.
 */
#include "game/services/PerformanceSettings.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceServices.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"

namespace game {

namespace {
// Looked up at each use and null without a current Engine or its device services, so callers test
// the result.
engine::DeviceServices* Device() {
    engine::Engine* current = engine::Engine::TryCurrent();
    return current != nullptr ? current->GetSubsystem<engine::DeviceServices>() : nullptr;
}
}  // namespace

std::optional<PerformanceData> PerformanceSettings::CurrentProfile() {
    PerformanceSettings* instance = Instance.Get();
    return instance != nullptr ? instance->_profile : std::nullopt;
}

// Upper bounds are inclusive: 3072 MB gives level 2 at 30 fps, 3073 MB gives level 2 at 60.
PerformanceData PerformanceSettings::ProfileFor(int memoryMegabytes) {
    if (memoryMegabytes <= 1024) return {0, 30};
    if (memoryMegabytes <= 2048) return {1, 30};
    if (memoryMegabytes <= 3072) return {2, 30};
    if (memoryMegabytes <= 4096) return {2, 60};
    return {3, 60};  // 4097 to 6144 and above share it
}

void PerformanceSettings::Start() {
    engine::DeviceServices* device = Device();
    const int memory = device != nullptr ? device->systemMemoryMegabytes() : 0;
    _profile = ProfileFor(memory);
    engine::QualitySettings::SetQualityLevel(_profile->QualityIndex, true);
    engine::Time::SetTargetFrameRate(_profile->TargetFrameRate);
    // 4096 MB still counts as low level (index 2) although it runs at 60 fps; 4097 MB does not.
    isLowLevelDevice = _profile->QualityIndex < 3;
    engine::Log::Info("PerformanceSettings: " + std::to_string(memory) + " MB, quality " +
                      std::to_string(_profile->QualityIndex) + ", " + std::to_string(_profile->TargetFrameRate) +
                      " fps");
}

void PerformanceSettings::OnEnable() {
    if (engine::DeviceServices* device = Device())
        _lowMemory = device->lowMemory.Subscribe(engine::OwnerRef(engine::Ref<PerformanceSettings>(this)),
                                                 [this] { OnLowMemory(); });
}

void PerformanceSettings::OnDisable() {
    if (engine::DeviceServices* device = Device(); device != nullptr && _lowMemory)
        device->lowMemory.Unsubscribe(_lowMemory);
    // Dropped even when the device services are already gone, so no old token is kept while
    // disabled.
    _lowMemory = {};
}

void PerformanceSettings::OnDestroy() {
    // A newer instance may have taken over Instance in Awake(); only the current holder clears it.
    if (Instance.Get() == this) Instance.Reset();
}

void PerformanceSettings::OnLowMemory() {
    ++_lowMemoryNotices;
    // Data assets are shared by pointer: dropping the cache frees only what nothing holds any more.
    engine::Assets::Clear();
}

}  // namespace game
