#pragma once
// The game's persistent key/value settings: each key holds one int, one float or one string. Backed by an
// SQLite database (settings.db) in write-ahead-log mode, so every committed write survives the process
// being killed. A write outside a batch commits on its own; the writes of a batch (the game opens one per
// frame) commit together, so a kill keeps all of them or none. Save() additionally checkpoints the log into
// the database file and syncs it, which also survives a power loss. Main thread only.
//
// A commit that fails (a full disk, a file made read-only) loses nothing while the process lives: the
// store keeps every write since the last commit that succeeded, answers reads from them, and writes them
// all again with each later commit until one succeeds. SaveProblem() says why meanwhile.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/core/Result.h"

namespace rt {

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;

    struct Entry {
        std::string key;
        Value value;
        // Set when the row's value does not fit its type (text or a blob in a float row, an integer beyond
        // 32 bits in an int row): what it holds, as `the text "lots"`. Such a key answers every reader's
        // fallback, and `value` holds its type's zero.
        std::optional<std::string> misstored;

        // "int", "float" or "string".
        const char* TypeName() const;
        // The value as text; a float in its shortest round-trip form (0.1, 30).
        std::string ValueText() const;
    };

    static constexpr const char* kFileName = "settings.db";

    // The folder that holds settings.db: `saveDir` when not empty, else $XDG_DATA_HOME/store-game when that
    // variable is set and not empty, else $HOME/.local/share/store-game. Fails when none of them is known.
    static Result<std::filesystem::path> ResolveFolder(const std::string& saveDir);

    // Opens (creating as needed) `folder`/settings.db. A file that is not a readable database is moved
    // aside to settings.db.corrupt-<YYYYMMDD-HHMMSS> (with its -wal and -shm files), logged as an error,
    // and replaced by a fresh store. Fails when the folder or the database cannot be created or written.
    static Result<std::unique_ptr<SettingsStore>> Open(const std::filesystem::path& folder);
    // A store that lives in memory only (tests, headless tools).
    static std::unique_ptr<SettingsStore> OpenInMemory();

    // The process-wide store the game reads and writes. When none was set, the first call opens an
    // in-memory store, so code that runs without a save folder still works.
    static SettingsStore& Current();
    // Replaces the process-wide store; nullptr drops it (the next Current() opens an in-memory one).
    // References returned by Current() before stay valid only until then.
    static void SetCurrent(std::unique_ptr<SettingsStore> store);

    // Commits an open batch (and saves, when Save() was called inside it).
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key that is absent, holds another type or a value its type cannot hold answers `fallback`.
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    // Writing a key replaces its value and its type. A failed write is logged as an error.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;

    // Groups the writes that follow into one transaction, up to CommitBatch(); the reads in between see
    // its writes at once and share its lock of the database. Nothing happens while a batch is open already;
    // a batch that reads and writes nothing costs nothing.
    void BeginBatch();
    // Commits and closes the open batch, then saves when Save() was called inside it; Ok also when the
    // batch wrote nothing. A failed commit keeps the writes for the next commit (while the process lives)
    // and is logged once until a commit succeeds; a failed save is logged.
    Status CommitBatch();
    bool InBatch() const;

    // Checkpoints the write-ahead log into the database file and syncs it to disk, after committing what
    // is pending. Inside a batch it waits for the batch's commit, so that the batch stays whole, and
    // answers Ok.
    Status Save();

    // Why the writes since the last commit that succeeded are not on disk ("the disk is full"); nothing
    // while every commit succeeds.
    std::optional<std::string> SaveProblem() const;

    // Every key with its type and value, ordered by key.
    std::vector<Entry> Entries() const;

    // The database file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    explicit SettingsStore(std::unique_ptr<Impl> impl);
    void Write(std::string_view key, const Value& value);

    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
