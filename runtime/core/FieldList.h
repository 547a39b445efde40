#pragma once
// The listing of a component's fields for the state dump and the inspector. A component lists its fields
// in ListFields, written next to the field declarations, one a line in declaration order:
//
//     float price = 0;
//     Ref<SceneObject> label;
//     void ListFields(rt::FieldList& fields) const override {
//         fields("price", price);
//         fields("label", label);
//     }
//
// Every public field is listed, events excepted: under its own name, or under the name of the member
// function that took it (the stored value of a contract property, "PromptText"); one that cannot be listed
// as it is, through a value computed from it (a mesh as its triangle count). A derived component lists
// its base's fields first. Private state may be listed too. The test program test_sources reads every
// component's source and fails on a field left out, renamed or out of order (tests/sources/).
//
// Numbers, bools, strings, vectors, quaternions (as Euler degrees), enums (as numbers), lists of these,
// maps by text (as objects), records with a Fields member (see JsonRecord.h) and Refs (as the object path
// of their target, or null).

#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/Json.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"

namespace rt {

class SceneObject;
class Component;

// The object path of a scene object ("Store/Shelves/Shelf1") or of a component's object.
std::string ObjectPath(const SceneObject& object);
std::string ObjectPath(const Component& component);

class FieldList {
public:
    template <class T>
    void operator()(std::string_view name, const T& value) {
        json_[std::string(name)] = ToJson(value);
    }

    const Json& json() const { return json_; }

    template <class T>
    static Json ToJson(const T& value);

private:
    Json json_ = Json::object();
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsTextMap : std::false_type {};
template <class T, class C, class A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// A record lists its fields through a member template Fields(visitor).
template <class T>
concept ListsFields = requires(T& record, FieldList& fields) {
    record.Fields(fields);
};

}  // namespace detail

template <class T>
Json FieldList::ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return Json(std::string(std::string_view(value)));
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return Json::array({value.x, value.y, value.z, value.w});
    } else if constexpr (std::is_same_v<T, Quat>) {
        return ToJson(QuatToEuler(value));
    } else if constexpr (detail::IsRef<T>::value) {
        auto* target = value.get();
        return target ? Json(ObjectPath(*target)) : Json(nullptr);
    } else if constexpr (detail::IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& element : value) list.push_back(ToJson(element));
        return list;
    } else if constexpr (detail::IsTextMap<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) object[key] = ToJson(element);
        return object;
    } else if constexpr (detail::ListsFields<T>) {
        FieldList nested;
        const_cast<T&>(value).Fields(nested);
        return nested.json();
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be listed");
    }
}

}  // namespace rt
