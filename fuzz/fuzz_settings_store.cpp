// The settings store's reads of whatever a settings.db may hold: rows of any type text and any stored
// value (integer, real, text, blob, null), planted by a second connection to the same file, mixed with the
// store's own writes. Every read answers without fault; a key written by the store reads back as written
// and answers the fallback to readers of another type; a row whose value its type cannot hold answers
// every reader's fallback; Entries lists every key once, in key order.
//
// Input: one row or write a line, its fields separated by tabs:  TYPE <tab> HOW <tab> KEY <tab> VALUE
//   HOW  i, r, t, b, n   plant a row whose type column holds TYPE and whose value is the integer, real,
//                        text, blob or null made from VALUE
//        I, F, S         write VALUE through SetInt, SetFloat or SetString (TYPE is ignored)

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "runtime/core/Log.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using fuzz::Fail;
using fuzz::Require;
using rt::SettingsStore;

struct Line {
    std::string_view type;
    char how = 't';
    std::string_view key;
    std::string_view value;
};

Line ReadLine(std::string_view line) {
    std::string_view fields[4];
    for (std::string_view& field : fields) {
        const std::size_t tab = line.find('\t');
        field = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    return {fields[0], fields[1].empty() ? 't' : fields[1].front(), fields[2], fields[3]};
}

std::vector<Line> ReadLines(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(ReadLine(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

template <class T>
T NumberIn(std::string_view text) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The store on a file of its own, and a second connection to that file that plants rows behind its back.
class Fixture {
public:
    Fixture() {
        auto opened = SettingsStore::Open(folder_.path());
        Require(opened.ok(), "cannot open the settings store: " + opened.error());
        store_ = std::move(opened.value());

        Require(
            sqlite3_open_v2(store_->FilePath().c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK,
            "cannot open a second connection to the settings database");
        sqlite3_exec(db_, "PRAGMA synchronous = OFF; PRAGMA busy_timeout = 1000;", nullptr, nullptr, nullptr);
        Prepare("DELETE FROM settings", clear_);
        Prepare("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)", plant_);
    }

    ~Fixture() {
        sqlite3_finalize(clear_);
        sqlite3_finalize(plant_);
        sqlite3_close_v2(db_);
        store_.reset();
    }

    SettingsStore& store() { return *store_; }

    void Clear() { Step(clear_); }

    void Plant(const Line& line) {
        Bind(1, line.key);
        Bind(2, line.type);
        switch (line.how) {
            case 'i':
                sqlite3_bind_int64(plant_, 3, NumberIn<std::int64_t>(line.value));
                break;
            case 'r':
                sqlite3_bind_double(plant_, 3, NumberIn<double>(line.value));
                break;
            case 'b':
                // A blob from a null pointer would be NULL too.
                if (line.value.empty()) {
                    sqlite3_bind_zeroblob(plant_, 3, 0);
                } else {
                    sqlite3_bind_blob(plant_, 3, line.value.data(), static_cast<int>(line.value.size()),
                                      SQLITE_TRANSIENT);
                }
                break;
            case 'n':
                sqlite3_bind_null(plant_, 3);
                break;
            default:
                Bind(3, line.value);
        }
        Step(plant_);
    }

private:
    void Prepare(const char* sql, sqlite3_stmt*& statement) {
        Require(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK, sql);
    }
    // SQLite binds a null pointer as NULL, so an empty text gets a real one.
    void Bind(int index, std::string_view text) {
        const char* bytes = text.empty() ? "" : text.data();
        sqlite3_bind_text(plant_, index, bytes, static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Step(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_DONE) Fail(std::string("cannot plant a row: ") + sqlite3_errmsg(db_));
    }

    const rt::testing::TempFolder folder_{"fuzz-settings"};
    std::unique_ptr<SettingsStore> store_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* plant_ = nullptr;
};

// What a key holds after the input: the value the store wrote, or a planted row's type text and whether
// its value is one that type can hold.
struct Held {
    std::optional<SettingsStore::Value> written;
    std::string plantedType;
    bool plantedFits = true;
};

// Whether a row planted as `line` holds a value its type can: an integer within 32 bits under "int", a
// number or NULL under "float", text under "string" (and under a type the store does not know).
bool PlantedFits(const Line& line) {
    if (line.type == "int") {
        const std::int64_t value = NumberIn<std::int64_t>(line.value);
        return line.how == 'i' && value >= INT32_MIN && value <= INT32_MAX;
    }
    if (line.type == "float") return line.how == 'i' || line.how == 'r' || line.how == 'n';
    return line.how != 'i' && line.how != 'r' && line.how != 'b' && line.how != 'n';
}

constexpr int kIntFallback = -7;
constexpr float kFloatFallback = -7.5f;
constexpr std::string_view kStringFallback = "fallback";

bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// SQLite has no NaN (it stores NULL), so a NaN written reads back as no particular float.
bool ReadsAs(float read, float written) {
    return SameFloat(read, written) || std::isnan(written);
}

// Reads `key` (held as `held`, null when absent) with every reader: a reader of another type than the
// key's answers the fallback, and the reader of its type answers the value the store wrote.
void CheckReads(const SettingsStore& store, const std::string& key, const Held* held) {
    Require(store.HasKey(key) == (held != nullptr), "HasKey answers whether the key was written");
    const int asInt = store.GetInt(key, kIntFallback);
    const float asFloat = store.GetFloat(key, kFloatFallback);
    const std::string asString = store.GetString(key, kStringFallback);

    const std::string_view type = !held           ? ""
                                  : held->written ? SettingsStore::Entry{key, *held->written}.TypeName()
                                                  : std::string_view(held->plantedType);
    if (type != "int") Require(asInt == kIntFallback, "GetInt of a key of another type answers the fallback");
    if (type != "float") {
        Require(SameFloat(asFloat, kFloatFallback), "GetFloat of a key of another type answers the fallback");
    }
    if (type != "string") {
        Require(asString == kStringFallback, "GetString of a key of another type answers the fallback");
    }
    if (held && !held->plantedFits) {
        Require(asInt == kIntFallback && SameFloat(asFloat, kFloatFallback) && asString == kStringFallback,
                "a row whose value its type cannot hold answers every reader's fallback");
    }
    if (!held || !held->written) return;
    const SettingsStore::Value& value = *held->written;
    if (const auto* i = std::get_if<int>(&value)) Require(asInt == *i, "GetInt answers the int written");
    if (const auto* f = std::get_if<float>(&value))
        Require(ReadsAs(asFloat, *f), "GetFloat answers the float written");
    if (const auto* s = std::get_if<std::string>(&value)) {
        Require(asString == *s, "GetString answers the string written");
    }
}

void CheckEntries(const SettingsStore& store, const std::map<std::string, Held>& held) {
    const std::vector<SettingsStore::Entry> entries = store.Entries();
    Require(entries.size() == held.size(), "Entries lists every key once");
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const SettingsStore::Entry& entry = entries[n];
        Require(n == 0 || entries[n - 1].key < entry.key, "Entries are ordered by key");
        const auto found = held.find(entry.key);
        Require(found != held.end(), "Entries lists only keys that were written");
        const std::string_view type = entry.TypeName();
        Require(type == "int" || type == "float" || type == "string",
                "an entry's type is int, float or string");
        const std::string text = entry.ValueText();
        Require(entry.misstored.has_value() == !found->second.plantedFits,
                "an entry says when its row holds a value its type cannot");
        if (const auto& written = found->second.written) {
            Require(entry.value.index() == written->index(), "an entry keeps the type the store wrote");
            const auto* f = std::get_if<float>(&*written);
            Require(f ? ReadsAs(std::get<float>(entry.value), *f) : entry.value == *written,
                    "an entry holds the value the store wrote");
        }
    }
}

// A key that none of the input's lines wrote.
std::string AbsentKey(const std::map<std::string, Held>& held) {
    std::string key = "absent";
    while (held.count(key)) key += '_';
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    rt::Log::SetEchoToStderr(false);
    rt::Log::Clear();
    fixture.Clear();
    SettingsStore& store = fixture.store();

    std::map<std::string, Held> held;
    for (const Line& line : ReadLines(fuzz::Text(data, size))) {
        const std::string key(line.key);
        switch (line.how) {
            case 'I':
                store.SetInt(key, NumberIn<int>(line.value));
                held[key] = {NumberIn<int>(line.value), {}};
                break;
            case 'F':
                store.SetFloat(key, NumberIn<float>(line.value));
                held[key] = {NumberIn<float>(line.value), {}};
                break;
            case 'S':
                store.SetString(key, line.value);
                held[key] = {std::string(line.value), {}};
                break;
            default:
                fixture.Plant(line);
                held[key] = {std::nullopt, std::string(line.type), PlantedFits(line)};
        }
    }
    Require(rt::Log::Captured().empty(), "the store's writes succeed");

    for (const auto& [key, value] : held) CheckReads(store, key, &value);
    CheckReads(store, AbsentKey(held), nullptr);
    CheckEntries(store, held);
    return 0;
}
