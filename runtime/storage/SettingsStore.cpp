#include "runtime/storage/SettingsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <system_error>

#include "runtime/core/Log.h"
#include "runtime/storage/FolderLock.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// Resets a cached statement when a query that used it goes out of scope.
struct StatementResetter {
    void operator()(sqlite3_stmt* statement) const {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
using ActiveQuery = std::unique_ptr<sqlite3_stmt, StatementResetter>;
using Value = SettingsStore::Value;

// No declared type on `value`: the column keeps each value's own storage class, so the string "12" stays
// text. `type` is the authority on what a key holds.
constexpr const char* kSchema =
    "PRAGMA synchronous = NORMAL;"
    "PRAGMA busy_timeout = 1000;"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
    "WITHOUT ROWID;";

const char* TypeNameOf(const Value& value) {
    static constexpr const char* kNames[] = {"int", "float", "string"};
    return kNames[value.index()];
}

std::string FloatText(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Whether a value SQLite holds as `storageClass` is one a key of `type` can answer: an int row holds an
// integer within 32 bits, a float row a real or an integer (or NULL, the stored form of no number), a
// string row text. Rows planted by other programs can hold anything.
bool FitsType(sqlite3_stmt* statement, int column, std::string_view type) {
    const int storageClass = sqlite3_column_type(statement, column);
    if (type == "int") {
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        return storageClass == SQLITE_INTEGER && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max();
    }
    if (type == "float") return storageClass != SQLITE_TEXT && storageClass != SQLITE_BLOB;
    return storageClass == SQLITE_TEXT;
}

// What a row that does not fit its type holds, for the error line that names the key.
std::string MisstoredText(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return "the integer " + std::to_string(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return "the real number " +
                   FloatText(static_cast<float>(sqlite3_column_double(statement, column)));
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(statement, column)) + " bytes";
        case SQLITE_NULL:
            return "no value (NULL)";
        default:
            return "the text \"" + Log::Excerpt(ColumnText(statement, column)) + "\"";
    }
}

// The row's value as its type; a row that does not fit its type gives the type's zero and says what it holds.
SettingsStore::Entry ColumnEntry(sqlite3_stmt* statement, std::string key, std::string_view type) {
    constexpr int kValueColumn = 2;
    SettingsStore::Entry entry{std::move(key), std::string(), {}};
    const bool fits = FitsType(statement, kValueColumn, type);
    if (!fits) entry.misstored = MisstoredText(statement, kValueColumn);
    if (type == "int") {
        entry.value = fits ? sqlite3_column_int(statement, kValueColumn) : 0;
    } else if (type == "float") {
        entry.value = fits ? static_cast<float>(sqlite3_column_double(statement, kValueColumn)) : 0.0f;
    } else if (fits) {
        entry.value = ColumnText(statement, kValueColumn);
    }
    return entry;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLite binds a null pointer as NULL; an empty view may carry one.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* statement, int index, const Value& value) {
    if (auto i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *i);
    } else if (auto f = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, *f);
    } else {
        BindText(statement, index, std::get<std::string>(value));
    }
}

bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves `file` and its -wal/-shm companions to <file>.corrupt-<time>[-N]; returns the new database name.
Result<fs::path> MoveAside(const fs::path& file) {
    std::string base = file.string() + ".corrupt-" + Timestamp();
    fs::path target = base;
    for (int n = 2; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code error;
    fs::rename(file, target, error);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (!error && fs::exists(companion)) fs::rename(companion, target.string() + suffix, error);
    }
    if (error) {
        return Result<fs::path>::Failure("cannot move the corrupt settings database " + file.string() +
                                         " aside: " + error.message());
    }
    return target;
}

Status CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return Status::Failure("cannot create the settings folder " + folder.string() + ": " +
                               error.message());
    }
    if (!fs::is_directory(folder)) {
        return Status::Failure("the settings folder " + folder.string() + " is not a directory");
    }
    return Status::Ok();
}

// SQLite opens no file whose absolute path is as long as its file layer's limit (512 on this system).
Status PathFits(const fs::path& file) {
    const std::size_t length = fs::absolute(file).string().size();
    const std::size_t limit = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
    if (length < limit) return Status::Ok();
    return Status::Failure("the save folder's path is too long: the save file " + file.string() +
                           " would be " + std::to_string(length) + " characters, and at most " +
                           std::to_string(limit - 1) +
                           " fit; play on a folder with a shorter path (--save-dir)");
}

std::unique_ptr<SettingsStore>& CurrentSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

struct SettingsStore::Impl {
    // Held while the database is open (and released after it closes): no other process plays on the folder.
    std::optional<FolderLock> lock;
    fs::path file;
    Database db;
    Statement find, has, upsert, all, checkpoint;

    // Opens `name` and prepares the cached statements. Returns the SQLite result code of the first step
    // that failed (SQLITE_OK on success) and sets `error` to its message.
    int Connect(const std::string& name, std::string& error) {
        sqlite3* raw = nullptr;
        int code = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db.reset(raw);
        if (code == SQLITE_OK) code = Configure();
        if (code == SQLITE_OK && sqlite3_db_readonly(db.get(), "main") == 1) code = SQLITE_READONLY;
        if (code != SQLITE_OK) error = OpenFailureText(code);
        return code;
    }

    int Configure() {
        // Switching to WAL reads the header, so a file that is not a database fails right here.
        int code = sqlite3_exec(db.get(), "PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) code = sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) code = QuickCheck();
        const std::pair<Statement*, const char*> statements[] = {
            {&find, "SELECT value FROM settings WHERE key = ?1 AND type = ?2"},
            {&has, "SELECT 1 FROM settings WHERE key = ?1"},
            {&upsert,
             "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&all, "SELECT key, type, value FROM settings ORDER BY key"},
            {&checkpoint, "PRAGMA wal_checkpoint(TRUNCATE)"},
        };
        for (auto [statement, sql] : statements) {
            if (code != SQLITE_OK) break;
            sqlite3_stmt* raw = nullptr;
            code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            statement->reset(raw);
        }
        return code;
    }

    // What kept the database from opening, in words that say what to do about it. SQLite's own message
    // says "not an error" for the failures found here rather than by SQLite.
    std::string OpenFailureText(int code) const {
        switch (code & 0xff) {
            case SQLITE_NOTADB:
                return "it is not a database file";
            case SQLITE_CORRUPT:
                return "some of its pages are damaged";
            case SQLITE_READONLY:
            case SQLITE_PERM:
                return "the file is read-only; make it writable, or play on another --save-dir";
            case SQLITE_FULL:
                return "the disk is full; free some space and start the game again";
            default:
                return db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        }
    }

    // A damaged page can leave the header readable; quick_check reads every page.
    int QuickCheck() {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &raw, nullptr);
        Statement check(raw);
        if (code != SQLITE_OK) return code;
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) return code;
        return ColumnText(check.get(), 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }

    // Runs `statement` bound to `key` (and `type`); the query stays active, positioned on its first row.
    ActiveQuery Query(const Statement& statement, std::string_view key, const char* type = nullptr) {
        JoinBatch();
        ActiveQuery query(statement.get());
        BindText(query.get(), 1, key);
        if (type) BindText(query.get(), 2, type);
        return query;
    }

    // Begins the open batch's transaction at its first read or write: its reads then share one read lock
    // of the database instead of taking one each.
    void JoinBatch() {
        if (!batching || InTransaction()) return;
        if (sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error("cannot begin a batch of settings in " + Name() + ": " + Error());
        }
    }

    // Keeps `value` as the key's latest write until a commit puts it on disk.
    void Remember(std::string_view key, const Value& value) {
        if (auto held = unwritten.find(key); held != unwritten.end()) {
            held->second = value;
        } else {
            unwritten.emplace(std::string(key), value);
        }
    }

    // The key's write since the last commit that succeeded, if any: it answers before the database, which
    // lost it when a failed commit rolled back.
    const Value* Unwritten(std::string_view key) const {
        auto held = unwritten.find(key);
        return held == unwritten.end() ? nullptr : &held->second;
    }

    bool Upsert(std::string_view key, const Value& value) {
        auto query = Query(upsert, key, TypeNameOf(value));
        BindValue(query.get(), 3, value);
        if (sqlite3_step(query.get()) == SQLITE_DONE) return true;
        NoteFailure("cannot write the setting '" + std::string(key) + "' to " + Name());
        return false;
    }

    // Commits the open transaction; after a failure it first writes again everything no commit has put on
    // disk since, merged with the newer writes. A commit that fails rolls back and keeps all of it in
    // `unwritten`, so the next one tries again and nothing the game wrote is lost while the process lives.
    Status Commit() {
        if (failureCode != SQLITE_OK && !RewriteUnwritten()) return Failed();
        if (!InTransaction()) return Status::Ok();
        if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            NoteFailure("cannot commit the settings written to " + Name());
            return Failed();
        }
        if (failureCode != SQLITE_OK) {
            Log::Info("the settings are saved again to " + Name() + ", with the " +
                      std::to_string(unwritten.size()) + " settings that had waited since the failure");
        }
        unwritten.clear();
        failureCode = SQLITE_OK;
        return Status::Ok();
    }

    bool RewriteUnwritten() {
        if (!InTransaction() && sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            NoteFailure("cannot begin writing the settings to " + Name());
            return false;
        }
        for (const auto& [key, value] : unwritten) {
            if (!Upsert(key, value)) return false;
        }
        return true;
    }

    // Logs the first failure of a run of them, and leaves no transaction open: what it held waits in
    // `unwritten` for the next commit.
    void NoteFailure(const std::string& what) {
        const int code = sqlite3_extended_errcode(db.get());
        if (failureCode == SQLITE_OK) {
            Log::Error(what + ": " + Error() + "; the game keeps the changes and tries again at every save");
        }
        failureCode = code == SQLITE_OK ? SQLITE_ERROR : code;
        if (InTransaction()) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }

    Status Failed() const {
        return Status::Failure("cannot save the settings to " + Name() + ": " + ProblemText());
    }

    // Why the settings cannot be saved, in words a player can act on.
    std::string ProblemText() const {
        switch (failureCode & 0xff) {
            case SQLITE_FULL:
                return "the disk is full";
            case SQLITE_READONLY:
            case SQLITE_PERM:
                return "the save file cannot be written to";
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return "another program is using the save file";
            case SQLITE_IOERR:
                return "the disk reports an error writing the save file";
            default:
                return sqlite3_errstr(failureCode);
        }
    }

    Status Checkpoint() {
        ActiveQuery query(checkpoint.get());
        if (sqlite3_step(query.get()) != SQLITE_ROW)
            return Status::Failure("cannot save settings: " + Error());
        // The first column is 1 when another connection kept the checkpoint from completing.
        if (sqlite3_column_int(query.get(), 0) != 0)
            return Status::Failure("cannot save settings: database busy");
        return Status::Ok();
    }

    bool InTransaction() const { return sqlite3_get_autocommit(db.get()) == 0; }
    std::string Name() const { return file.empty() ? std::string("the in-memory store") : file.string(); }
    std::string Error() const { return sqlite3_errmsg(db.get()); }

    // Writes join a batch's transaction between BeginBatch() and CommitBatch().
    bool batching = false;
    // Save() was called inside the batch: the checkpoint follows its commit.
    bool saveAtCommit = false;
    // Every key written since the last commit that succeeded, with its latest value.
    std::map<std::string, Value, std::less<>> unwritten;
    // The SQLite result code of the failure that keeps `unwritten` off the disk; SQLITE_OK while none does.
    // While it is set, the next commit writes `unwritten` again first. A run of failures writes one error
    // line.
    int failureCode = SQLITE_OK;
};

const char* SettingsStore::Entry::TypeName() const {
    return TypeNameOf(value);
}

std::string SettingsStore::Entry::ValueText() const {
    if (auto i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&value)) return FloatText(*f);
    return std::get<std::string>(value);
}

Result<fs::path> SettingsStore::ResolveFolder(const std::string& saveDir) {
    if (!saveDir.empty()) return fs::path(saveDir);
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return fs::path(dataHome) / "store-game";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "store-game";
    return Result<fs::path>::Failure(
        "cannot find a folder for the settings: HOME is not set (use --save-dir)");
}

Result<std::unique_ptr<SettingsStore>> SettingsStore::Open(const fs::path& folder) {
    using Opened = Result<std::unique_ptr<SettingsStore>>;
    auto impl = std::make_unique<Impl>();
    impl->file = folder / kFileName;
    if (Status fits = PathFits(impl->file); !fits) return Opened::Failure(fits.error());
    if (Status created = CreateFolder(folder); !created) return Opened::Failure(created.error());
    auto lock = FolderLock::Take(folder);
    if (!lock) return Opened::Failure(lock.error());
    impl->lock.emplace(std::move(lock.value()));
    std::string error;
    int code = impl->Connect(impl->file.string(), error);
    if (IsCorruption(code)) {
        // Closing would delete the -wal file SQLite could not use, so the files move while still open.
        auto moved = MoveAside(impl->file);
        impl->db.reset();
        if (!moved) return Opened::Failure(moved.error());
        Log::Error("settings database " + impl->file.string() + " is corrupt (" + error + "); moved it to " +
                   moved.value().string() + " and started a fresh one");
        code = impl->Connect(impl->file.string(), error);
    }
    if (code != SQLITE_OK) {
        return Opened::Failure("cannot open the settings database " + impl->file.string() + ": " + error);
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    std::string error;
    if (impl->Connect(":memory:", error) != SQLITE_OK) {
        // Only an exhausted memory makes an in-memory database fail to open.
        Log::Error("cannot open an in-memory settings store: " + error);
        std::abort();
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

SettingsStore& SettingsStore::Current() {
    auto& store = CurrentSlot();
    if (!store) store = OpenInMemory();
    return *store;
}

void SettingsStore::SetCurrent(std::unique_ptr<SettingsStore> store) {
    CurrentSlot() = std::move(store);
}

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::~SettingsStore() {
    // Nobody is left to tell: a failed commit has written its error line, and the front end commits (and
    // reports) the last batch itself before this.
    (void)CommitBatch();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    if (const Value* held = impl_->Unwritten(key)) {
        const int* value = std::get_if<int>(held);
        return value ? *value : fallback;
    }
    auto query = impl_->Query(impl_->find, key, "int");
    if (sqlite3_step(query.get()) != SQLITE_ROW || !FitsType(query.get(), 0, "int")) return fallback;
    return sqlite3_column_int(query.get(), 0);
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    if (const Value* held = impl_->Unwritten(key)) {
        // A float that is no number has no value to give back, as it reads once stored (as NULL).
        const float* value = std::get_if<float>(held);
        return value && !std::isnan(*value) ? *value : fallback;
    }
    auto query = impl_->Query(impl_->find, key, "float");
    if (sqlite3_step(query.get()) != SQLITE_ROW || !FitsType(query.get(), 0, "float")) return fallback;
    if (sqlite3_column_type(query.get(), 0) == SQLITE_NULL) return fallback;
    return static_cast<float>(sqlite3_column_double(query.get(), 0));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    if (const Value* held = impl_->Unwritten(key)) {
        const std::string* value = std::get_if<std::string>(held);
        return value ? *value : std::string(fallback);
    }
    auto query = impl_->Query(impl_->find, key, "string");
    if (sqlite3_step(query.get()) != SQLITE_ROW || !FitsType(query.get(), 0, "string"))
        return std::string(fallback);
    return ColumnText(query.get(), 0);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void SettingsStore::Write(std::string_view key, const Value& value) {
    // A write outside a batch is a batch of its own.
    const bool alone = !impl_->batching;
    impl_->batching = true;
    impl_->Remember(key, value);
    impl_->Upsert(key, value);
    if (alone) (void)CommitBatch();
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (impl_->Unwritten(key)) return true;
    auto query = impl_->Query(impl_->has, key);
    return sqlite3_step(query.get()) == SQLITE_ROW;
}

void SettingsStore::BeginBatch() {
    impl_->batching = true;
}

Status SettingsStore::CommitBatch() {
    impl_->batching = false;
    Status committed = impl_->Commit();
    if (!committed || !impl_->saveAtCommit) return committed;
    impl_->saveAtCommit = false;
    Status saved = impl_->Checkpoint();
    if (!saved) Log::Error(saved.error());
    return saved;
}

bool SettingsStore::InBatch() const {
    return impl_->batching;
}

Status SettingsStore::Save() {
    if (impl_->batching) {
        impl_->saveAtCommit = true;
        return Status::Ok();
    }
    if (Status committed = impl_->Commit(); !committed) return committed;
    return impl_->Checkpoint();
}

std::optional<std::string> SettingsStore::SaveProblem() const {
    if (impl_->failureCode == SQLITE_OK) return std::nullopt;
    return impl_->ProblemText();
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> entries;
    ActiveQuery query(impl_->all.get());
    auto unwritten = impl_->unwritten.begin();
    const auto takeUnwrittenBefore = [&](const std::string* key) {
        for (; unwritten != impl_->unwritten.end() && (!key || unwritten->first <= *key); ++unwritten)
            entries.push_back({unwritten->first, unwritten->second, {}});
    };
    while (sqlite3_step(query.get()) == SQLITE_ROW) {
        std::string key = ColumnText(query.get(), 0);
        takeUnwrittenBefore(&key);
        if (!entries.empty() && entries.back().key == key) continue;
        entries.push_back(ColumnEntry(query.get(), std::move(key), ColumnText(query.get(), 1)));
    }
    takeUnwrittenBefore(nullptr);
    return entries;
}

const fs::path& SettingsStore::FilePath() const {
    return impl_->file;
}

}  // namespace rt
