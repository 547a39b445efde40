#pragma once
// A typed key of the current settings store whose reads go through SavedValueCheck: a stored value of
// another type, a float that is no finite number, or a value outside lowest ... highest reads as the
// fallback, with one error line naming the key.
//
//     constexpr SavedKey<int> kIsTutorial{"IsTutorial", 0, 0, 2};
//     kIsTutorial.Get();   // 0 until something writes 0, 1 or 2 under "IsTutorial"
//     kIsTutorial.Set(1);

#include <limits>
#include <type_traits>

#include "runtime/storage/SettingKey.h"
#include "saved/SavedValueCheck.h"

template <class T>
struct SavedKey {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>,
                  "a checked setting holds an int or a float");

    const char* name;
    T fallback;
    T lowest = std::numeric_limits<T>::lowest();
    T highest = std::numeric_limits<T>::max();

    T Get() const {
        if constexpr (std::is_same_v<T, int>) {
            return SavedValueCheck::ReadInt(name, fallback, lowest, highest);
        } else {
            return SavedValueCheck::ReadFloat(name, fallback, lowest, highest);
        }
    }

    void Set(T value) const { rt::SettingKey<T>{name, fallback}.Set(value); }
};
