#pragma once
// A list saved as one string setting holding {"target":[...]}, with the list's elements as the array.
// The wrapper owns a copy of the list (pass an rvalue to move it in), so it can never outlive the list it
// was made from.
//
//     Serialization<int>(pendingIds).SaveTo("ManageDelivery");
//     if (auto ids = Serialization<int>::LoadFrom("ManageDelivery")) pendingIds = *ids;

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/storage/JsonRecord.h"
#include "runtime/storage/SettingsStore.h"
#include "saved/SavedValueCheck.h"

template <class T>
class Serialization {
public:
    std::vector<T> target;

    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}

    const std::vector<T>& ToList() const { return target; }

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

    // Writes the list's JSON text under `key` in the current settings store.
    void SaveTo(std::string_view key) const {
        rt::SettingsStore::Current().SetString(key, rt::ToJsonText(*this));
    }

    // The list stored under `key`. Nothing when the key was never written (no text is parsed then), holds
    // another type, or its text is not such a list (each reported once, naming the key).
    static std::optional<std::vector<T>> LoadFrom(std::string_view key) {
        const std::optional<std::string> text = SavedValueCheck::ReadString(key);
        if (!text) return std::nullopt;
        auto parsed = rt::ParseJsonRecord<Serialization>(*text);
        if (!parsed) {
            SavedValueCheck::Report(key, "does not hold a list: " + parsed.error());
            return std::nullopt;
        }
        return std::move(parsed.value().target);
    }
};
