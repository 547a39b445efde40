#include "runtime/storage/SettingsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "runtime/core/Log.h"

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

Value ColumnValue(sqlite3_stmt* statement, int column, std::string_view type) {
    if (type == "int") return sqlite3_column_int(statement, column);
    if (type == "float") return static_cast<float>(sqlite3_column_double(statement, column));
    return ColumnText(statement, column);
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

std::unique_ptr<SettingsStore>& CurrentSlot() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

}  // namespace

struct SettingsStore::Impl {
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
        if (code != SQLITE_OK) error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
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

    Status Commit() {
        if (!InTransaction()) return Status::Ok();
        if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            commitFailureLogged = false;
            return Status::Ok();
        }
        const std::string error = "cannot commit the settings written to " + Name() + ": " + Error();
        // SQLite rolls some failures back on its own; others leave the transaction open for another try.
        if (!commitFailureLogged) {
            Log::Error(error + (InTransaction() ? "; they stay pending and the next commit tries again"
                                                : "; they are lost"));
        }
        commitFailureLogged = true;
        return Status::Failure(error);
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
    // Repeated commit failures write one error line, until a commit succeeds again.
    bool commitFailureLogged = false;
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
    if (Status created = CreateFolder(folder); !created) return Opened::Failure(created.error());
    auto impl = std::make_unique<Impl>();
    impl->file = folder / kFileName;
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
    auto query = impl_->Query(impl_->find, key, "int");
    return sqlite3_step(query.get()) == SQLITE_ROW ? sqlite3_column_int(query.get(), 0) : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto query = impl_->Query(impl_->find, key, "float");
    if (sqlite3_step(query.get()) != SQLITE_ROW) return fallback;
    // A float that is no number was stored as NULL: it has no value to give back.
    if (sqlite3_column_type(query.get(), 0) == SQLITE_NULL) return fallback;
    return static_cast<float>(sqlite3_column_double(query.get(), 0));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto query = impl_->Query(impl_->find, key, "string");
    return sqlite3_step(query.get()) == SQLITE_ROW ? ColumnText(query.get(), 0) : std::string(fallback);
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
    auto query = impl_->Query(impl_->upsert, key, TypeNameOf(value));
    BindValue(query.get(), 3, value);
    if (sqlite3_step(query.get()) != SQLITE_DONE) {
        Log::Error("cannot write the setting '" + std::string(key) + "': " + impl_->Error());
    }
}

bool SettingsStore::HasKey(std::string_view key) const {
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
    if (Status committed = impl_->Commit(); !committed)
        return Status::Failure("cannot save settings: " + committed.error());
    return impl_->Checkpoint();
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> entries;
    ActiveQuery query(impl_->all.get());
    while (sqlite3_step(query.get()) == SQLITE_ROW) {
        std::string type = ColumnText(query.get(), 1);
        entries.push_back({ColumnText(query.get(), 0), ColumnValue(query.get(), 2, type)});
    }
    return entries;
}

const fs::path& SettingsStore::FilePath() const {
    return impl_->file;
}

}  // namespace rt
