#pragma once
// A typed key of the current settings store with the default its readers pass:
//
//     constexpr rt::SettingKey<int> kLevel{"Level", 1};
//     kLevel.Get();   // 1 until something writes "Level"
//     kLevel.Set(3);

#include <string>
#include <type_traits>

#include "runtime/storage/SettingsStore.h"

namespace rt {

template <class T>
struct SettingKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "a setting holds an int, a float or a string");

    const char* name;
    T fallback;

    T Get() const {
        const SettingsStore& store = SettingsStore::Current();
        if constexpr (std::is_same_v<T, int>) {
            return store.GetInt(name, fallback);
        } else if constexpr (std::is_same_v<T, float>) {
            return store.GetFloat(name, fallback);
        } else {
            return store.GetString(name, fallback);
        }
    }

    void Set(const T& value) const {
        SettingsStore& store = SettingsStore::Current();
        if constexpr (std::is_same_v<T, int>) {
            store.SetInt(name, value);
        } else if constexpr (std::is_same_v<T, float>) {
            store.SetFloat(name, value);
        } else {
            store.SetString(name, value);
        }
    }
};

}  // namespace rt
