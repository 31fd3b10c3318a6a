/*
 * Drives a preference store through real SQLite files and checks both what it answers and what has
 * reached the disk. Tests write through the store, then count rows over a second, read-only
 * connection or reopen the file, so cached values cannot hide a lost write. Captured log entries
 * are the other witness: tests count errors to show that a failure is reported, and how often. The
 * later tests cover batches, flushing, damaged files, unusable paths and the static access that
 * goes through the current Engine.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

// Gives each test its own folder, file path and log capture, with stderr output off while the test
// runs. The store itself is left to the test, since many tests need to control when it opens and
// closes.
class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() { Log::SetStderrEnabled(false); }
    ~PreferenceStoreTest() override { Log::SetStderrEnabled(true); }

    PreferenceStoreDef Def() const { return {.file = _file}; }

    // Row count seen by a separate connection: what another process would find on disk.
    int RowsOnDisk() const {
        sqlite3* db = nullptr;
        // Stays -1 when the file cannot be opened or has no prefs table, so a failed look at the
        // disk is never taken for an empty table.
        int rows = -1;
        if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW) {
                rows = sqlite3_column_int(stmt, 0);
            }
            // The statement has to be finalized before the close, or sqlite3_close refuses with a
            // busy result. Finalizing null, after a failed prepare, does nothing.
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return rows;
    }

    // Lists the damaged files the store has renamed. Names containing "-wal" are skipped, so a
    // write-ahead log moved along with its database does not count as a second file.
    std::vector<std::filesystem::path> MovedAside() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TempFolder _folder;
    // Built from _folder, so it must stay declared after it: members are initialised in
    // declaration order.
    std::filesystem::path _file = _folder / "prefs.sqlite";
    LogCapture _log;
};

TEST_F(PreferenceStoreTest, ValuesTypesAndDeletionsSurviveReopen) {
    std::map<std::string, PreferenceValue> written;
    {
        PreferenceStore store(Def());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("int.max", std::numeric_limits<std::int32_t>::max());
        store.SetInt("int.min", std::numeric_limits<std::int32_t>::min());
        store.SetFloat("float.tenth", 0.1f);
        store.SetFloat("float.tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("float.inf", -std::numeric_limits<float>::infinity());
        store.SetString("string.empty", "");
        store.SetString("string.hostile", "'); DROP TABLE prefs; --");
        // The literal is split before the "e" because a hex escape takes in every hex digit that
        // follows; unsplit, \x9F and "e" would be read as one escape.
        store.SetString("string.utf8",
                        "Gr\xC3\xBC\xC3\x9F"
                        "e \xF0\x9F\x8E\xAF");
        // The explicit length keeps the zero byte and the "b" after it; a plain C string would end
        // at "a".
        store.SetString("string.nul", std::string_view("a\0b", 3));
        store.SetString("key with 'quotes' and \"more\"", "x");
        store.SetInt("retyped", 7);
        store.SetString("retyped", "now a string");
        store.SetInt("deleted", 1);
        store.DeleteKey("deleted");
        // Taken before the scope closes the store, so the comparison below sets the live values
        // against those read back from the file.
        written = store.Snapshot();
    }
    PreferenceStore reopened(Def());
    EXPECT_EQ(reopened.Snapshot(), written);
    EXPECT_EQ(reopened.GetString("string.nul"), std::string("a\0b", 3));
    EXPECT_EQ(reopened.GetFloat("float.tenth"), 0.1f);
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_EQ(_log.Count(), 0u);

    reopened.DeleteAll();
    EXPECT_EQ(RowsOnDisk(), 0);
}

TEST_F(PreferenceStoreTest, ReadingAnotherTypeOrAnAbsentKeyGivesTheDefaultAndWritesNothing) {
    PreferenceStore store(Def());
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "12");

    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // Values are not converted between types: "s" holds the text "12", yet GetInt answers the
    // default -1 instead of 12.
    const Case cases[] = {
        {"i", 5, -1.0f, "default"},
        {"f", -1, 2.5f, "default"},
        {"s", -1, -1.0f, "12"},
        {"absent", -1, -1.0f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
    }
    EXPECT_FALSE(store.HasKey("absent"));
    // Still the three keys set above; looking up "absent" with a default did not insert a row.
    EXPECT_EQ(RowsOnDisk(), 3);
}

TEST_F(PreferenceStoreTest, EveryWriteIsOnDiskWhenItReturns) {
    PreferenceStore store(Def());
    store.SetInt("a", 1);
    store.SetString("b", "two");
    EXPECT_EQ(RowsOnDisk(), 2);
    store.DeleteKey("a");
    EXPECT_EQ(RowsOnDisk(), 1);
}

TEST_F(PreferenceStoreTest, RefusedWritesLogAnErrorAndKeepTheOldValue) {
    PreferenceStore store(Def());
    store.SetFloat("f", 1.0f);
    store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    store.SetInt("", 3);
    store.SetString("", "x");
    EXPECT_EQ(store.GetFloat("f"), 1.0f);
    EXPECT_FALSE(store.HasKey(""));
    // One error for the NaN and one for each of the two empty keys.
    EXPECT_EQ(_log.Count(LogLevel::Error), 3u);
}

TEST_F(PreferenceStoreTest, BatchCommitsOnceWhenTheOutermostScopeEnds) {
    PreferenceStore store(Def());
    {
        PreferenceStore::Batch outer(store);
        store.SetInt("a", 1);
        {
            PreferenceStore::Batch inner(store);
            store.SetInt("b", 2);
        }
        EXPECT_EQ(store.GetInt("b"), 2) << "reads inside a batch see its writes";
        // Zero, not -1, also shows that the table itself was committed before the batch began.
        EXPECT_EQ(RowsOnDisk(), 0) << "the inner scope must not commit";
        store.SetInt("c", 3);
    }
    EXPECT_EQ(RowsOnDisk(), 3);
    store.SetInt("d", 4);
    EXPECT_EQ(RowsOnDisk(), 4) << "writes after the batch commit one by one again";
}

TEST_F(PreferenceStoreTest, BatchOutlivingItsStoreIsCommittedByTheStore) {
    // Held in an optional so that the store can be destroyed while the batch is still in scope.
    std::optional<PreferenceStore> store(std::in_place, Def());
    {
        PreferenceStore::Batch batch(*store);
        store->SetInt("a", 1);
        // The pending write has to be committed here. The batch's destructor runs afterwards, when
        // there is no store left for it to use.
        store.reset();
    }
    EXPECT_EQ(RowsOnDisk(), 1);
    EXPECT_EQ(_log.Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, FlushEmptiesTheLogIntoTheMainFileAndWaitsForTheBatch) {
    PreferenceStore store(Def());
    const std::filesystem::path wal = _file.string() + "-wal";
    store.SetInt("a", 1);
    // The committed write still sits in SQLite's write-ahead log, which gives Flush something to
    // move.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    store.Flush();
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);

    {
        PreferenceStore::Batch batch(store);
        store.SetInt("b", 2);
        // Inside a batch this must not commit "b": the other connection still sees one row. The
        // flush is carried out when the batch ends, which is why the log is empty again below.
        store.Flush();
        EXPECT_EQ(RowsOnDisk(), 1);
    }
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    EXPECT_EQ(RowsOnDisk(), 2);
}

// Writes `bytes` over the file from `offset` on (the file grows when needed).
void Damage(const std::filesystem::path& file, std::streamoff offset, std::size_t bytes) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    // Opening for both reading and writing fails when the file does not exist, so this second
    // attempt creates it.
    if (!out) out.open(file, std::ios::out | std::ios::binary);
    out.seekp(offset);
    const std::string garbage = "this is not a preference store ";
    for (std::size_t i = 0; i < bytes; ++i) out.put(garbage[i % garbage.size()]);
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    // Three kinds of damage: no database at all, a database broken further in, and a sound
    // database with the wrong columns. In the second, 300 values of 100 bytes fill at least 30000
    // bytes; the damage covers bytes 4096 to 20479, so the header at the start survives and
    // checking that alone would not reveal it. The inner scope closes the store before its file is
    // overwritten.
    const Case cases[] = {
        {"garbage bytes", [](const std::filesystem::path& file) { Damage(file, 0, 8192); }},
        {"damaged pages behind a good header",
         [](const std::filesystem::path& file) {
             {
                 PreferenceStore store({.file = file});
                 for (int i = 0; i < 300; ++i)
                     store.SetString(std::string("key").append(std::to_string(i)), std::string(100, 'v'));
             }
             Damage(file, 4096, 4 * 4096);
         }},
        {"a database of someone else's with a table of that name",
         [](const std::filesystem::path& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, score INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder, otherwise files moved aside by the previous case would
        // break the count of exactly one.
        std::filesystem::remove_all(_folder.Path());
        std::filesystem::create_directories(_folder.Path());
        c.spoil(_file);
        // Measured before the store opens, because opening moves this file away and puts a new one
        // at the same path.
        const auto spoiledSize = std::filesystem::file_size(_file);
        _log.Clear();
        {
            PreferenceStore store(Def());
            EXPECT_EQ(_log.Count(LogLevel::Error), 1u);
            EXPECT_TRUE(_log.Contains(LogLevel::Error, _file.string()));
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Snapshot().empty());
            store.SetInt("fresh", 1);
        }
        const auto aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(std::filesystem::file_size(aside[0]), spoiledSize) << "the damaged file is kept as it was";

        // A second opening must be silent, which shows that the replacement file is a sound store
        // and not merely usable once.
        _log.Clear();
        PreferenceStore reopened(Def());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_EQ(_log.Count(), 0u);
    }
}

TEST_F(PreferenceStoreTest, UnusableLocationRunsInMemoryAndTouchesNothing) {
    // A plain file where the folder should be: the path can never be created.
    Damage(_folder / "blocker", 0, 10);
    PreferenceStore store({.file = _folder / "blocker" / "prefs.sqlite"});
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(_log.Count(LogLevel::Error), 1u);
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // The blocking file keeps its 10 bytes: the store neither replaced it nor moved it aside.
    EXPECT_EQ(std::filesystem::file_size(_folder / "blocker"), 10u);
    // The fallback is reported once, on opening; later writes to memory add no further errors.
    EXPECT_EQ(_log.Count(LogLevel::Error), 1u);
}

TEST_F(PreferenceStoreTest, PlayerPrefsReachesTheCurrentEnginesStore) {
    EXPECT_EQ(PlayerPrefs::Current(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    PlayerPrefs::SetInt("a", 1);
    // GetInt and SetInt account for the two errors, so asking for Current() without an Engine is
    // not itself an error.
    EXPECT_EQ(_log.Count(LogLevel::Error), 2u) << "every call without an Engine is reported";
    {
        Engine engine;
        PreferenceStore* memory = PlayerPrefs::Current();
        ASSERT_NE(memory, nullptr);
        EXPECT_FALSE(memory->IsPersistent()) << "an Engine nobody opened a file for never touches one";

        PreferenceStore& store = PlayerPrefs::Open(Def());
        EXPECT_EQ(PlayerPrefs::Current(), &store);
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::SetFloat("f", 0.5f);
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
        EXPECT_EQ(PlayerPrefs::Get("f"), PreferenceValue(0.5f));
        EXPECT_EQ(PlayerPrefs::Get("none"), std::nullopt);
        EXPECT_EQ(PlayerPrefs::Snapshot().size(), 2u);
        {
            PlayerPrefs::Batch batch;
            PlayerPrefs::SetInt("b", 2);
            // Only "a" and "f" are on disk; "b" waits for the batch to end, after which the count
            // is 3.
            EXPECT_EQ(RowsOnDisk(), 2);
        }
        EXPECT_EQ(RowsOnDisk(), 3);
        // Reopening the same file (a restart) sees what was written.
        EXPECT_EQ(PlayerPrefs::Open(Def()).GetInt("b"), 2);
    }
    EXPECT_EQ(PlayerPrefs::Current(), nullptr) << "the store went with its Engine";
    EXPECT_EQ(RowsOnDisk(), 3);
}

TEST_F(PreferenceStoreTest, MemoryOnlyStoreSavesNothingAndSaysNothing) {
    // With no file in the definition, memory is the requested mode and not a fallback, so unlike
    // the unusable path above it logs no error.
    PreferenceStore store({});
    store.SetInt("a", 1);
    store.Flush();
    {
        PreferenceStore::Batch batch(store);
        store.SetString("b", "x");
    }
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Snapshot().size(), 2u);
    EXPECT_EQ(_log.Count(), 0u);
}

}  // namespace
}  // namespace engine
