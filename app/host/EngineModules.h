#pragma once
// The engine subsystems every program runs with: physics, navigation, animation, cameras, rendering data,
// tweens, UI and input, audio, the device services and the platform of the outside-service stand-ins. Tests
// add only what they need; the programs add all of them here, in one place, so the desktop and the headless
// runs cannot differ in what they simulate.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/device/DevicePlatform.h"

namespace engine {
class Engine;
}  // namespace engine

namespace host {

struct EngineModulesDef {
    std::filesystem::path dataDir;                   // the stand-ins' files; empty: none
    std::filesystem::path cacheDir;                  // baked navigation meshes are cached below it; empty: none
    std::unique_ptr<engine::AudioBackend> audio;     // null: the silent backend on a virtual clock
    std::unique_ptr<engine::DevicePlatform> device;  // null: the headless platform, which records requests
};

void InstallEngineModules(engine::Engine& engine, EngineModulesDef def);

// The physics world and navigation mesh as text (sizes, counts), for bug reports.
std::string DebugDump();

}  // namespace host
