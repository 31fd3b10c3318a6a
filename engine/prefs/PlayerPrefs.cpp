/*
 * Forwards preference calls to one borrowed store held in a file-level pointer. Reads, writes and
 * batches fetch it through Reach, which reports a missing store, and then fall back to a default
 * or do nothing. SetCurrent and ForgetStore are what change the pointer, and no lock guards it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

PreferenceStore* g_current = nullptr;
bool g_missingReported = false;

// The flag mutes the report after the first call that finds no store, so a game reading settings
// each frame does not flood the log. The result may be null and callers must test it.
PreferenceStore* Reach(std::string_view call) {
    if (g_current == nullptr && !g_missingReported) {
        g_missingReported = true;
        std::string text = "PlayerPrefs: ";
        text.append(call).append(" called with no preference store; reads return their defaults and writes are lost.");
        Log::Error(text);
    }
    return g_current;
}

}  // namespace

void PlayerPrefs::SetCurrent(PreferenceStore* store) {
    g_current = store;
    // Rearms the report, so detaching with nullptr makes the next call log again.
    g_missingReported = false;
}

PreferenceStore* PlayerPrefs::Current() {
    return g_current;
}

void PlayerPrefs::ForgetStore(const PreferenceStore* store) {
    // Compared by address, so destroying a store that is not current leaves the current one
    // attached.
    if (g_current == store) g_current = nullptr;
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

PlayerPrefs::Batch::Batch() {
    // Without a store the optional stays empty and the scope's end does nothing. An open batch
    // stays with its store even if SetCurrent switches to another meanwhile.
    if (PreferenceStore* store = Reach("Batch")) _batch.emplace(*store);
}

}  // namespace engine
