#pragma once
// GameHost: the game assembled and ready to run, the one way every program, benchmark and app test builds it:
// an Engine with the game's asset folder (AssetFolder) as its asset root, the player's preference store opened
// in it, every engine module (InstallEngineModules) and the game's content registered. What runs on top
// (script and trace, window and renderer, the bot) is the caller's. The store, like everything else, belongs to
// the Engine and goes with it.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/host/EngineModules.h"
#include "engine/core/Engine.h"

namespace host {

struct GameHostDef {
    engine::EngineSettings settings{};
    // The player's folder: the preference store's file (unless `memoryStore`) lives in it. Empty: a store in
    // memory that saves nothing.
    std::filesystem::path dataDir{};
    // Files that can be rebuilt (the navigation cache); the programs use the platform's cache folder, not the
    // player's. Empty: no cache.
    std::filesystem::path cacheDir{};
    // A store in memory that saves nothing, whatever `dataDir` says (benchmarks).
    bool memoryStore = false;
    std::unique_ptr<engine::AudioBackend> audio{};     // null: the silent backend on a virtual clock
    std::unique_ptr<engine::DevicePlatform> device{};  // null: the headless platform, which records requests
    // The folder of the generated sounds (sounds.json); unset: the one the programs find (SoundPaths.h), empty:
    // no sounds.
    std::optional<std::filesystem::path> soundDir{};
};

class GameHost {
public:
    explicit GameHost(GameHostDef def);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    engine::Engine& engine() { return *_engine; }

private:
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace host
