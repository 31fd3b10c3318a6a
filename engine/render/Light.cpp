/*
 * Registers a light with the render subsystem on enable and unregisters it on disable, skipping
 * that step when no subsystem is current.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSubsystem.h"

namespace engine {

Light::Light() : Behaviour(FrameHooks::None) {}

Light::Light(LightType lightType) : Behaviour(FrameHooks::None), type(lightType) {}

void Light::OnEnable() {
    RenderSubsystem::Of(Engine::Current()).Register(*this);
}

void Light::OnDisable() {
    if (RenderSubsystem* subsystem = RenderSubsystem::TryCurrent()) subsystem->Unregister(*this);
}

}  // namespace engine
