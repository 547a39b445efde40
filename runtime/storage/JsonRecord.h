#pragma once
// JSON text for plain record structs. A record lists its fields, in the order they should be written, in
// one member template that serves both directions:
//
//     struct ItemInfo {
//         int ID = 0;
//         std::string itemName;
//         std::vector<float> prices;
//
//         template <class V>
//         void Fields(V& v) {
//             v("ID", ID);
//             v("itemName", itemName);
//             v("prices", prices);
//         }
//     };
//
//     rt::ToJsonText(info)                      -> {"ID":3,"itemName":"Milk","prices":[1.5]}
//     rt::ParseJsonRecord<ItemInfo>(text)       -> rt::Result<ItemInfo>
//
// Writing a const record calls Fields through a const_cast; the writing visitor takes every field as a
// const reference, so it never modifies the record.
//
// Field types: bool, integers, float, std::string, records, and std::vector of any of these.
// Parsing needs every listed field with the right JSON type (an integer field rejects 2.5 and values out of
// its range; a float field takes any number); keys the record does not list are ignored. Errors name the
// path of the field: "target[2].price: expected a number, got string".

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/Json.h"
#include "runtime/core/Result.h"

namespace rt {
// Details of the record visitors; use the functions at the end of this file.
namespace json_record {

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

}  // namespace json_record

template <class T>
concept JsonRecordType = std::is_class_v<T> && requires(T& record, json_record::FieldProbe& probe) {
    record.Fields(probe);
};

template <class T>
Json ToJson(const T& value);

namespace json_record {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
constexpr bool kSupported = std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, float> ||
                            std::is_same_v<T, std::string> || IsVector<T>::value || JsonRecordType<T>;

struct Writer {
    Json& object;
    template <class F>
    void operator()(const char* name, const F& value) {
        object[name] = ToJson(value);
    }
};

const char* TypeName(const Json& json);
std::string Mismatch(const std::string& path, const char* expected, const Json& json);

template <class T>
std::string Read(const Json& json, const std::string& path, T& out);

struct Reader {
    const Json& object;
    const std::string& path;
    std::string error;

    template <class F>
    void operator()(const char* name, F& field) {
        if (!error.empty()) return;
        std::string fieldPath = path.empty() ? std::string(name) : path + "." + name;
        auto found = object.find(name);
        if (found == object.end()) {
            error = fieldPath + ": missing field";
        } else {
            error = Read(*found, fieldPath, field);
        }
    }
};

template <class T>
std::string ReadInteger(const Json& json, const std::string& path, T& out) {
    if (!json.is_number_integer()) return Mismatch(path, "an integer", json);
    bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                          : std::in_range<T>(json.get<std::int64_t>());
    if (!fits) return path + ": " + json.dump() + " is out of range";
    out = static_cast<T>(json.is_number_unsigned() ? json.get<std::uint64_t>() : json.get<std::int64_t>());
    return {};
}

// Reads `json` into `out`; returns an error text naming `path`, empty on success.
template <class T>
std::string Read(const Json& json, const std::string& path, T& out) {
    static_assert(kSupported<T>, "unsupported JSON record field type");
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return Mismatch(path, "a boolean", json);
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, path, out);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!json.is_number()) return Mismatch(path, "a number", json);
        out = json.get<float>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return Mismatch(path, "a string", json);
        out = json.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return Mismatch(path, "an array", json);
        out.clear();
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            std::string error = Read(json[i], path + "[" + std::to_string(i) + "]", element);
            if (!error.empty()) return error;
            out.push_back(std::move(element));
        }
    } else {
        if (!json.is_object()) return Mismatch(path.empty() ? "record" : path, "an object", json);
        Reader reader{json, path, {}};
        out.Fields(reader);
        return reader.error;
    }
    return {};
}

Result<Json> ParseText(std::string_view text);
std::string DumpText(const Json& json);

}  // namespace json_record

// The JSON value of a field type or record.
template <class T>
Json ToJson(const T& value) {
    static_assert(json_record::kSupported<T>, "unsupported JSON record field type");
    if constexpr (json_record::IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToJson<typename T::value_type>(element));
        return array;
    } else if constexpr (JsonRecordType<T>) {
        Json object = Json::object();
        json_record::Writer writer{object};
        const_cast<T&>(value).Fields(writer);
        return object;
    } else {
        return Json(value);
    }
}

// The record as compact JSON text: {"target":[3,1,3]}. Invalid UTF-8 in strings is replaced, not thrown.
template <JsonRecordType T>
std::string ToJsonText(const T& record) {
    return json_record::DumpText(ToJson(record));
}

// Reads a record from a JSON value; the error names the path of the first bad field.
template <JsonRecordType T>
Result<T> FromJson(const Json& json) {
    T record{};
    std::string error = json_record::Read(json, "", record);
    if (!error.empty()) return Result<T>::Failure(std::move(error));
    return record;
}

// Parses JSON text into a record. Never throws: malformed text and bad fields come back as the error.
template <JsonRecordType T>
Result<T> ParseJsonRecord(std::string_view text) {
    auto json = json_record::ParseText(text);
    if (!json) return Result<T>::Failure(json.error());
    return FromJson<T>(json.value());
}

}  // namespace rt
