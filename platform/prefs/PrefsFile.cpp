#include "platform/prefs/PrefsFile.h"

#include <signal.h>
#include <sqlite3.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
// Opening waits this long for another connection's lock before giving up on the file.
constexpr int BusyTimeoutMs = 50;
// The settings are a few kilobytes: checkpoint every 16 pages and cut the -wal back to 64 KB,
// so saves keep working with little disk left and under a small file-size limit.
constexpr const char* WalBoundsSql =
    "PRAGMA wal_autocheckpoint=16; PRAGMA journal_size_limit=65536";
// Names tried for a file moved aside before giving up on finding a free one.
constexpr int MaxAsideNames = 1000;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

enum class Presence { Missing, Present, Unknown };

// A failed check (permission denied, a name over the limit) is Unknown, never "there".
Presence Lookup(const std::filesystem::path& path) {
    std::error_code error;
    const auto type = std::filesystem::symlink_status(path, error).type();
    if (type == std::filesystem::file_type::not_found) return Presence::Missing;
    if (error || type == std::filesystem::file_type::none) return Presence::Unknown;
    return Presence::Present;
}

bool Exists(const std::filesystem::path& path) {
    return Lookup(path) == Presence::Present;
}

// Only what the file itself says may move it aside: it is not a database, or it is damaged.
// Anything else (no space, no permission, a -wal that cannot be opened) is about its
// surroundings, and the progress in it is still good.
bool IsEvidenceAgainstFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int code) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (text.empty()) text = sqlite3_errstr(code);
    return text;
}

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (bytes == nullptr) return {};
    return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
    const std::string type = Text(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return PrefValue(static_cast<int32_t>(v));
    }
    if (type == "float") {
        // SQLite stores a NaN as NULL.
        if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
            return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
        return std::nullopt;
    }
    if (type == "string" && storage == SQLITE_TEXT) return PrefValue(Text(row, 2));
    return std::nullopt;
}

enum class Outcome { Ok, Unreadable, Busy, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string reason;
    int code = SQLITE_OK;
    DbPtr db;
    int skippedRows = 0;
};

Attempt Fail(bool fileExisted, DbPtr db, int code) {
    Attempt attempt;
    attempt.reason = Describe(db.get(), code);
    const int primary = code & 0xff;
    attempt.code = code;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        attempt.outcome = Outcome::Busy;
    } else if (fileExisted && IsEvidenceAgainstFile(code)) {
        attempt.outcome = Outcome::Unreadable;
    }
    return attempt;
}

// Runs `sql` to its end, collecting the first column of each row when asked.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* firstColumn = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StatementPtr statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (firstColumn != nullptr) firstColumn->push_back(Text(statement.get(), 0));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads every row of the prefs table into `values`; rows whose value does not match their type
// are counted in `skipped`. On failure `values` is left empty.
int ReadRows(sqlite3* db, PrefMap& values, int& skipped) {
    sqlite3_stmt* rawRows = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rawRows, nullptr);
    StatementPtr rows(rawRows);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (auto value = ReadValue(rows.get())) {
            values.insert_or_assign(Text(rows.get(), 0), std::move(*value));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        values.clear();
        return rc;
    }
    return SQLITE_OK;
}

// Opens `path` for reading only and loads it, without creating or changing anything; with
// `immutable` SQLite neither locks nor looks for a -wal, which still reads a folder where no
// -shm can be made. Null when the file cannot be read at all.
DbPtr OpenForReading(const std::filesystem::path& path, bool immutable, PrefMap& values,
                     int& skipped) {
    values.clear();
    skipped = 0;
    sqlite3* raw = nullptr;
    const std::string name = immutable ? "file:" + path.string() + "?immutable=1" : path.string();
    // The URI form needs its '?' and '%' escaped; paths with them fall back to the plain form.
    if (immutable && path.string().find_first_of("?#%") != std::string::npos) return nullptr;
    const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return nullptr;
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    if (ReadRows(db.get(), values, skipped) != SQLITE_OK) return nullptr;
    return db;
}

// What a player can do about an environment error, by its code.
std::string Advice(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "Free some space on the disk and start again";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "Make the file and its folder writable, or choose another folder with "
                   "--data-dir";
        default:
            return "Check that the file, its -wal and -shm companions and its folder can be "
                   "written, or choose another folder with --data-dir";
    }
}

Attempt TryOpen(const std::filesystem::path& path, PrefMap& values) {
    values.clear();
    const bool existed = Exists(path);
    // Something other than a file in its place (a folder) can never be a settings file.
    std::error_code typeError;
    if (existed && !std::filesystem::is_regular_file(path, typeError) && !typeError) {
        Attempt attempt;
        attempt.outcome = Outcome::Unreadable;
        attempt.reason = "not a file";
        return attempt;
    }
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return Fail(existed, std::move(db), rc);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);

    // Nothing is changed before the file has proved to be ours: the first read of a file that
    // is not a database fails here, with SQLITE_NOTADB. Damaged pages can hide in parts a plain
    // read never touches; the file is small, so check all of it once rather than fail on some
    // later save.
    std::vector<std::string> check;
    if ((rc = Query(db.get(), "PRAGMA quick_check", &check)) != SQLITE_OK)
        return Fail(existed, std::move(db), rc);
    if (check.size() != 1 || check[0] != "ok") {
        Attempt attempt;
        attempt.outcome = Outcome::Unreadable;
        attempt.reason = "damaged: " + (check.empty() ? std::string("no result") : check[0]);
        return attempt;
    }
    if ((rc = Query(db.get(), CreateTableSql)) != SQLITE_OK)
        return Fail(existed, std::move(db), rc);

    int skipped = 0;
    if ((rc = ReadRows(db.get(), values, skipped)) != SQLITE_OK) {
        // A prefs table of another shape: this file is not ours.
        if (existed && (rc & 0xff) == SQLITE_ERROR) {
            Attempt attempt;
            attempt.outcome = Outcome::Unreadable;
            attempt.reason = Describe(db.get(), rc);
            return attempt;
        }
        return Fail(existed, std::move(db), rc);
    }
    std::vector<std::string> mode;
    if ((rc = Query(db.get(), "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK ||
        (rc = sqlite3_exec(db.get(), WalBoundsSql, nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = Query(db.get(), "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        values.clear();
        return Fail(false, std::move(db), rc);
    }
    if (mode.empty() || mode[0] != "wal") {
        Log::Warning("settings file " + path.string() + " runs in journal mode " +
                     (mode.empty() ? std::string("unknown") : mode[0]) +
                     " instead of wal; saves stay atomic but are slower");
    }
    Attempt attempt;
    attempt.outcome = Outcome::Ok;
    attempt.db = std::move(db);
    attempt.skippedRows = skipped;
    return attempt;
}

// Moves the file and its journals out of the way. A stale -wal left behind would be replayed
// into the fresh file, so it goes too; the -shm index is rebuilt from the -wal and can go.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               std::error_code& error) {
    const auto found = PrefsFile::CorruptPath(path);
    if (!found) {
        error = std::make_error_code(std::errc::file_exists);
        return std::nullopt;
    }
    const std::filesystem::path target = *found;
    std::filesystem::rename(path, target, error);
    if (error) return std::nullopt;
    for (std::string_view journal : {"-wal", "-journal"}) {
        const std::filesystem::path from = WithSuffix(path, journal);
        if (!Exists(from)) continue;
        std::error_code ignored;
        std::filesystem::rename(from, WithSuffix(target, journal), ignored);
        if (ignored) std::filesystem::remove(from, ignored);
    }
    std::error_code ignored;
    std::filesystem::remove(WithSuffix(path, "-shm"), ignored);
    return target;
}

const char* const NoSaveNote = "playing on default settings, and settings will not be saved";

// A fresh, empty file next to a copy moved aside that reads cleanly now (an earlier start may
// have moved it for a passing reason): say where the old progress is and how to take it back.
void OfferBackMovedAside(const std::filesystem::path& path) {
    std::optional<std::filesystem::path> newest;
    for (int n = 1; n <= MaxAsideNames; ++n) {
        const auto candidate = WithSuffix(path, ".corrupt-" + std::to_string(n));
        if (Lookup(candidate) != Presence::Present) break;
        newest = candidate;
    }
    if (!newest) return;
    PrefMap old;
    int skipped = 0;
    DbPtr db = OpenForReading(*newest, false, old, skipped);
    if (db == nullptr || old.empty()) return;
    std::vector<std::string> check;
    if (Query(db.get(), "PRAGMA quick_check", &check) != SQLITE_OK || check.size() != 1 ||
        check[0] != "ok")
        return;
    Log::Warning("settings file " + path.string() + " is empty, but " + newest->string() +
                 ", moved aside earlier, reads fine and holds " + std::to_string(old.size()) +
                 " settings. To take that progress back, quit the game and rename it to " +
                 path.filename().string() + ".");
}

#ifndef NDEBUG
// Crash testing (scripts/soak --kill-every-write): CHIMERA_PREFS_KILL_AT_WRITE=N ends the
// process with SIGKILL as its N-th save begins, so that save never lands.
void KillAtChosenWrite() {
    static const long target = [] {
        const char* value = std::getenv("CHIMERA_PREFS_KILL_AT_WRITE");
        return value != nullptr ? std::strtol(value, nullptr, 10) : 0L;
    }();
    static long writes = 0;
    if (target > 0 && ++writes == target) raise(SIGKILL);
}
#endif

}  // namespace

struct PrefsFile::Statements {
    StatementPtr begin, commit, rollback, clear, upsert, remove;
};

std::optional<std::filesystem::path> PrefsFile::CorruptPath(const std::filesystem::path& path) {
    for (int n = 1; n <= MaxAsideNames; ++n) {
        const std::filesystem::path candidate = WithSuffix(path, ".corrupt-" + std::to_string(n));
        const Presence file = Lookup(candidate);
        const Presence wal = Lookup(WithSuffix(candidate, "-wal"));
        if (file == Presence::Unknown || wal == Presence::Unknown) return std::nullopt;
        if (file == Presence::Missing && wal == Presence::Missing) return candidate;
    }
    return std::nullopt;
}

bool PrefsFile::ReadRows(const std::filesystem::path& path, std::vector<StoredRow>& rows,
                         std::string& error) {
    rows.clear();
    if (Lookup(path) != Presence::Present) {
        error = "no settings file at " + path.string();
        return false;
    }
    PrefMap ignored;
    int skipped = 0;
    DbPtr db = OpenForReading(path, false, ignored, skipped);
    if (db == nullptr) db = OpenForReading(path, true, ignored, skipped);
    if (db == nullptr) {
        error = "settings file " + path.string() + " cannot be read as a settings database";
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM prefs ORDER BY key", -1,
                                &raw, nullptr);
    StatementPtr statement(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement.get())) {
        StoredRow row{Text(statement.get(), 0), Text(statement.get(), 1), 0, true};
        if (auto value = ReadValue(statement.get())) {
            row.value = std::move(*value);
        } else {
            row.value = Text(statement.get(), 2);
            row.matches = false;
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        error = "settings file " + path.string() + ": " + Describe(db.get(), rc);
        return false;
    }
    return true;
}

std::unique_ptr<PrefsFile> PrefsFile::Open(const std::filesystem::path& path, PrefMap& values) {
    const std::string name = path.string();
    std::error_code folderError;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), folderError);

    Attempt attempt = TryOpen(path, values);
    if (attempt.outcome == Outcome::Unreadable) {
        attempt.db.reset();
        std::error_code moveError;
        const auto target = MoveAside(path, moveError);
        if (!target) {
            Log::Error("settings file " + name + " could not be read (" + attempt.reason +
                       ") nor moved aside (" + moveError.message() + "); " + NoSaveNote +
                       ". Move or delete that file to keep settings again.");
            return nullptr;
        }
        Log::Error("settings file " + name + " could not be read (" + attempt.reason +
                   "); moved it to " + target->string() +
                   " and started from default settings. Nothing is needed to play on; the old "
                   "file is kept there, so nothing is lost.");
        attempt = TryOpen(path, values);
    }
    switch (attempt.outcome) {
        case Outcome::Ok:
            break;
        case Outcome::Busy:
            Log::Error("settings file " + name + " is locked by another process (" +
                       attempt.reason + "); " + NoSaveNote +
                       ". Close the other copy of the game and start again.");
            return nullptr;
        case Outcome::Unreadable:
        case Outcome::Failed: {
            // The file may be fine and only its surroundings wrong: keep the progress in it.
            int skipped = 0;
            const bool loaded =
                Exists(path) && (OpenForReading(path, false, values, skipped) != nullptr ||
                                 OpenForReading(path, true, values, skipped) != nullptr);
            if (loaded) {
                Log::Error("settings file " + name + " can be read but not saved to (" +
                           attempt.reason +
                           "); the progress in it is loaded, and this "
                           "session's changes will not be kept. " +
                           Advice(attempt.code) + ".");
                return nullptr;
            }
            values.clear();
            Log::Error("settings file " + name + " could not be opened (" + attempt.reason +
                       (folderError ? ", " + folderError.message() : std::string()) + "); " +
                       NoSaveNote + ". " + Advice(attempt.code) + ".");
            return nullptr;
        }
    }
    if (values.empty()) OfferBackMovedAside(path);
    if (attempt.skippedRows > 0) {
        Log::Warning("settings file " + name + ": ignored " + std::to_string(attempt.skippedRows) +
                     " entries whose value does not match their type; they read as defaults");
    }
    std::unique_ptr<PrefsFile> file(new PrefsFile(path, attempt.db.release()));
    if (!file->Prepare()) {
        Log::Error("settings file " + name + " could not be prepared for saving (" +
                   file->LastError() + "); " + NoSaveNote + ".");
        values.clear();
        return nullptr;
    }
    return file;
}

PrefsFile::PrefsFile(std::filesystem::path path, sqlite3* db)
    : path_(std::move(path)), db_(db), statements_(std::make_unique<Statements>()) {}

PrefsFile::~PrefsFile() {
    // Statements must be finalized before the connection closes; closing the last connection
    // checkpoints the -wal into the main file.
    statements_.reset();
    sqlite3_close_v2(db_);
}

bool PrefsFile::Prepare() {
    const auto prepare = [this](const char* sql, StatementPtr& out) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
    Statements& s = *statements_;
    return prepare("BEGIN IMMEDIATE", s.begin) && prepare("COMMIT", s.commit) &&
           prepare("ROLLBACK", s.rollback) && prepare("DELETE FROM prefs", s.clear) &&
           prepare("REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", s.upsert) &&
           prepare("DELETE FROM prefs WHERE key = ?1", s.remove);
}

bool PrefsFile::Checkpoint() {
    return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
           SQLITE_OK;
}

std::string PrefsFile::LastError() const {
    return Describe(db_, sqlite3_extended_errcode(db_));
}

bool PrefsFile::Write(bool clearAll, const PrefMap& values,
                      const std::set<std::string, std::less<>>& changed) {
    const auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    const auto bindText = [](sqlite3_stmt* statement, int index, std::string_view text) {
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8) == SQLITE_OK;
    };
    const auto bindValue = [&](sqlite3_stmt* statement, const PrefValue& value) {
        if (!bindText(statement, 2, PrefTypeName(static_cast<PrefType>(value.index()))))
            return false;
        if (const auto* i = std::get_if<int32_t>(&value))
            return sqlite3_bind_int(statement, 3, *i) == SQLITE_OK;
        if (const auto* f = std::get_if<float>(&value))
            return sqlite3_bind_double(statement, 3, static_cast<double>(*f)) == SQLITE_OK;
        return bindText(statement, 3, std::get<std::string>(value));
    };

#ifndef NDEBUG
    if (!retrying_) KillAtChosenWrite();
#endif
    Statements& s = *statements_;
    const auto fail = [&](std::string_view step) {
        const std::string reason = LastError();
        const bool full = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_FULL;
        if (sqlite3_get_autocommit(db_) == 0) run(s.rollback.get());
        // A full disk: folding the -wal into the file and cutting it back often frees enough.
        if (full && !retrying_) {
            retrying_ = true;
            Checkpoint();
            const bool saved = Write(clearAll, values, changed);
            retrying_ = false;
            return saved;
        }
        Log::Error("settings file " + path_.string() + ": save failed while " + std::string(step) +
                   " (" + reason +
                   "); the changes are kept in memory and the next save tries again");
        return false;
    };

    if (!run(s.begin.get())) return fail("starting it");
    if (clearAll && !run(s.clear.get())) return fail("clearing all keys");
    for (const std::string& key : changed) {
        const auto it = values.find(key);
        sqlite3_stmt* statement = it == values.end() ? s.remove.get() : s.upsert.get();
        if (!bindText(statement, 1, key) ||
            (it != values.end() && !bindValue(statement, it->second)) || !run(statement)) {
            return fail("writing key '" + key + "'");
        }
    }
    if (!run(s.commit.get())) return fail("committing it");
    return true;
}

}  // namespace engine
