#pragma once
// GameHost: the game assembled and ready to run, the one way every program, benchmark and app test builds it:
// the preference store made current, an Engine with every engine module (InstallEngineModules) and the game's
// content registered. What runs on top (script and trace, window and renderer, the bot) is the caller's.
//
// Destruction: the Engine first (its objects still read the store as they go), then the store is released.

#include <filesystem>
#include <memory>

#include "app/host/EngineModules.h"
#include "engine/core/Engine.h"

namespace engine {
class PreferenceStore;
}

namespace host {

struct GameHostDef {
    engine::EngineSettings settings{};
    // The player's folder: the preference store's file (unless `store` is given) lives in it. Empty: a store
    // in memory that saves nothing.
    std::filesystem::path dataDir{};
    // Files that can be rebuilt (the navigation cache); the programs use the platform's cache folder, not the
    // player's. Empty: no cache.
    std::filesystem::path cacheDir{};
    // A store the caller keeps across hosts (benchmarks that set progress once); null: the host opens its own.
    engine::PreferenceStore* store = nullptr;
    std::unique_ptr<engine::AudioBackend> audio{};     // null: the silent backend on a virtual clock
    std::unique_ptr<engine::DevicePlatform> device{};  // null: the headless platform, which records requests
};

class GameHost {
public:
    explicit GameHost(GameHostDef def);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    engine::Engine& engine() { return *_engine; }
    engine::PreferenceStore& store() { return *_store; }

private:
    std::unique_ptr<engine::PreferenceStore> _ownStore;
    engine::PreferenceStore* _store = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace host
