/*
 * Keeps preferences in a hash map that answers the reads, and mirrors each change into an SQLite
 * table when a file is open. Opening loads the whole table into the map; a file judged unreadable
 * is renamed and replaced by a fresh one, while other failures leave the store working in memory
 * only. A null db marks that memory-only state throughout. Setters change the map first and then
 * run a prepared statement, so a failed save still reads back during the run. Batches nest by a
 * counter, and only the outermost one begins and commits a transaction.
 */
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <limits>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Stored in the `type` column; the numbers are part of the file format.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

// The is_transparent mark, together with equal_to<>, lets the map be searched by string_view
// without building a std::string. This depends on a string and a view of the same text hashing
// alike, which the standard library guarantees.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using ValueMap = std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>>;

// How an attempt to open the file ended. Only `Unreadable` files are moved aside: a locked or
// temporarily failing file may hold good data and is left alone.
enum class OpenOutcome { Ok, Unreadable, Failed };

// Sole owner of one prepared statement. Copying is deleted because two owners would finalize the
// same handle twice.
class Statement {
public:
    Statement() = default;
    ~Statement() { Reset(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Any earlier statement is finalized first. On failure SQLite leaves the handle null, so the
    // object can be reset or prepared again.
    bool Prepare(sqlite3* db, std::string_view sql) {
        Reset();
        return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &_stmt,
                                  nullptr) == SQLITE_OK;
    }
    void Reset() {
        // Finalizing a null handle is a no-op, so Reset may run any number of times.
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
    sqlite3_stmt* Get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

bool IsUnreadableCode(int code) {
    // Extended codes carry the primary code in their low byte: 779 (a corrupt index) masks to 11,
    // SQLITE_CORRUPT, whereas 266 (a failed read) masks to 10, SQLITE_IOERR, and does not count as
    // unreadable.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// A statement of ours that does not compile against the file's table: the file is not ours to use. (A
// busy or failing disk gives other codes, and such a file is left alone.)
bool IsSchemaError(int code) {
    return (code & 0xff) == SQLITE_ERROR;
}

std::string Quoted(const std::filesystem::path& path) {
    return Concat({"'", path.native(), "'"});
}

// The format yields 16 characters without colons or spaces, which suits a file name and fits the
// buffer with its terminator.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return std::string(text, length);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    // Operator += appends without a separator, so "prefs.db" and "-wal" give "prefs.db-wal";
    // operator / would make a subfolder.
    result += std::string(suffix);
    return result;
}

}  // namespace

// The state behind a PreferenceStore. It is held by shared_ptr so that a Batch can watch it
// through a weak_ptr and notice that the store has gone.
struct PreferenceStoreImpl {
    std::filesystem::path file;
    bool checkIntegrity = true;
    sqlite3* db = nullptr;
    Statement upsert;
    Statement removeOne;
    Statement removeAll;
    Statement begin;
    Statement commit;
    Statement rollback;
    ValueMap values;
    // Number of open batch scopes; it is counted for memory-only stores too, so that begins and
    // ends stay paired.
    int batchDepth = 0;
    // True only while the outermost batch holds a transaction. It stays false if BEGIN failed, and
    // then EndBatch has nothing to commit.
    bool inTransaction = false;
    // Set when Flush is called inside a batch; the outermost EndBatch then carries the flush out.
    bool flushPending = false;
    // After one failed write, further failures stay quiet until a write succeeds again.
    bool writeFailing = false;

    explicit PreferenceStoreImpl(const PreferenceStoreDef& def) : file(def.file), checkIntegrity(def.checkIntegrity) {
        // An empty path means a memory-only store: db stays null and no file is touched.
        if (file.empty()) return;
        Open();
    }

    ~PreferenceStoreImpl() {
        if (batchDepth > 0) {
            Log::Warning("Preferences: store closed inside a batch; the batch's writes are committed.");
            // Collapses any nesting, so this single EndBatch reaches zero and commits. With a
            // depth of 3 left as it was, it would only count down to 2.
            batchDepth = 1;
            EndBatch();
        }
        Close();
    }

    PreferenceStoreImpl(const PreferenceStoreImpl&) = delete;
    PreferenceStoreImpl& operator=(const PreferenceStoreImpl&) = delete;

    // Statements go before the connection, because sqlite3_close refuses to close while any
    // statement is unfinalized and the handle would leak. Setting db to null afterwards switches
    // the store to memory only.
    void Close() {
        upsert.Reset();
        removeOne.Reset();
        removeAll.Reset();
        begin.Reset();
        commit.Reset();
        rollback.Reset();
        if (db != nullptr) sqlite3_close(db);
        db = nullptr;
    }

    // After a failed open SQLite still hands back a connection that holds the message, except when
    // it could not allocate one; hence the text for null.
    std::string Error() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

    // Tries the file once and, if it proves unreadable, moves it aside and tries once more on the
    // now free name. Every path that fails ends with db null, so the constructor succeeds
    // regardless and the store runs from memory.
    void Open() {
        std::error_code ec;
        // The error code is not checked here: if the folder could not be made, the open below
        // fails and reports it.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

        std::string why;
        OpenOutcome outcome = TryOpen(why);
        if (outcome == OpenOutcome::Unreadable) {
            std::filesystem::path aside;
            std::string moveError;
            if (!MoveAside(aside, moveError)) {
                Log::Error(
                    Concat({"Preferences: ", Quoted(file), " is unreadable (", why, ") and could not be moved aside (",
                            moveError, "); preferences will not be saved this run."}));
                return;
            }
            std::string freshWhy;
            outcome = TryOpen(freshWhy);
            if (outcome != OpenOutcome::Ok) {
                Log::Error(Concat({"Preferences: ", Quoted(file), " is unreadable (", why, "); moved aside to ",
                                   Quoted(aside), ", but a fresh store could not be created (", freshWhy,
                                   "); preferences will not be saved this run."}));
                return;
            }
            Log::Error(Concat({"Preferences: ", Quoted(file), " is unreadable (", why, "); moved aside to ",
                               Quoted(aside), " and started with an empty store."}));
            return;
        }
        if (outcome == OpenOutcome::Failed) {
            Log::Error(Concat(
                {"Preferences: cannot open ", Quoted(file), " (", why, "); preferences will not be saved this run."}));
        }
    }

    // Opens the file, checks it and loads every value. On failure the connection is closed again.
    OpenOutcome TryOpen(std::string& why) {
        values.clear();
        // The steps live in a function of their own so that its local statements are finalized
        // before Close runs.
        OpenOutcome outcome = TryOpenSteps(why);
        if (outcome != OpenOutcome::Ok) {
            Close();
            values.clear();
        }
        return outcome;
    }

    // The message is copied at once, since closing the connection would discard it. The flag lets
    // a caller declare the file unreadable where the code alone does not say so.
    OpenOutcome Fail(int code, std::string& why, bool unreadable = false) {
        why = Error();
        return unreadable || IsUnreadableCode(code) ? OpenOutcome::Unreadable : OpenOutcome::Failed;
    }

    OpenOutcome TryOpenSteps(std::string& why) {
        // NOMUTEX turns off SQLite's own locking of the connection, so the store must not be used
        // from two threads at the same time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            // A file that exists but cannot be opened as a database is as good as corrupt; a missing
            // folder or a refused creation is not.
            std::error_code ec;
            return Fail(rc, why, (rc & 0xff) == SQLITE_CANTOPEN && std::filesystem::exists(file, ec));
        }
        sqlite3_extended_result_codes(db, 1);
        // Waits up to 2000 ms for another connection's lock. A file still locked after that gives
        // SQLITE_BUSY, which counts as Failed, so it is not moved aside.
        sqlite3_busy_timeout(db, 2000);

        // The first statement reads the header: a file that is not a database fails here.
        Statement journal;
        if (!journal.Prepare(db, "PRAGMA journal_mode=WAL")) return Fail(sqlite3_errcode(db), why);
        rc = sqlite3_step(journal.Get());
        if (rc != SQLITE_ROW) return Fail(rc, why);
        const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.Get(), 0));
        if (mode == nullptr || std::string_view(mode) != "wal") {
            Log::Warning(Concat({"Preferences: ", Quoted(file), " cannot use write-ahead logging (journal mode ",
                                 mode != nullptr ? mode : "unknown", "); writes are still committed at once."}));
        }
        journal.Reset();

        // In WAL mode NORMAL keeps every commit across a killed process; only a power cut may lose the last.
        rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, why);

        if (checkIntegrity) {
            Statement check;
            // The argument 1 stops the check at the first problem; a sound database answers with
            // the single row "ok".
            if (!check.Prepare(db, "PRAGMA quick_check(1)")) return Fail(sqlite3_errcode(db), why);
            rc = sqlite3_step(check.Get());
            if (rc != SQLITE_ROW) return Fail(rc, why);
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
            if (verdict == nullptr || std::string_view(verdict) != "ok") {
                why = Concat({"integrity check: ", verdict != nullptr ? verdict : "no answer"});
                // Keeps the log message on one line.
                std::replace(why.begin(), why.end(), '\n', ' ');
                return OpenOutcome::Unreadable;
            }
        }

        // The value column has no declared type, so SQLite keeps each value in the storage class
        // it was bound with. Load relies on that when it compares the class with the type column.
        rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS prefs ("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, why);

        // A table of that name with other columns makes these fail: the file is not ours to use.
        const bool prepared =
            upsert.Prepare(db,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
            removeOne.Prepare(db, "DELETE FROM prefs WHERE key = ?1") && removeAll.Prepare(db, "DELETE FROM prefs") &&
            begin.Prepare(db, "BEGIN IMMEDIATE") && commit.Prepare(db, "COMMIT") && rollback.Prepare(db, "ROLLBACK");
        // The chain above stops at the first statement that fails, so the connection's error code
        // still belongs to that one.
        if (!prepared) return Fail(sqlite3_errcode(db), why, IsSchemaError(sqlite3_errcode(db)));

        return Load(why);
    }

    // Fills the map from the table. A row whose type number, storage class or range does not fit
    // is counted and skipped, but stays in the file; one bad row does not fail the open.
    OpenOutcome Load(std::string& why) {
        Statement select;
        if (!select.Prepare(db, "SELECT key, type, value FROM prefs")) {
            return Fail(sqlite3_errcode(db), why, IsSchemaError(sqlite3_errcode(db)));
        }
        int skipped = 0;
        int rc;
        while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
            sqlite3_stmt* row = select.Get();
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            // The length comes from SQLite and not from a terminator, so keys with embedded zero
            // bytes survive.
            std::string key(keyText != nullptr ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            const int type = sqlite3_column_int(row, 1);
            const int storage = sqlite3_column_type(row, 2);
            if (type == static_cast<int>(StoredType::Int) && storage == SQLITE_INTEGER) {
                const sqlite3_int64 number = sqlite3_column_int64(row, 2);
                // An integer such as 3000000000 exceeds the 32-bit maximum of 2147483647 and is
                // skipped, not cut down to a wrong number.
                if (number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max()) {
                    values.emplace(std::move(key), static_cast<std::int32_t>(number));
                    continue;
                }
            } else if (type == static_cast<int>(StoredType::Float) &&
                       (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
                // An integer in a Float row is accepted too: a stored 3 loads as 3.0f.
                values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
                continue;
            } else if (type == static_cast<int>(StoredType::String) && storage == SQLITE_TEXT) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                values.emplace(std::move(key), std::string(text != nullptr ? text : "",
                                                           static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
                continue;
            }
            ++skipped;
        }
        // Any ending other than DONE means the rows were not all read. TryOpen then clears the
        // partly filled map.
        if (rc != SQLITE_DONE) return Fail(rc, why);
        if (skipped > 0) {
            Log::Warning(Concat({"Preferences: ", Quoted(file), " holds ", std::to_string(skipped),
                                 " malformed value(s); they read as absent."}));
        }
        return OpenOutcome::Ok;
    }

    // Renames the file (and its log and index files) to "<file>.corrupt-<UTC time>".
    bool MoveAside(std::filesystem::path& aside, std::string& why) {
        std::error_code ec;
        const std::string base = Concat({".corrupt-", UtcStamp()});
        aside = WithSuffix(file, base);
        // Two moves within the same second would share a name, so later ones get "-2", "-3" and so
        // on.
        for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
            aside = WithSuffix(file, Concat({base, "-", std::to_string(n)}));
        }
        // The main file goes first: if this fails, its companions have not been touched and the
        // set stays together.
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        // A log file left beside a fresh store would be replayed into it, so these must go too.
        for (std::string_view companion : {"-wal", "-shm", "-journal"}) {
            const std::filesystem::path path = WithSuffix(file, companion);
            if (!std::filesystem::exists(path, ec)) continue;
            std::filesystem::rename(path, WithSuffix(aside, companion), ec);
            // A companion that cannot be renamed is deleted instead. If that fails as well,
            // returning false keeps Open from creating a new database beside the leftover log.
            if (ec) std::filesystem::remove(path, ec);
            if (ec) {
                why = Concat({path.native(), ": ", ec.message()});
                return false;
            }
        }
        return true;
    }

    void ReportWriteFailure(std::string_view what, std::string_view key) {
        if (writeFailing) return;
        writeFailing = true;
        const std::string subject = key.empty() ? std::string(what) : Concat({what, " '", key, "'"});
        Log::Error(Concat({"Preferences: ", subject, " could not be saved to ", Quoted(file), " (", Error(),
                           "); it holds for this run only. Further failures are not logged until a write succeeds."}));
    }

    // Parameters must be bound before the call. The reset makes the statement ready for its next
    // use but keeps the old bindings, so each use has to bind its own values again.
    void Run(Statement& statement, std::string_view what, std::string_view key) {
        sqlite3_stmt* stmt = statement.Get();
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE) {
            writeFailing = false;
        } else {
            ReportWriteFailure(what, key);
        }
    }

    // T is std::int32_t, float or std::string_view.
    template <typename T>
    void Store(std::string_view key, T value, std::string_view setter) {
        if (key.empty()) {
            Log::Error(Concat({"Preferences: ", setter, " with an empty key ignored."}));
            return;
        }
        using Held = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
        auto it = values.find(key);
        if (it == values.end()) {
            values.emplace(std::string(key), PreferenceValue(std::in_place_type<Held>, value));
        } else {
            // Replaces the value whatever type it had, so setting a float over an int changes the
            // key's type.
            it->second.template emplace<Held>(value);
        }
        if (db == nullptr) return;
        sqlite3_stmt* stmt = upsert.Get();
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them. That holds
        // because Run steps the statement before this function returns.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if constexpr (std::is_same_v<T, std::int32_t>) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Int));
            sqlite3_bind_int(stmt, 3, value);
        } else if constexpr (std::is_same_v<T, float>) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::Float));
            // Widening a float to double is exact, so the narrowing in Load gives back the same
            // float.
            sqlite3_bind_double(stmt, 3, static_cast<double>(value));
        } else {
            sqlite3_bind_int(stmt, 2, static_cast<int>(StoredType::String));
            // An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
            sqlite3_bind_text(stmt, 3, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                              SQLITE_STATIC);
        }
        Run(upsert, "the value of", key);
    }

    void BeginBatch() {
        // The counter rises even when nothing else happens. Two nested scopes take it from 0 to 2,
        // and only the first one reaches BEGIN.
        if (batchDepth++ > 0 || db == nullptr) return;
        // BEGIN IMMEDIATE takes the write lock right away, so a lock held elsewhere shows up here
        // and not at a write in the middle of the batch.
        const int rc = sqlite3_step(begin.Get());
        sqlite3_reset(begin.Get());
        inTransaction = rc == SQLITE_DONE;
        if (!inTransaction) {
            Log::Error(Concat({"Preferences: cannot start a batch in ", Quoted(file), " (", Error(),
                               "); its writes are committed one by one."}));
        }
    }

    void EndBatch() {
        // Inner scopes only count down. The test for 0 comes first, so an unmatched call cannot
        // make the depth negative.
        if (batchDepth == 0 || --batchDepth > 0) return;
        if (inTransaction) {
            inTransaction = false;
            const int rc = sqlite3_step(commit.Get());
            sqlite3_reset(commit.Get());
            if (rc != SQLITE_DONE) {
                // Reported before the rollback, which would overwrite the connection's error
                // message.
                ReportWriteFailure("a batch of writes", {});
                // Autocommit 0 means the failed COMMIT left its transaction open. Without the
                // rollback later writes would join it and the next BEGIN would fail. The map keeps
                // the batch's values either way.
                if (sqlite3_get_autocommit(db) == 0) {
                    sqlite3_step(rollback.Get());
                    sqlite3_reset(rollback.Get());
                }
            } else {
                writeFailing = false;
            }
        }
        // Runs after the transaction has ended and with the depth at 0, so Flush does its work now
        // and does not defer itself again.
        if (flushPending) {
            flushPending = false;
            Flush();
        }
    }

    void Flush() {
        // A checkpoint cannot run while this connection has a write transaction open, so the
        // request is remembered.
        if (batchDepth > 0) {
            flushPending = true;
            return;
        }
        if (db == nullptr) return;
        // TRUNCATE copies the log into the main file and then cuts the log to zero bytes. Without
        // write-ahead logging the call has no effect.
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Log::Warning(Concat({"Preferences: checkpoint of ", Quoted(file), " did not finish (", Error(),
                                 "); the writes are committed in its log and will be moved later."}));
        }
    }
};

PreferenceStore::PreferenceStore(const PreferenceStoreDef& def) : _impl(std::make_shared<PreferenceStoreImpl>(def)) {}

PreferenceStore::~PreferenceStore() = default;

// The type must match exactly, as no conversion is made: with 2.0f stored under a key, GetInt(key,
// 5) returns 5. GetFloat and GetString follow the same rule.
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    const std::int32_t* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _impl->values.find(key);
    if (it != _impl->values.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(defaultValue);
}

std::optional<PreferenceValue> PreferenceStore::Get(std::string_view key) const {
    auto it = _impl->values.find(key);
    if (it == _impl->values.end()) return std::nullopt;
    return it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _impl->values.find(key) != _impl->values.end();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    _impl->Store(key, value, "SetInt");
}

// NaN is refused before the map is touched, so the key keeps its earlier value. Infinities are
// passed on.
void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite would store NaN as NULL; it is never a meaningful setting.
    if (std::isnan(value)) {
        Log::Error(Concat({"Preferences: SetFloat of '", key, "' with NaN ignored."}));
        return;
    }
    _impl->Store(key, value, "SetFloat");
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    _impl->Store(key, value, "SetString");
}

void PreferenceStore::DeleteKey(std::string_view key) {
    PreferenceStoreImpl& impl = *_impl;
    auto it = impl.values.find(key);
    // A key that is not in the map ends here without a write to the file.
    if (it == impl.values.end()) return;
    impl.values.erase(it);
    if (impl.db == nullptr) return;
    sqlite3_bind_text(impl.removeOne.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    impl.Run(impl.removeOne, "the deletion of", key);
}

void PreferenceStore::DeleteAll() {
    PreferenceStoreImpl& impl = *_impl;
    impl.values.clear();
    if (impl.db == nullptr) return;
    // The statement has no condition, so it also removes rows that Load skipped as malformed.
    impl.Run(impl.removeAll, "the deletion of all values", {});
}

void PreferenceStore::Flush() {
    _impl->Flush();
}

std::map<std::string, PreferenceValue> PreferenceStore::Snapshot() const {
    // Copies out of the unordered map into a sorted one; later writes do not change the result.
    return std::map<std::string, PreferenceValue>(_impl->values.begin(), _impl->values.end());
}

bool PreferenceStore::IsPersistent() const {
    // False both for a store without a path and for one whose file could not be opened. True does
    // not promise that the last write succeeded.
    return _impl->db != nullptr;
}

const std::filesystem::path& PreferenceStore::File() const {
    return _impl->file;
}

PreferenceStore::Batch::Batch(PreferenceStore& store) : _impl(store._impl) {
    store._impl->BeginBatch();
}

PreferenceStore::Batch::~Batch() {
    // When the store was destroyed first, the lock yields null and nothing is done, since the
    // state's destructor has already ended the batch.
    if (std::shared_ptr<PreferenceStoreImpl> impl = _impl.lock()) impl->EndBatch();
}

}  // namespace engine
