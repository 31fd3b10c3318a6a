#pragma once
// Static facade over the current Engine's preference store, so game code reads and writes settings and
// progress without holding the store. It holds no values itself: every call goes straight to the store.
//
// The store belongs to the Engine (PreferenceSubsystem). An Engine that is asked for it before anyone opened
// a file gets a memory-only store, so tests and tools never touch a player's file by accident; the programs
// call Open with their file right after constructing the Engine. With no Engine at all every call logs an
// error and reads return their defaults. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EngineSubsystem.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

// The Engine's one preference store; destroyed (committed and closed) with the Engine's other subsystems,
// after every object, so OnDestroy hooks may still write.
class PreferenceSubsystem final : public EngineSubsystem {
public:
    explicit PreferenceSubsystem(const PreferenceStoreDef& def = {});

    PreferenceStore& store() { return *_store; }
    // Replaces the store by one opened from `def`; the old one is committed and closed first, so the same
    // file may be opened again (a restart in tests).
    PreferenceStore& Open(const PreferenceStoreDef& def);

private:
    std::unique_ptr<PreferenceStore> _store;
};

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // The current Engine's store (made memory-only on first use), or nullptr without an Engine.
    static PreferenceStore* Current();
    // Opens `def` as the current Engine's store (PreferenceSubsystem::Open). Needs an Engine.
    static PreferenceStore& Open(const PreferenceStoreDef& def);

    // See PreferenceStore: absent keys and keys of another type read the default; reads never write.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    // The stored value of any type; empty when the key is absent.
    static std::optional<PreferenceValue> Get(std::string_view key);

    // Each write is committed at once.
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Forces the committed writes into the main file (PreferenceStore::Flush).
    static void Save();

    // Every value of the current store, sorted by key; empty without one.
    static std::map<std::string, PreferenceValue> Snapshot();

    // A batch on the store that is current when the scope begins (nothing without one).
    class Batch {
    public:
        Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::optional<PreferenceStore::Batch> _batch;
    };
};

}  // namespace engine
