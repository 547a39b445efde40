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
// Writing a const record calls Fields through a const_cast; the writing visitors take every field as a
// const reference, so they never modify the record.
//
// Field types: bool, integers, float, std::string, records, and std::vector of any of these.
// Parsing needs every listed field with the right JSON type (an integer field rejects 2.5 and values out of
// its range; a float field takes any number); keys the record does not list are ignored, but no object in
// the text, read or ignored, may have a key twice (as ParseJson has it). Errors name the path of the
// field: "target[2].price: expected a number, got string", "target[2]: duplicate key \"price\"".
//
// ToJsonText and ParseJsonRecord go straight between the record and the text, without building a Json
// tree; ToJson and FromJson convert to and from the tree (read with ParseJson) and give the same results.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// ---- The tree: ToJson and FromJson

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

// ---- Text writing: ToJsonText

// Appends compact JSON text value by value, byte for byte as Json::dump prints the same tree (its number
// forms and string escaping; invalid UTF-8 is replaced).
class TextWriter {
public:
    explicit TextWriter(std::string& text);
    ~TextWriter();

    void BeginObject();
    void Key(const char* name);
    void EndObject();
    void BeginArray();
    void EndArray();
    void Value(bool value);
    void Value(std::int64_t value);
    void Value(std::uint64_t value);
    void Value(float value);
    void Value(std::string_view value);

private:
    struct Printer;
    void Separate();  // the comma before a key or value, when one is due
    void String(std::string_view value);

    std::string& text_;
    std::unique_ptr<Printer> printer_;
    bool needsComma_ = false;  // after a value; not after an opening bracket or a key
};

template <class T>
void Write(TextWriter& writer, const T& value);

struct TextFields {
    TextWriter& writer;
    template <class F>
    void operator()(const char* name, const F& value) {
        writer.Key(name);
        Write(writer, value);
    }
};

template <class T>
void Write(TextWriter& writer, const T& value) {
    static_assert(kSupported<T>, "unsupported JSON record field type");
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, std::string>) {
        writer.Value(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            writer.Value(static_cast<std::int64_t>(value));
        } else {
            writer.Value(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& element : value) Write<typename T::value_type>(writer, element);
        writer.EndArray();
    } else {
        writer.BeginObject();
        TextFields fields{writer};
        const_cast<T&>(value).Fields(fields);
        writer.EndObject();
    }
}

// ---- Text parsing: ParseJsonRecord
// The parser reports each value as it reads it; a FieldType tells it how to store values into fields of
// one C++ type, so no tree is built in between.

enum class ValueKind : std::uint8_t { Null, Boolean, Integer, Number, String, Object, Array };

constexpr unsigned KindBit(ValueKind kind) {
    return 1u << static_cast<unsigned>(kind);
}

// A scalar as read from the text. Integer: a number without fraction or exponent that fits 64 bits, in
// `integer` when negative and in `unsignedInteger` otherwise (as Json holds it).
struct Scalar {
    ValueKind kind = ValueKind::Null;
    bool boolean = false;
    bool negative = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    std::string_view text{};  // a number's text or a string's decoded contents
};

struct FieldType;

// Where the next value goes. A null type skips it: a key the record does not list, or after an error.
struct Slot {
    const FieldType* type = nullptr;
    void* field = nullptr;
};

struct FieldType {
    const char* expected;  // "an integer", for "expected an integer, got string"
    unsigned kinds;        // KindBit of each kind it takes
    // Scalars: stores the value; returns why it cannot ("300 is out of range"), empty on success.
    std::string (*store)(void* field, const Scalar& value) = nullptr;
    // Records: the slot of the field named `key`, and its position in Fields order in `index`.
    Slot (*member)(void* record, std::string_view key, std::size_t& index) = nullptr;
    // Records: the name of the first field whose position has no bit set in `seen`, or nullptr.
    const char* (*missing)(void* record, const std::uint64_t* seen, std::size_t words) = nullptr;
    // Lists: empties the list / the slot of a new last element.
    void (*clear)(void* list) = nullptr;
    Slot (*append)(void* list) = nullptr;
};

template <class T>
const FieldType& FieldTypeOf();

template <class T>
Slot SlotOf(T& field) {
    return {&FieldTypeOf<T>(), &field};
}

struct MemberFinder {
    std::string_view key;
    std::size_t position = 0;
    std::size_t index = 0;
    Slot slot{};

    template <class F>
    void operator()(const char* name, F& field) {
        if (!slot.type && key == name) {
            slot = SlotOf(field);
            index = position;
        }
        ++position;
    }
};

struct MissingFinder {
    const std::uint64_t* seen;
    std::size_t words;
    std::size_t position = 0;
    const char* missing = nullptr;

    template <class F>
    void operator()(const char* name, F&) {
        std::size_t word = position / 64;
        if (!missing && (word >= words || !((seen[word] >> (position % 64)) & 1))) missing = name;
        ++position;
    }
};

std::string OutOfRange(std::string_view text);
std::string StoreFloat(const Scalar& value, float& out);

template <class T>
std::string Store(void* field, const Scalar& value) {
    T& out = *static_cast<T*>(field);
    if constexpr (std::is_same_v<T, bool>) {
        out = value.boolean;
    } else if constexpr (std::is_same_v<T, float>) {
        return StoreFloat(value, out);
    } else if constexpr (std::is_integral_v<T>) {
        bool fits =
            value.negative ? std::in_range<T>(value.integer) : std::in_range<T>(value.unsignedInteger);
        if (!fits) return OutOfRange(value.text);
        out = value.negative ? static_cast<T>(value.integer) : static_cast<T>(value.unsignedInteger);
    } else {
        out.assign(value.text);
    }
    return {};
}

template <class T>
Slot Member(void* record, std::string_view key, std::size_t& index) {
    MemberFinder finder{key};
    static_cast<T*>(record)->Fields(finder);
    index = finder.index;
    return finder.slot;
}

template <class T>
const char* Missing(void* record, const std::uint64_t* seen, std::size_t words) {
    MissingFinder finder{seen, words};
    static_cast<T*>(record)->Fields(finder);
    return finder.missing;
}

template <class T>
void Clear(void* list) {
    static_cast<T*>(list)->clear();
}

// A std::vector<bool> element has no address: the slot of a bool list pushes the value when it is stored.
inline std::string PushBool(void* list, const Scalar& value) {
    static_cast<std::vector<bool>*>(list)->push_back(value.boolean);
    return {};
}

template <class T>
Slot Append(void* list) {
    auto& elements = *static_cast<T*>(list);
    if constexpr (std::is_same_v<T, std::vector<bool>>) {
        static constexpr FieldType kBoolElement{
            .expected = "a boolean", .kinds = KindBit(ValueKind::Boolean), .store = PushBool};
        return {&kBoolElement, list};
    } else {
        return SlotOf(elements.emplace_back());
    }
}

template <class T>
const FieldType& FieldTypeOf() {
    static_assert(kSupported<T>, "unsupported JSON record field type");
    if constexpr (std::is_same_v<T, bool>) {
        static constexpr FieldType type{
            .expected = "a boolean", .kinds = KindBit(ValueKind::Boolean), .store = Store<T>};
        return type;
    } else if constexpr (std::is_same_v<T, float>) {
        static constexpr FieldType type{.expected = "a number",
                                        .kinds = KindBit(ValueKind::Integer) | KindBit(ValueKind::Number),
                                        .store = Store<T>};
        return type;
    } else if constexpr (std::is_integral_v<T>) {
        static constexpr FieldType type{
            .expected = "an integer", .kinds = KindBit(ValueKind::Integer), .store = Store<T>};
        return type;
    } else if constexpr (std::is_same_v<T, std::string>) {
        static constexpr FieldType type{
            .expected = "a string", .kinds = KindBit(ValueKind::String), .store = Store<T>};
        return type;
    } else if constexpr (IsVector<T>::value) {
        static constexpr FieldType type{.expected = "an array",
                                        .kinds = KindBit(ValueKind::Array),
                                        .clear = Clear<T>,
                                        .append = Append<T>};
        return type;
    } else {
        static constexpr FieldType type{.expected = "an object",
                                        .kinds = KindBit(ValueKind::Object),
                                        .member = Member<T>,
                                        .missing = Missing<T>};
        return type;
    }
}

// Parses `text` into the record at `root`; returns the error naming the field path, empty on success.
std::string ParseInto(std::string_view text, Slot root);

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
    std::string text;
    json_record::TextWriter writer(text);
    json_record::Write(writer, record);
    return text;
}

// Reads a record from a JSON value; the error names the path of the first bad field.
template <JsonRecordType T>
Result<T> FromJson(const Json& json) {
    T record{};
    std::string error = json_record::Read(json, "", record);
    if (!error.empty()) return Result<T>::Failure(std::move(error));
    return record;
}

// Parses JSON text into a record. Never throws: malformed text ("not valid JSON at offset 14 (target[2]):
// ...") and bad fields come back as the error.
template <JsonRecordType T>
Result<T> ParseJsonRecord(std::string_view text) {
    T record{};
    std::string error = json_record::ParseInto(text, json_record::SlotOf(record));
    if (!error.empty()) return Result<T>::Failure(std::move(error));
    return record;
}

}  // namespace rt
