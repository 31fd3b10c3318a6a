// Committed writes through the preference store against the same upserts written straight to SQLite
// (WAL, synchronous=NORMAL, one prepared statement, autocommit), and reads from the in-memory copy.
// Compare the two write figures from one run: items_per_second of StoreCommittedWrite divided by that
// of RawSqliteUpsert.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// Few enough that after the first 64 writes each one updates an existing row, so the tables stay
// small and the cost per write stays even.
constexpr int KeyCount = 64;

// Gives each benchmark its own temporary folder and deletes it at the end. Declare it before any
// store or table that uses it: locals are destroyed in reverse order, so the database files are
// closed before the folder goes.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = "/tmp/sniper-prefs-bench-XXXXXX";
        // mkdtemp replaces the X characters in place, which is why the pattern is a mutable
        // string. On failure path stays empty, and the destructor then removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(std::string("DS_BENCH_KEY_").append(std::to_string(i)));
    return keys;
}

void StoreCommittedWrite(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store({.file = folder.path / "prefs.sqlite"});
    // An error set before the loop makes the loop body run zero times, so a store without a file
    // is not timed as if it were writing to disk.
    if (!store.IsPersistent()) state.SkipWithError("no store file");
    const std::vector<std::string> keys = Keys(KeyCount);
    std::int32_t i = 0;
    for (auto _ : state) {
        // The value differs at each visit to a key: key 0 receives 0, then 64, then 128. No write
        // repeats the stored value and could be skipped as unchanged.
        store.SetInt(keys[static_cast<std::size_t>(i % KeyCount)], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall-clock time is used because waiting for the disk does not show up as CPU time.
BENCHMARK(StoreCommittedWrite)->MinTime(1.0)->UseRealTime();

// The baseline: a bare key-value table written with one prepared upsert per write, in autocommit.
class RawTable {
public:
    explicit RawTable(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        // The table has to exist before the upsert is prepared, since SQLite resolves table names
        // at that point.
        sqlite3_exec(_db, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr, nullptr,
                     nullptr);
        sqlite3_prepare_v2(_db,
                           "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &_upsert, nullptr);
    }
    ~RawTable() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // unfinalised statements.
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }
    RawTable(const RawTable&) = delete;
    RawTable& operator=(const RawTable&) = delete;

    // Also covers a failed open or a missing table, as either makes the prepare fail and leaves
    // the statement null.
    bool Ok() const { return _upsert != nullptr; }
    bool Upsert(const std::string& key, std::int32_t value) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so key must stay
        // alive and unchanged until the step is done.
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(_upsert, 2, value);
        const bool done = sqlite3_step(_upsert) == SQLITE_DONE;
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(_upsert);
        return done;
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

void RawSqliteUpsert(benchmark::State& state) {
    BenchFolder folder;
    RawTable raw(folder.path / "raw.sqlite");
    if (!raw.Ok()) state.SkipWithError("prepare failed");
    const std::vector<std::string> keys = Keys(KeyCount);
    std::int32_t i = 0;
    for (auto _ : state) {
        if (!raw.Upsert(keys[static_cast<std::size_t>(i % KeyCount)], i)) state.SkipWithError("step failed");
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawSqliteUpsert)->MinTime(1.0)->UseRealTime();

// Store and raw writes alternated in one loop, so both see the same machine load; the counter
// store_vs_raw is store writes per second over raw writes per second (target: at least 0.8).
void InterleavedWriteRatio(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store({.file = folder.path / "prefs.sqlite"});
    RawTable raw(folder.path / "raw.sqlite");
    if (!store.IsPersistent() || !raw.Ok()) state.SkipWithError("no store file");
    const std::vector<std::string> keys = Keys(KeyCount);
    using Clock = std::chrono::steady_clock;
    Clock::duration storeTime{};
    Clock::duration rawTime{};
    std::int32_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys[static_cast<std::size_t>(i % KeyCount)];
        // Three clock readings split each iteration, with the middle one ending the store's share
        // and starting the raw one.
        const Clock::time_point start = Clock::now();
        store.SetInt(key, i);
        const Clock::time_point middle = Clock::now();
        raw.Upsert(key, i);
        rawTime += Clock::now() - middle;
        storeTime += middle - start;
        ++i;
    }
    // Both sides make the same number of writes, so the ratio of their rates is the inverse ratio
    // of their times: 80 ms raw against 100 ms for the store gives 0.8. The floor of one tick
    // prevents division by zero.
    state.counters["store_vs_raw"] =
        static_cast<double>(rawTime.count()) / static_cast<double>(std::max<Clock::rep>(storeTime.count(), 1));
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(InterleavedWriteRatio)->MinTime(1.0)->UseRealTime();

// For scale: the same writes grouped 100 to a transaction.
void StoreBatchedWrite(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store({.file = folder.path / "prefs.sqlite"});
    const std::vector<std::string> keys = Keys(KeyCount);
    std::int32_t i = 0;
    for (auto _ : state) {
        // Lives for one iteration, so opening and closing the batch are both timed along with its
        // 100 writes.
        engine::PreferenceStore::Batch batch(store);
        // The counter runs on across batches. The first batch writes keys 0 to 35 twice and the
        // other 28 once.
        for (int n = 0; n < 100; ++n, ++i) store.SetInt(keys[static_cast<std::size_t>(i % KeyCount)], i);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(StoreBatchedWrite)->UseRealTime();

void StoreCachedRead(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store({.file = folder.path / "prefs.sqlite"});
    const std::vector<std::string> keys = Keys(1000);
    {
        // The inner scope ends the batch before the timed reads begin.
        engine::PreferenceStore::Batch batch(store);
        for (std::size_t k = 0; k < keys.size(); ++k) store.SetInt(keys[k], static_cast<std::int32_t>(k));
    }
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[k], -1));
        // Wraps with a comparison because a modulo would add a division to a very short timed
        // loop.
        if (++k == keys.size()) k = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreCachedRead);

}  // namespace
