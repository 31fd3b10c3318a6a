#include "app/host/GameHost.h"

#include <utility>

#include "content/ContentRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"

namespace host {

GameHost::GameHost(GameHostDef def) {
    if (def.store) {
        _store = def.store;
    } else {
        engine::PreferenceStoreDef storeDef;
        if (!def.dataDir.empty()) storeDef.file = def.dataDir / engine::PreferenceStore::DefaultFileName;
        _ownStore = std::make_unique<engine::PreferenceStore>(storeDef);
        _store = _ownStore.get();
    }
    engine::PlayerPrefs::SetCurrent(_store);
    _engine = std::make_unique<engine::Engine>(def.settings);
    InstallEngineModules(*_engine, {.dataDir = def.dataDir,
                                    .cacheDir = def.cacheDir,
                                    .audio = std::move(def.audio),
                                    .device = std::move(def.device)});
    content::RegisterContent(*_engine);
}

GameHost::~GameHost() {
    _engine.reset();
    if (engine::PlayerPrefs::Current() == _store) engine::PlayerPrefs::SetCurrent(nullptr);
}

}  // namespace host
