#pragma once
// Static facade over the current preference store, so game code reads and writes settings and progress
// without holding the store. The Engine owns the store and makes it current; tests point it at their
// own. It holds no values itself: every call goes straight to the store.
//
// With no current store every call logs one error (once, until a store is set again) and reads return
// their defaults. A store that is destroyed while current is forgotten automatically. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // The store the calls below reach; nullptr detaches. Not owned.
    static void SetCurrent(PreferenceStore* store);
    static PreferenceStore* Current();

    // See PreferenceStore: absent keys and keys of another type read the default; reads never write.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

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

    // Called by a store as it is destroyed: detaches it when it is current.
    static void ForgetStore(const PreferenceStore* store);
};

}  // namespace engine
