#pragma once
// The persistent key-value store behind everything the game remembers between runs: 32-bit integers,
// 32-bit floats and strings under string keys.
//
// Reads come from an in-memory copy loaded when the store opens, so they never touch the disk. Every
// write goes to the copy and is committed at once to an SQLite file in WAL mode, so a process that is
// killed keeps every write that returned. `Flush` also moves the log into the main file. A `Batch` scope
// makes the writes inside it one transaction (fewer commits, and all or nothing after a crash).
//
// A file that is not a readable store is renamed aside (".corrupt-<UTC time>") with one logged error and
// an empty store takes its place. When no file can be used at all the store keeps working in memory only
// and says so once in the log. Nothing here throws.
//
// Ownership: the Engine owns one store (PreferenceSubsystem, reached through `PlayerPrefs`); tools and tests
// of the store itself may create their own. The store is neither copyable nor movable, so a pointer to it
// stays valid for its whole life. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct PreferenceStoreImpl;

// One stored value; the alternative is its type.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

struct PreferenceStoreDef {
    // The store's file; its folder is created when missing. Empty: a memory-only store that saves nothing.
    std::filesystem::path file;
    // Run SQLite's quick integrity check when opening, so damaged pages are found now rather than at a
    // random later write. Adds well under a millisecond to opening a store of a few hundred keys.
    bool checkIntegrity = true;
};

class PreferenceStore {
public:
    // File name the programs use inside their data folder.
    static constexpr std::string_view DefaultFileName = "preferences.sqlite";

    explicit PreferenceStore(const PreferenceStoreDef& def);
    // Commits an open batch, finalises the statements and closes the file.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Reads: the stored value, or `defaultValue` when the key is absent or holds another type. Never write.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value under the key whatever its type; empty when absent (for callers that repair old data).
    std::optional<PreferenceValue> Get(std::string_view key) const;
    // True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;

    // Writes: replace the key's value (and type) and commit. An empty key or a NaN float is refused with
    // a logged error. A failed commit is logged; the value stays readable for this run.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Forces committed writes into the main file (a WAL checkpoint). Inside a batch it runs when the
    // outermost batch ends.
    void Flush();

    // Every key and value, sorted by key (for traces and debugging).
    std::map<std::string, PreferenceValue> Snapshot() const;

    // False when the store runs in memory only (no file given, or none could be opened).
    bool IsPersistent() const;
    const std::filesystem::path& File() const;

    // Makes every write of the store between construction and destruction one transaction. Nests: only
    // the outermost scope commits. Outliving the store is harmless (the store commits when it goes).
    class Batch {
    public:
        explicit Batch(PreferenceStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::weak_ptr<PreferenceStoreImpl> _impl;
    };

private:
    std::shared_ptr<PreferenceStoreImpl> _impl;
};

}  // namespace engine
