/*
 * Exercises the settings store through its public calls: typed reads and writes, batches,
 * listings, and the files behind them. Tests of plain logic run on an in-memory store; tests about
 * files use a fixture that owns a temporary folder. Where no destructor or orderly close may run,
 * a forked child does the writing and dies by SIGKILL, and the parent reopens the folder to see
 * what was kept. Error texts and file names are compared literally, so changing them in the store
 * means changing them here. The current store, the log and the environment belong to the whole
 * process, so the tests that touch them clear or restore them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <regex>

#include "runtime/core/Log.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using rt::SettingsStore;
using SettingValue = rt::SettingsStore::Value;

// The type held by `fallback` picks the getter, so a key is read as another type just by passing a
// fallback of that type: 5 stored as an int with fallback 1.5f goes through GetFloat. The result
// is wrapped in the variant again, so comparing it checks the type as well as the value.
SettingValue Read(const SettingsStore& store, std::string_view key, const SettingValue& fallback) {
    if (auto i = std::get_if<int>(&fallback)) return store.GetInt(key, *i);
    if (auto f = std::get_if<float>(&fallback)) return store.GetFloat(key, *f);
    return store.GetString(key, std::get<std::string>(fallback));
}

// Picks the setter from the type held by `value`. The `return` in front of the first two setters
// compiles only as long as they return void.
void Write(SettingsStore& store, std::string_view key, const SettingValue& value) {
    if (auto i = std::get_if<int>(&value)) return store.SetInt(key, *i);
    if (auto f = std::get_if<float>(&value)) return store.SetFloat(key, *f);
    store.SetString(key, std::get<std::string>(value));
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed by the
// end of the statement and the next line of a test can already open the file.
void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TypedCase {
    const char* name;
    // Empty means the key is never written, which is different from storing an empty string.
    std::optional<SettingValue> stored;
    SettingValue fallback;  // read with this default and its type
    SettingValue expected;
};

// No conversion happens between types: a key read as a type other than its own gives the fallback,
// so 5 stored as an int and read as a float with fallback 1.5 gives 1.5, and the text "12" read as
// an int gives 7. Floats are compared exactly, not within a tolerance. The string with a NUL is
// built with its length, 4, because a plain literal would end at the NUL.
TEST(SettingsStore, TypedValuesAndDefaults) {
    const TypedCase cases[] = {
        {"absent int", std::nullopt, 7, 7},
        {"absent float", std::nullopt, 2.0f, 2.0f},
        {"absent string", std::nullopt, "d", "d"},
        {"int", 5, 7, 5},
        {"smallest int", INT_MIN, 0, INT_MIN},
        {"largest int", INT_MAX, 0, INT_MAX},
        {"float keeps every bit", 0.1f, 0.0f, 0.1f},
        {"negative float", -1250.75f, 0.0f, -1250.75f},
        {"string", "{\"target\":[3,1,3]}", "d", "{\"target\":[3,1,3]}"},
        {"numeric string stays text", "12", "d", "12"},
        {"empty string is a value", "", "d", ""},
        {"string with NUL and quote", std::string("a\0'b", 4), "d", std::string("a\0'b", 4)},
        {"int read as float", 5, 1.5f, 1.5f},
        {"int read as string", 5, "d", "d"},
        {"float read as int", 2.0f, 7, 7},
        {"float read as string", 2.0f, "d", "d"},
        {"string read as int", "12", 7, 7},
        {"string read as float", "2", 1.5f, 1.5f},
        {"a float that is no number reads as the fallback", std::numeric_limits<float>::quiet_NaN(), 1.5f,
         1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same key, so each needs a store of its own.
        auto store = SettingsStore::OpenInMemory();
        if (c.stored) Write(*store, "key", *c.stored);
        EXPECT_EQ(Read(*store, "key", c.fallback), c.expected);
        // The key counts as present even when the read fell back, as with "12" read as an int or
        // the stored NaN.
        EXPECT_EQ(store->HasKey("key"), c.stored.has_value());
    }
}

TEST(SettingsStore, AnEmptyKeyIsAKeyLikeAnyOther) {
    auto store = SettingsStore::OpenInMemory();
    // A default string_view has a null data pointer while "" has a valid one, both of length zero.
    // SQLite binds a null text pointer as NULL rather than as empty text, so both spellings are
    // used here and must reach the same key.
    store->SetInt(std::string_view{}, 5);
    EXPECT_EQ(store->GetInt("", 0), 5);
    EXPECT_TRUE(store->HasKey(std::string_view{}));
}

// A key has one value and one type at a time. After the float is written the int is gone, so
// GetInt gives -1 rather than 3 or a rounded 12, and one entry is left.
TEST(SettingsStore, WritingAnotherTypeReplacesTheKey) {
    auto store = SettingsStore::OpenInMemory();
    store->SetInt("Coins", 3);
    store->SetFloat("Coins", 12.5f);
    EXPECT_EQ(store->GetInt("Coins", -1), -1);
    EXPECT_EQ(store->GetFloat("Coins", -1), 12.5f);
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_STREQ(store->Entries()[0].TypeName(), "float");
}

// The keys are written as c, b, a, d and must come back sorted. ValueText gives a float in short
// form: 0.1 without the digits of its binary value, and 30 without a decimal point.
TEST(SettingsStore, EntriesListEveryKeyInOrder) {
    auto store = SettingsStore::OpenInMemory();
    store->SetString("c", "hi");
    store->SetFloat("b", 0.1f);
    store->SetInt("a", 3);
    store->SetFloat("d", 30.0f);
    std::vector<std::string> listed;
    for (const auto& entry : store->Entries()) {
        listed.push_back(entry.key + " " + entry.TypeName() + " " + entry.ValueText());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"a int 3", "b float 0.1", "c string hi", "d float 30"}));
}

TEST(SettingsStore, KeysAreDataNotSql) {
    const std::string keys[] = {"", "a'); DROP TABLE settings; --", "Shelves/Shelf (1)", "ключ", "%_*"};
    auto store = SettingsStore::OpenInMemory();
    // Each key stores its own index, so two keys that were mixed up would show as a wrong number;
    // the fallback -1 lies outside 0 to 4.
    for (int i = 0; i < 5; ++i) store->SetInt(keys[i], i);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store->GetInt(keys[i], -1), i) << keys[i];
    EXPECT_EQ(store->Entries().size(), 5u);
    // One of the keys begins with "a" but none is exactly that, so a key cut off at its quote
    // would be caught here.
    EXPECT_FALSE(store->HasKey("a"));
}

TEST(SettingsStore, ReadsInsideABatchSeeItsWrites) {
    auto store = SettingsStore::OpenInMemory();
    EXPECT_TRUE(store->CommitBatch()) << "nothing to commit";
    store->BeginBatch();
    // Batches do not nest: a second BeginBatch joins the open one, and the single CommitBatch
    // below ends it.
    store->BeginBatch();
    EXPECT_TRUE(store->InBatch());
    store->SetFloat("Coins", 12.5f);
    store->SetString("Coins", "replaced");
    EXPECT_EQ(store->GetString("Coins", ""), "replaced");
    EXPECT_TRUE(store->HasKey("Coins"));
    // Two uncommitted writes to the same key, of different types, still list as one entry.
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_FALSE(store->InBatch());
    EXPECT_EQ(store->GetString("Coins", ""), "replaced");
}

// With no store set, Current() opens one in memory and keeps it, which is why the second call sees
// the value written through the first. Setting another store drops those values, and the closing
// null keeps later tests from inheriting this one's store.
TEST(SettingsStore, CurrentStoreOpensInMemoryWhenNoneWasSet) {
    SettingsStore::SetCurrent(nullptr);
    SettingsStore::Current().SetInt("Level", 4);
    EXPECT_EQ(SettingsStore::Current().GetInt("Level", 1), 4);
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    EXPECT_FALSE(SettingsStore::Current().HasKey("Level"));
    SettingsStore::SetCurrent(nullptr);
}

// Clearing the log first means that a search in it finds only lines of the running test; the echo
// to stderr is off meanwhile and comes back in TearDown.
class SettingsStoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Log::SetEchoToStderr(false);
        rt::Log::Clear();
    }
    void TearDown() override { rt::Log::SetEchoToStderr(true); }

    // A failed open is recorded as a test failure, yet an in-memory store is returned so that
    // callers can use the pointer without checking it. ASSERT_TRUE would not compile here, since
    // it returns from the function without a value.
    std::unique_ptr<SettingsStore> OpenStore() {
        auto store = SettingsStore::Open(folder_.path());
        EXPECT_TRUE(store) << store.error();
        return store ? std::move(store.value()) : SettingsStore::OpenInMemory();
    }

    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            if (entry.path().filename().string().starts_with("settings.db.corrupt-"))
                files.push_back(entry.path());
        }
        // Directory order is unspecified. Sorted, a database comes before its own "-wal" file,
        // whose name is the same plus a suffix, so callers can take element 0 as the database.
        std::sort(files.begin(), files.end());
        return files;
    }

    const rt::testing::TempFolder folder_{"settings-test"};
};

// A write outside a batch must be on record as soon as the setter returns. SIGKILL cannot be
// caught, so nothing in the child can flush or close afterwards.
TEST_F(SettingsStoreFolder, WriteSurvivesSigkillRightAfterIt) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child opens its own store, because a SQLite connection must not be carried across a
        // fork.
        auto store = SettingsStore::Open(folder_.path());
        if (!store) _exit(1);
        store.value()->SetFloat("Coins", 1250.5f);
        store.value()->SetString("ManageDelivery", "{\"target\":[3]}");
        raise(SIGKILL);
        // Reached only if raise came back. _exit skips the exit handlers copied from the parent,
        // and the codes 1 and 2 tell a failed open from a kill that did not happen.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    auto store = OpenStore();
    EXPECT_EQ(store->GetFloat("Coins", 250), 1250.5f);
    EXPECT_EQ(store->GetString("ManageDelivery", ""), "{\"target\":[3]}");
}

// What a process killed by SIGKILL after `steps` left in `folder`: the store reopened there.
std::unique_ptr<SettingsStore> StoreAfterKill(const fs::path& folder,
                                              const std::function<void(SettingsStore&)>& steps) {
    pid_t child = fork();
    if (child == 0) {
        auto store = SettingsStore::Open(folder);
        if (!store) _exit(1);
        steps(*store.value());
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // Opened only after waitpid has reaped the child, because a folder still held by a living
    // process is refused.
    auto store = SettingsStore::Open(folder);
    EXPECT_TRUE(store) << store.error();
    return store ? std::move(store.value()) : SettingsStore::OpenInMemory();
}

// Each case kills the child at another point around the commit. In the last one the first batch is
// committed with 750 coins and a second, setting 0, is still open at the kill, so 750 remains.
TEST_F(SettingsStoreFolder, AKillKeepsABatchWholeOrNotAtAll) {
    // An order: the coins paid, then the boxes to deliver, in one batch; the coins held 1000 before it.
    const auto order = [](SettingsStore& store) {
        store.BeginBatch();
        store.SetFloat("Coins", 750);
        store.SetString("ManageDelivery", "{\"target\":[3]}");
    };
    struct Case {
        const char* name;
        // Runs in the child with the order's batch still open; it decides whether that batch is
        // committed before the kill.
        std::function<void(SettingsStore&)> afterOrder;
        float coins;
        std::string delivery;
    };
    const Case cases[] = {
        {"killed before the commit", [](SettingsStore&) {}, 1000, ""},
        {"killed after the commit", [](SettingsStore& store) { EXPECT_TRUE(store.CommitBatch()); }, 750,
         "{\"target\":[3]}"},
        {"killed after a second batch began",
         [](SettingsStore& store) {
             EXPECT_TRUE(store.CommitBatch());
             store.BeginBatch();
             store.SetFloat("Coins", 0);
         },
         750, "{\"target\":[3]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One folder for each case, so that no case starts from the values of the one before.
        const fs::path folder = folder_ / c.name;
        auto store = StoreAfterKill(folder, [&](SettingsStore& killed) {
            // Written outside any batch, so it is committed on its own and is what remains when
            // the order is lost.
            killed.SetFloat("Coins", 1000);
            order(killed);
            c.afterOrder(killed);
        });
        EXPECT_EQ(store->GetFloat("Coins", -1), c.coins);
        EXPECT_EQ(store->GetString("ManageDelivery", ""), c.delivery);
    }
}

// Save inside a batch returns true but is put off. Committing at that point would split the batch
// and could leave CurrentDayIndex on disk without StoreOpen.
TEST_F(SettingsStoreFolder, ASaveInsideABatchWaitsForItsCommit) {
    // The day's end: the weekday written and saved, then the store closed, all in one frame.
    const auto dayEnd = [](SettingsStore& store) {
        store.BeginBatch();
        store.SetInt("CurrentDayIndex", 4);
        EXPECT_TRUE(store.Save());
        store.SetInt("StoreOpen", 0);
    };
    auto killed = StoreAfterKill(folder_ / "killed", dayEnd);
    EXPECT_FALSE(killed->HasKey("CurrentDayIndex"));
    EXPECT_FALSE(killed->HasKey("StoreOpen"));

    auto store = SettingsStore::Open(folder_ / "committed");
    ASSERT_TRUE(store) << store.error();
    dayEnd(*store.value());
    EXPECT_TRUE(store.value()->CommitBatch());
    // The size is read while the store is still open, since SQLite removes the log when its last
    // connection closes. An empty log shows that the earlier Save was carried out by the commit.
    EXPECT_EQ(fs::file_size(store.value()->FilePath().string() + "-wal"), 0u) << "saved at the commit";
}

TEST_F(SettingsStoreFolder, ClosingTheStoreCommitsItsBatch) {
    {
        // The inner block ends the store's life without a CommitBatch. Its destructor has to
        // commit the batch, and it also lets go of the folder so that OpenStore can take it.
        auto store = SettingsStore::Open(folder_.path());
        ASSERT_TRUE(store) << store.error();
        store.value()->BeginBatch();
        store.value()->SetInt("StorePurchased", 1);
    }
    EXPECT_EQ(OpenStore()->GetInt("StorePurchased", 0), 1);
}

TEST_F(SettingsStoreFolder, SaveMovesTheLogIntoTheDatabaseFile) {
    auto store = OpenStore();
    store->SetInt("CurrentDayIndex", 6);
    fs::path log = store->FilePath().string() + "-wal";
    // Shows that the write went to the log first; without this check an empty log after Save would
    // prove nothing.
    ASSERT_GT(fs::file_size(log), 0u);
    ASSERT_TRUE(store->Save()) << store->Save().error();
    EXPECT_EQ(fs::file_size(log), 0u);
    EXPECT_EQ(store->GetInt("CurrentDayIndex", 0), 6);
}

TEST_F(SettingsStoreFolder, CorruptDatabaseIsMovedAsideAndReplaced) {
    const std::string garbage = "these are not the settings you are looking for\n";
    WriteFile(folder_ / "settings.db", garbage);
    // A leftover log must move together with its database. Left in place, it would sit beside the
    // new settings.db under the name SQLite looks for.
    WriteFile(folder_ / "settings.db-wal", "stale log");

    auto store = OpenStore();
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("Level", 2);
    EXPECT_EQ(store->GetInt("Level", 1), 2);

    auto moved = MovedAside();
    ASSERT_FALSE(moved.empty());
    // regex_match needs the whole name to fit, so a "-wal" file in first place would fail here.
    EXPECT_TRUE(
        std::regex_match(moved[0].filename().string(), std::regex(R"(settings\.db\.corrupt-\d{8}-\d{6})")))
        << moved[0];
    EXPECT_EQ(ReadFile(moved[0]), garbage);
    EXPECT_EQ(ReadFile(moved[0].string() + "-wal"), "stale log");
    EXPECT_TRUE(
        rt::Log::Contains((folder_ / "settings.db").string() + " is corrupt (it is not a database file)"));
    EXPECT_TRUE(rt::Log::Contains(moved[0].string()));
}

TEST_F(SettingsStoreFolder, DamagedPagesBehindAValidHeaderCountAsCorrupt) {
    {
        auto store = OpenStore();
        // 200 values of 200 characters come to at least 40000 bytes, enough to spread over many
        // pages and pass the size check below.
        for (int i = 0; i < 200; ++i) store->SetString("shelf" + std::to_string(i), std::string(200, 'x'));
    }
    fs::path file = folder_ / "settings.db";
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay as they were, including SQLite's 100-byte header, so the file
    // still looks like a database and the damage has to be found in the pages behind it.
    std::fill(bytes.begin() + 4096, bytes.end(), '\xff');
    WriteFile(file, bytes);

    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("shelf0"));
    EXPECT_FALSE(MovedAside().empty());
    EXPECT_TRUE(rt::Log::Contains("is corrupt (some of its pages are damaged)"));
}

// Three folders that cannot work: one below a regular file, one that is itself a regular file, and
// one where settings.db is a directory. None depends on permission bits, so the outcome is the
// same for root.
TEST_F(SettingsStoreFolder, UnwritableFolderFailsWithItsName) {
    fs::path regularFile = folder_ / "plain-file";
    WriteFile(regularFile, "x");
    fs::create_directories(folder_ / "db-is-a-folder" / "settings.db");
    const fs::path folders[] = {regularFile / "saves", regularFile, folder_ / "db-is-a-folder"};
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.string());
        auto store = SettingsStore::Open(folder);
        ASSERT_FALSE(store);
        EXPECT_NE(store.error().find(folder.string()), std::string::npos) << store.error();
    }
}

TEST_F(SettingsStoreFolder, OpeningFailuresSayWhatIsWrongAndWhatToDo) {
    {
        rt::testing::FailingDisk readOnly;
        // Creates the database and closes it in the same statement, so the read-only open below
        // meets an existing file and a free folder.
        OpenStore();
        readOnly.OpenReadOnly(true);
        auto store = SettingsStore::Open(folder_.path());
        ASSERT_FALSE(store);
        EXPECT_EQ(store.error(),
                  "cannot open the settings database " + (folder_ / "settings.db").string() +
                      ": the file is read-only; make it writable, or play on another --save-dir");
    }
    // Each step adds a separator and 100 letters, so a path of 30 characters reaches 636 after six
    // steps, past the limit of 511. The single names stay short enough for common file systems;
    // only the whole path is too long.
    fs::path deep = folder_.path();
    while (deep.string().size() < 600) deep /= std::string(100, 'd');
    auto store = SettingsStore::Open(deep);
    ASSERT_FALSE(store);
    EXPECT_NE(store.error().find("the save folder's path is too long"), std::string::npos) << store.error();
    EXPECT_NE(store.error().find("at most 511 fit"), std::string::npos) << store.error();
    EXPECT_FALSE(fs::exists(deep)) << "nothing is made for a path that cannot work";
}

// Runs `holder` in a child process that holds a store open on `folder` until the parent is done with it.
class HeldFolder {
public:
    // Returns once the child has tried to open the store. The parent blocks on the pipe until the
    // child sends its one byte, so a test can rely on the folder being held from here on.
    explicit HeldFolder(const fs::path& folder) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            auto store = SettingsStore::Open(folder);
            // A failed open is reported too, otherwise the parent would wait for a byte that never
            // comes.
            const char word = store ? 'y' : 'n';
            (void)!write(ready[1], &word, 1);
            // Keeps the store open until the signal arrives; its destructor does not run in the
            // child.
            pause();
            _exit(0);
        }
        char word = 0;
        EXPECT_EQ(read(ready[0], &word, 1), 1);
        EXPECT_EQ(word, 'y') << "the child opened the store";
        close(ready[0]);
        close(ready[1]);
    }
    ~HeldFolder() { Kill(); }
    // Can be called twice, as when a test kills the holder and the destructor follows. Resetting
    // the pid matters because kill with -1 would signal every process the user may signal. Waiting
    // for the child ensures that its locks are gone on return.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

TEST_F(SettingsStoreFolder, OneProcessAtATimeHoldsTheFolder) {
    HeldFolder holder(folder_.path());
    auto second = SettingsStore::Open(folder_.path());
    ASSERT_FALSE(second);
    // The message names the holder's process id, so it is compared with the pid of the forked
    // child.
    EXPECT_EQ(second.error(), "the save folder " + folder_.path().string() +
                                  " is in use by another copy of the game (process " +
                                  std::to_string(holder.pid()) +
                                  "); close it first, or play on another --save-dir");
    EXPECT_TRUE(MovedAside().empty()) << "the live database stays where it is";

    holder.Kill();
    EXPECT_TRUE(SettingsStore::Open(folder_.path())) << "a killed holder leaves no lock behind";
}

// Rows another program left in settings.db, planted through a connection of their own.
void PlantRows(const fs::path& file, const char* sql) {
    // The connection is closed before returning, so the store opened next finds the rows committed
    // and no other user of the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The rows give key, declared type and value, and a value that does not suit its type is neither
// converted nor cut. 99999999999 is beyond INT_MAX, 2.5 is not whole and the text '12' is not
// parsed, so all three read as -1, while 30 under float is accepted.
TEST_F(SettingsStoreFolder, AValueItsTypeCannotHoldReadsAsTheFallback) {
    // Opened and dropped at once, just to create the settings table that the INSERT needs.
    OpenStore();
    PlantRows(folder_ / "settings.db",
              "INSERT INTO settings VALUES"
              "('Text', 'float', 'lots'), ('Blob', 'float', x'00ff'), ('Huge', 'int', 99999999999),"
              "('Real', 'int', 2.5), ('IntText', 'int', '12'), ('Null', 'int', NULL),"
              "('Number', 'string', 12), ('Whole', 'float', 30), ('Fine', 'int', 7)");
    auto store = OpenStore();
    EXPECT_EQ(store->GetFloat("Text", -1), -1);
    EXPECT_EQ(store->GetFloat("Blob", -1), -1);
    EXPECT_EQ(store->GetInt("Huge", -1), -1);
    EXPECT_EQ(store->GetInt("Real", -1), -1);
    EXPECT_EQ(store->GetInt("IntText", -1), -1);
    EXPECT_EQ(store->GetInt("Null", -1), -1);
    EXPECT_EQ(store->GetString("Number", "-"), "-");
    EXPECT_EQ(store->GetFloat("Whole", -1), 30) << "a whole number is a float too";
    EXPECT_EQ(store->GetInt("Fine", -1), 7);

    std::map<std::string, std::string> misstored;
    // An entry without a `misstored` text becomes "fits", so one map comparison checks both the
    // descriptions and the rows that have none.
    for (const auto& entry : store->Entries()) misstored[entry.key] = entry.misstored.value_or("fits");
    EXPECT_EQ(misstored, (std::map<std::string, std::string>{{"Blob", "a blob of 2 bytes"},
                                                             {"Fine", "fits"},
                                                             {"Huge", "the integer 99999999999"},
                                                             {"IntText", "the text \"12\""},
                                                             {"Null", "no value (NULL)"},
                                                             {"Number", "the integer 12"},
                                                             {"Real", "the real number 2.5"},
                                                             {"Text", "the text \"lots\""},
                                                             {"Whole", "fits"}}));
}

// The game's writes while the disk is full: kept, answered and written once space comes back.
class SettingsStoreOnAFullDisk : public SettingsStoreFolder {
protected:
    rt::testing::FailingDisk disk_;
};

// Refused writes stay readable and wait for the next commit that succeeds. Both failed batches set
// Coins, so the later 175 wins, but each adds a shelf of its own and neither shelf may be lost.
TEST_F(SettingsStoreOnAFullDisk, FailedCommitsLoseNothingAndWriteItAllOnceSpaceComesBack) {
    auto store = OpenStore();
    store->SetFloat("Coins", 100);
    disk_.Fill();
    for (float coins : {150.0f, 175.0f}) {
        store->BeginBatch();
        store->SetFloat("Coins", coins);
        store->SetString("Shelf " + std::to_string(static_cast<int>(coins)), "{}");
        EXPECT_FALSE(store->CommitBatch());
    }
    store->SetInt("Level", 2);
    EXPECT_GT(disk_.refusedWrites(), 0);
    EXPECT_EQ(store->GetFloat("Coins", -1), 175) << "the game reads what it wrote";
    EXPECT_TRUE(store->HasKey("Shelf 150"));
    // Coins, "Shelf 150", "Shelf 175" and Level: writes that never reached the disk are listed
    // with the others.
    EXPECT_EQ(store->Entries().size(), 4u);
    EXPECT_EQ(store->SaveProblem(), "the disk is full");
    // Two failed batches and the refused write of Level share one line; the count starts from the
    // log cleared in SetUp.
    EXPECT_EQ(rt::Log::Captured().size(), 1u) << "one error line for the run of failures";
    EXPECT_FALSE(store->Save());

    disk_.Free();
    // This batch sets only Level, yet its commit also has to write everything refused before it,
    // which the reopened store confirms.
    store->BeginBatch();
    store->SetInt("Level", 3);
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_EQ(store->SaveProblem(), std::nullopt);
    // Closes the store first, because the folder admits one holder at a time and the checks below
    // must read from disk.
    store.reset();

    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetFloat("Coins", -1), 175);
    EXPECT_EQ(reopened->GetInt("Level", -1), 3);
    EXPECT_TRUE(reopened->HasKey("Shelf 150"));
    EXPECT_TRUE(reopened->HasKey("Shelf 175"));
}

class SettingsFolderResolution : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved in the order of kNames, since TearDown pairs the two lists by index. An unset
        // variable and an empty one are both kept as "" and come back unset.
        for (const char* name : kNames) saved_.emplace_back(std::getenv(name) ? std::getenv(name) : "");
    }
    void TearDown() override {
        for (int i = 0; i < 2; ++i) Set(kNames[i], saved_[i].empty() ? nullptr : saved_[i].c_str());
    }
    // A null value removes the variable; the 1 makes setenv overwrite an existing one.
    static void Set(const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); }

    static constexpr const char* kNames[] = {"XDG_DATA_HOME", "HOME"};
    std::vector<std::string> saved_;
};

// The first non-empty source wins. The save dir is used as given, XDG_DATA_HOME gets "store-game"
// appended, and HOME gets ".local/share/store-game". An empty XDG_DATA_HOME counts as unset, so ""
// and "/home/u" give the folder below HOME.
TEST_F(SettingsFolderResolution, SaveDirThenDataHomeThenHome) {
    struct Case {
        const char* saveDir;
        const char* dataHome;  // nullptr: unset
        const char* home;
        const char* expected;  // nullptr: failure
    };
    const Case cases[] = {
        {"/tmp/saves", "/xdg", "/home/u", "/tmp/saves"},
        {"", "/xdg", "/home/u", "/xdg/store-game"},
        {"", "", "/home/u", "/home/u/.local/share/store-game"},
        {"", nullptr, "/home/u", "/home/u/.local/share/store-game"},
        {"", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saveDir) + " " + (c.dataHome ? c.dataHome : "-") + " " +
                     (c.home ? c.home : "-"));
        Set("XDG_DATA_HOME", c.dataHome);
        Set("HOME", c.home);
        auto folder = SettingsStore::ResolveFolder(c.saveDir);
        ASSERT_EQ(folder.ok(), c.expected != nullptr) << folder.error();
        if (c.expected) {
            EXPECT_EQ(folder.value(), fs::path(c.expected));
        } else {
            // With nothing to go by, the error has to name the option that settles the folder.
            EXPECT_NE(folder.error().find("--save-dir"), std::string::npos);
        }
    }
}

}  // namespace
