// Any text given to the record readers is read or refused with an error, and both readers agree: the
// direct one (ParseJsonRecord, used by Serialization<T>::LoadFrom) and the tree one (ParseJson then
// FromJson, used by the shelves record by record). A record read back from its own text is the same
// record, and a list saved under a key loads back from it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "runtime/core/Log.h"
#include "runtime/storage/JsonRecord.h"
#include "runtime/storage/SettingsStore.h"
#include "saved/Serialization.h"
#include "store/ShelfInfo.h"
#include "tests/support/JsonTestRecords.h"

namespace {

using fuzz::Require;
using rt::testing::WideRecord;

// Every field type a record may hold, nested.
struct Sample {
    bool open = false;
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int64_t serial = 0;
    std::uint64_t count = 0;
    float price = 0;
    std::string name;
    std::vector<bool> lit;
    std::vector<std::vector<float>> grid;
    std::vector<std::string> names;
    std::vector<ShelfInfo> items;
    ItemInfo item;

    template <class V>
    void Fields(V& v) {
        v("open", open);
        v("tiny", tiny);
        v("byte", byte);
        v("serial", serial);
        v("count", count);
        v("price", price);
        v("name", name);
        v("lit", lit);
        v("grid", grid);
        v("names", names);
        v("items", items);
        v("item", item);
    }
    bool operator==(const Sample&) const = default;
};

template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}
template <class T>
bool Same(const Serialization<T>& a, const Serialization<T>& b) {
    return a.target == b.target;
}

std::string Outcome(const auto& result) {
    return result ? std::string("accepted") : "refused: " + result.error();
}

// The tree refuses valid JSON with a key given twice; the direct reader refuses it too. Both read in text
// order, so when the repeat is the direct reader's first fault as well, both name it alike. The same
// message settles it first: a key in it may read like any other error ("not valid JSON at ...").
template <class T>
void CheckDuplicateRefused(const rt::Result<T>& direct, bool notJson, const std::string& duplicate) {
    if (!direct && direct.error() == duplicate) return;
    if (direct || notJson) {
        fuzz::Fail("the tree refuses a repeated key (" + duplicate + ") and the direct reader " +
                   Outcome(direct));
    }
    const bool directNamesARepeat = direct.error().find("duplicate key \"") != std::string::npos;
    if (directNamesARepeat && direct.error() != duplicate) {
        fuzz::Fail("the readers name different repeats; direct: " + direct.error() + "; tree: " + duplicate);
    }
}

// The tree reader refuses a text the direct one refuses as not valid JSON, and reads a valid one into the
// same record or refuses it too (the two may name different faults of a text that has several). Json holds
// numbers as floats and refuses a whole text with one beyond their range, where the direct reader refuses
// only a field that holds one; Json also ends the text at a NUL byte, which the direct reader refuses.
template <class T>
void CheckAgainstTree(std::string_view text, const rt::Result<T>& direct) {
    const bool notJson = !direct && direct.error().starts_with("not valid JSON");
    if (notJson && direct.error().ends_with("NUL byte after the value.")) return;
    rt::Json tree;
    try {
        tree = rt::ParseJson(text);
    } catch (const rt::Json::out_of_range&) {
        return;
    } catch (const rt::Json::parse_error&) {
        if (!notJson)
            fuzz::Fail("text the tree refuses is valid JSON to the direct reader, which " + Outcome(direct));
        return;
    } catch (const rt::JsonDuplicateKey& duplicate) {
        CheckDuplicateRefused(direct, notJson, duplicate.what());
        return;
    }
    const rt::Result<T> viaTree = rt::FromJson<T>(tree);
    if (notJson || direct.ok() != viaTree.ok()) {
        fuzz::Fail("the readers disagree; direct " + Outcome(direct) + "; tree " + Outcome(viaTree));
    }
    Require(!direct || Same(direct.value(), viaTree.value()), "both readers read the same record");
}

template <class T>
rt::Result<T> CheckRecord(std::string_view text) {
    rt::Result<T> direct = rt::ParseJsonRecord<T>(text);
    Require(direct || !direct.error().empty(), "a refused text comes with an error");
    CheckAgainstTree(text, direct);
    if (!direct) return direct;

    const std::string written = rt::ToJsonText(direct.value());
    if (written != rt::ToJson(direct.value()).dump(-1, ' ', false, rt::Json::error_handler_t::replace)) {
        fuzz::Fail("the record's text is not the dump of its tree: " + written);
    }
    const rt::Result<T> again = rt::ParseJsonRecord<T>(written);
    if (!again || !Same(again.value(), direct.value())) {
        fuzz::Fail("the record does not read back from its own text: " + written);
    }
    return direct;
}

// The same text stored as a setting loads as the direct reader read it, and saves and loads again.
template <class T>
void CheckStoredList(std::string_view text) {
    const rt::Result<Serialization<T>> direct = CheckRecord<Serialization<T>>(text);
    rt::Log::Clear();
    rt::SettingsStore::Current().SetString("Fuzzed", text);
    const auto loaded = Serialization<T>::LoadFrom("Fuzzed");
    Require(loaded.has_value() == direct.ok(), "a stored list loads exactly when its text reads");
    if (!loaded) {
        Require(rt::Log::Contains(direct.error()), "a list that does not load is logged with its reason");
        return;
    }
    Require(*loaded == direct.value().target, "a stored list loads as its text reads");
    Serialization<T>(*loaded).SaveTo("Saved");
    Require(Serialization<T>::LoadFrom("Saved") == loaded, "a saved list loads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Log::SetEchoToStderr(false);
    const std::string_view text = fuzz::Text(data, size);
    CheckStoredList<ShelfInfo>(text);
    CheckStoredList<int>(text);
    CheckRecord<Sample>(text);
    CheckRecord<WideRecord>(text);
    return 0;
}
