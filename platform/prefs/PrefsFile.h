#pragma once
// The settings file: one SQLite table `prefs(key, type, value)` written in whole transactions.
//
// Journal: WAL with synchronous=NORMAL. A save is one transaction; its commit appends the
// changed pages and a commit frame to the -wal file with plain write() calls, so the moment
// COMMIT returns the save is in the kernel and survives the process being killed, and a
// transaction whose commit frame never made it is ignored when the file is next opened. A kill
// therefore leaves exactly the last completed save. NORMAL skips the fsync on every commit
// (that fsync costs milliseconds on phone flash, a frame's budget); it only syncs at
// checkpoints. The price is that a power cut or kernel crash may roll back the latest saves,
// but never leaves half of one. FULL would make every save survive power loss too, at one
// flush per save. A rollback journal (DELETE/TRUNCATE) is as safe against a kill but writes
// every page twice and needs several flushes per commit to stay consistent through a power
// cut; with synchronous=OFF it is fast, but then a power cut can corrupt the file.
//
// The -wal is bounded (small auto-checkpoint, 64 KB size limit) and Checkpoint() empties it, so
// saves keep working with little disk left; a save that meets a full disk checkpoints and tries
// once more.
//
// A file that is not a settings database, or that is damaged, is renamed to `<name>.corrupt-<N>`
// (its -wal goes with it as `<name>.corrupt-<N>-wal`, so the copy opens with the sqlite3 shell as
// is), one error line is logged, and a fresh file takes its place. Errors of the surroundings (a
// full disk, a read-only folder, a -wal that cannot be opened) never move it: it is read as it is,
// the progress kept, and the store runs without saving. A file locked by another process is
// left alone and the store runs without it. Keys and values are always bound as parameters.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsFile {
  public:
    // Opens or creates `path` (and its folder) and reads every entry into `values`. Returns
    // null when no usable file could be had; the reason has been logged and `values` is empty.
    static std::unique_ptr<PrefsFile> Open(const std::filesystem::path& path, PrefMap& values);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // One transaction: when `clearAll` every stored row goes first; then each key of `changed`
    // is written from `values`, or deleted when `values` no longer holds it. All or nothing;
    // a failure is logged and leaves the file as it was.
    bool Write(bool clearAll, const PrefMap& values,
               const std::set<std::string, std::less<>>& changed);

    const std::filesystem::path& path() const { return path_; }

    // The name a corrupt file is moved to: the first `<path>.corrupt-<N>` not taken, N from 1.
    // One stored row as it is in the file, for the read-only dump: `type` is the stored type
    // name and `matches` false when the value does not fit it (it then holds the value's text).
    struct StoredRow {
        std::string key;
        std::string type;
        PrefValue value;
        bool matches = true;
    };
    // Reads every row of an existing file without creating, changing or moving anything.
    // False with `error` set when there is no file or it cannot be read.
    static bool ReadRows(const std::filesystem::path& path, std::vector<StoredRow>& rows,
                         std::string& error);

    // Nothing when no free name can be established (a check failed, or too many are taken).
    static std::optional<std::filesystem::path> CorruptPath(const std::filesystem::path& path);

    // Folds the -wal into the file and truncates it. False when a reader or a full disk stops it.
    bool Checkpoint();

  private:
    struct Statements;

    PrefsFile(std::filesystem::path path, sqlite3* db);
    bool Prepare();
    std::string LastError() const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    bool retrying_ = false;  // inside the one retry after a full disk
};

}  // namespace engine
