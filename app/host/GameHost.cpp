/*
 * Assembles a runnable game inside one Engine, all in the constructor. The asset root and
 * preference store are set before the subsystems are added, and content is registered only once
 * the modules and the sound bank are in place.
 */
#include "app/host/GameHost.h"

#include <utility>

#include "app/host/AssetFolder.h"
#include "app/soundgen/SoundPaths.h"
#include "content/ContentRegistry.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/services/audio/SoundBank.h"
#include "game/state/AccessibilitySettings.h"

namespace host {

GameHost::GameHost(GameHostDef def) {
    _engine = std::make_unique<engine::Engine>(def.settings);
    engine::Assets::SetRoot(AssetFolder());
    // Skipped for a memory store or an empty folder, so no preference file is opened here.
    if (!def.dataDir.empty() && !def.memoryStore)
        engine::PlayerPrefs::Open({.file = def.dataDir / engine::PreferenceStore::DefaultFileName});
    InstallEngineModules(*_engine, {.dataDir = def.dataDir,
                                    .cacheDir = def.cacheDir,
                                    .audio = std::move(def.audio),
                                    .device = std::move(def.device)});
    // Only an unset soundDir starts the search; a set but empty path is passed on unchanged.
    _engine->AddSubsystem<game::SoundBank>(def.soundDir ? *def.soundDir : soundgen::FindSoundFolder());
    content::RegisterContent(*_engine);
    // The player's text size, from the first frame on.
    game::AccessibilitySettings::ApplyTextScale();
}

GameHost::~GameHost() = default;

}  // namespace host
