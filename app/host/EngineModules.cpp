/*
 * Adds the engine's subsystems in one fixed sequence and produces a combined text dump of physics
 * and navigation. The definition is taken by value because its audio and device backends are moved
 * into their subsystems.
 */
#include "app/host/EngineModules.h"

#include <string>

#include "engine/animation/AnimationSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraSubsystem.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/EventSystem.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/services/ServicePlatform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace host {

void InstallEngineModules(engine::Engine& engine, EngineModulesDef def) {
    engine.AddSubsystem<engine::PhysicsWorld>();
    engine::NavigationSettings navigation;
    // An empty cache folder leaves the navigation settings at their default instead of forming a
    // relative "navcache" path.
    if (!def.cacheDir.empty()) navigation.cacheFolder = (def.cacheDir / "navcache").string();
    engine.AddSubsystem<engine::NavigationSystem>(navigation);
    engine.AddSubsystem<engine::AnimationSubsystem>();
    engine.AddSubsystem<engine::TweenSystem>();
    engine.AddSubsystem<engine::UiSystem>();
    engine.AddSubsystem<engine::EventSystem>();
    engine.AddSubsystem<engine::CameraSubsystem>();
    engine.AddSubsystem<engine::RenderSubsystem>();
    // Ownership of the backend passes to the subsystem; a null pointer is passed on as it is.
    engine.AddSubsystem<engine::AudioSystem>(std::move(def.audio));
    engine.AddSubsystem<engine::DeviceServices>(std::move(def.device));
    engine.AddSubsystem<engine::ServicePlatform>().SetDataFolder(def.dataDir);
}

// The physics part is always included; navigation is added on a new line only if an engine is
// current and has that subsystem.
std::string DebugDump() {
    std::string dump = engine::Physics::DebugDump();
    if (engine::Engine* engine = engine::Engine::TryCurrent()) {
        if (auto* navigation = engine->GetSubsystem<engine::NavigationSystem>()) {
            dump += "\n" + navigation->DebugDump();
        }
    }
    return dump;
}

}  // namespace host
