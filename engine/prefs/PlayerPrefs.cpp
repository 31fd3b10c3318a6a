/*
 * Forwards static preference calls to the store held by the current Engine's PreferenceSubsystem,
 * which is added on first use. Calls other than Current and Open find the store through Reach, and
 * with no Engine they fall back to the caller's default, an empty result or no action. Nothing is
 * cached here, so a store replaced through Open is seen by the very next call.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace engine {

PreferenceSubsystem::PreferenceSubsystem(const PreferenceStoreDef& def)
    : _store(std::make_unique<PreferenceStore>(def)) {}

// References taken earlier from store() or Open dangle after this call, because the old store is
// destroyed and not reused.
PreferenceStore& PreferenceSubsystem::Open(const PreferenceStoreDef& def) {
    _store.reset();  // closes the file before it is opened again
    _store = std::make_unique<PreferenceStore>(def);
    return *_store;
}

namespace {

// Looks the store up afresh for each call and logs under the given name when there is no Engine.
// Callers must test the result for nullptr.
PreferenceStore* Reach(std::string_view call) {
    if (Engine* engine = Engine::TryCurrent()) return &engine->GetOrAddSubsystem<PreferenceSubsystem>().store();
    Log::Error(
        Concat({"PlayerPrefs: ", call, " called with no Engine; reads return their defaults and writes are lost."}));
    return nullptr;
}

}  // namespace

// Unlike Reach this logs nothing, so callers can use it to ask whether a store is available.
PreferenceStore* PlayerPrefs::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetOrAddSubsystem<PreferenceSubsystem>().store() : nullptr;
}

PreferenceStore& PlayerPrefs::Open(const PreferenceStoreDef& def) {
    return Engine::Current().GetOrAddSubsystem<PreferenceSubsystem>().Open(def);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    PreferenceStore* store = Reach("GetInt");
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    PreferenceStore* store = Reach("GetFloat");
    return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PreferenceStore* store = Reach("GetString");
    return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PreferenceStore* store = Reach("HasKey");
    return store != nullptr && store->HasKey(key);
}

std::optional<PreferenceValue> PlayerPrefs::Get(std::string_view key) {
    PreferenceStore* store = Reach("Get");
    return store != nullptr ? store->Get(key) : std::nullopt;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    if (PreferenceStore* store = Reach("SetInt")) store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PreferenceStore* store = Reach("SetFloat")) store->SetFloat(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = Reach("SetString")) store->SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PreferenceStore* store = Reach("DeleteKey")) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PreferenceStore* store = Reach("DeleteAll")) store->DeleteAll();
}

void PlayerPrefs::Save() {
    if (PreferenceStore* store = Reach("Save")) store->Flush();
}

std::map<std::string, PreferenceValue> PlayerPrefs::Snapshot() {
    PreferenceStore* store = Reach("Snapshot");
    return store != nullptr ? store->Snapshot() : std::map<std::string, PreferenceValue>{};
}

// The optional stays empty when Reach finds no store, and the scope's end then does nothing.
// Otherwise the inner batch lives exactly as long as this object.
PlayerPrefs::Batch::Batch() {
    if (PreferenceStore* store = Reach("Batch")) _batch.emplace(*store);
}

}  // namespace engine
