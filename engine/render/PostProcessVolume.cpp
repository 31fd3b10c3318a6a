/*
 * Puts a volume on the render subsystem's list when it is enabled and takes it off when it is
 * disabled.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSubsystem.h"

namespace engine {

PostProcessVolume::PostProcessVolume() : Behaviour(FrameHooks::None) {}

PostProcessVolume::PostProcessVolume(std::shared_ptr<PostProcessProfile> volumeProfile)
    : Behaviour(FrameHooks::None), profile(std::move(volumeProfile)) {}

void PostProcessVolume::OnEnable() {
    RenderSubsystem::Of(Engine::Current()).Register(*this);
}

void PostProcessVolume::OnDisable() {
    // TryCurrent, unlike Of, adds no subsystem; null means there is no list to leave.
    if (RenderSubsystem* subsystem = RenderSubsystem::TryCurrent()) subsystem->Unregister(*this);
}

}  // namespace engine
