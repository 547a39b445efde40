/*
 * Looks values up by key, checks their type and converts them, sending each failure through Fail
 * or FailAt into one error string. The typed getters reach the JSON through Field or List, which
 * answer null once the reason is recorded, so a getter then only has to return its default. Object
 * and Objects make nested readers that carry a longer path and the same error string. A reader
 * holds a pointer into the parsed JSON rather than a copy, so that JSON must outlive it and the
 * readers made from it.
 */
#include "content/JsonReader.h"

#include <cstdint>
#include <utility>

#include "content/Palette.h"

namespace content {
namespace {

// Static, so that a reader's pointer to it stays valid however long the reader lives.
const rt::Json& EmptyObject() {
    static const rt::Json empty = rt::Json::object();
    return empty;
}

}  // namespace

// The only place that creates an error string; nested readers are handed this one, so a failure
// deep in the file shows in the root's ok().
JsonReader::JsonReader(const rt::Json& json, std::string file)
    : JsonReader(&json, std::move(file), {}, std::make_shared<std::string>()) {}

JsonReader::JsonReader(const rt::Json* json, std::string file, std::string path,
                       std::shared_ptr<std::string> error)
    : json_(json), file_(std::move(file)), path_(std::move(path)), error_(std::move(error)) {
    // From here on json_ points at an object whatever was passed in, so later lookups by key
    // simply end as "missing", and those later errors do not replace this one.
    if (!json_->is_object()) {
        Fail("expected an object");
        json_ = &EmptyObject();
    }
}

bool JsonReader::Has(std::string_view key) const {
    return json_->contains(key);
}

const rt::Json* JsonReader::Field(std::string_view key) {
    const auto found = json_->find(key);
    if (found == json_->end()) {
        FailAt(key, "missing");
        return nullptr;
    }
    return &*found;
}

float JsonReader::Number(std::string_view key) {
    const rt::Json* value = Field(key);
    if (!value) return 0.0f;
    if (!value->is_number()) {
        FailAt(key, "expected a number");
        return 0.0f;
    }
    return value->get<float>();
}

// The fallback covers an absent key only: a key that is present with a text or null under it
// records an error and gives 0.
float JsonReader::Number(std::string_view key, float fallback) {
    return Has(key) ? Number(key) : fallback;
}

int JsonReader::Integer(std::string_view key) {
    const rt::Json* value = Field(key);
    if (!value) return 0;
    // A number written with a fraction is refused rather than rounded.
    if (!value->is_number_integer()) {
        FailAt(key, "expected a whole number");
        return 0;
    }
    // The value is fetched in its own 64-bit type before the comparison, so 3000000000 is seen as
    // it is and reported, not wrapped into an int first.
    const bool fits = value->is_number_unsigned() ? std::in_range<int>(value->get<std::uint64_t>())
                                                  : std::in_range<int>(value->get<std::int64_t>());
    if (!fits) {
        FailAt(key, "the whole number is out of range");
        return 0;
    }
    return value->get<int>();
}

std::string JsonReader::String(std::string_view key) {
    const rt::Json* value = Field(key);
    if (!value) return {};
    if (!value->is_string()) {
        FailAt(key, "expected a text");
        return {};
    }
    return value->get<std::string>();
}

bool JsonReader::IsNumbers(const rt::Json& value, std::size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (const rt::Json& element : value) {
        if (!element.is_number()) return false;
    }
    return true;
}

rt::Vec2 JsonReader::Vec2(std::string_view key) {
    const rt::Json* value = Field(key);
    if (!value) return rt::Vec2(0.0f);
    if (!IsNumbers(*value, 2)) {
        FailAt(key, "expected 2 numbers");
        return rt::Vec2(0.0f);
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

rt::Vec3 JsonReader::Vec3(std::string_view key) {
    const rt::Json* value = Field(key);
    if (!value) return rt::Vec3(0.0f);
    if (!IsNumbers(*value, 3)) {
        FailAt(key, "expected 3 numbers");
        return rt::Vec3(0.0f);
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
}

std::string JsonReader::ColorName(std::string_view key) {
    std::string name = String(key);
    // After an earlier error the name is returned unchecked, so Color needs its own fallback,
    // white, for a name the palette lacks.
    if (ok() && !Palette::Find(name)) FailAt(key, "\"" + name + "\" is not a colour of the palette");
    return name;
}

rt::Vec3 JsonReader::Color(std::string_view key) {
    return Palette::Find(ColorName(key)).value_or(rt::Vec3(1.0f));
}

JsonReader JsonReader::Object(std::string_view key) {
    const rt::Json* value = Field(key);
    // A missing key still gives a reader, over the empty object, so callers can chain reads
    // without a test; a value of another type is reported by the constructor.
    return JsonReader(value ? value : &EmptyObject(), file_, PathOf(key), error_);
}

std::vector<JsonReader> JsonReader::Objects(std::string_view key) {
    std::vector<JsonReader> readers;
    const rt::Json* value = List(key);
    if (!value) return readers;
    // Makes a reader for each element, even one that is no object, so positions match the file.
    // Element 2 of "products" inside "store" gets the path "store.products[2]".
    for (std::size_t i = 0; i < value->size(); ++i) {
        readers.push_back(
            JsonReader(&(*value)[i], file_, PathOf(key) + "[" + std::to_string(i) + "]", error_));
    }
    return readers;
}

const rt::Json* JsonReader::List(std::string_view key) {
    const rt::Json* value = Field(key);
    if (value && !value->is_array()) {
        FailAt(key, "expected a list");
        return nullptr;
    }
    return value;
}

std::vector<rt::Vec2> JsonReader::Vec2List(std::string_view key) {
    std::vector<rt::Vec2> points;
    const rt::Json* value = List(key);
    if (!value) return points;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const rt::Json& point = (*value)[i];
        if (!IsNumbers(point, 2)) {
            FailAt(std::string(key) + "[" + std::to_string(i) + "]", "expected 2 numbers");
            // The points before the bad one are kept, whereas Strings and ColorNames answer an
            // empty list on failure.
            return points;
        }
        points.emplace_back(point[0].get<float>(), point[1].get<float>());
    }
    return points;
}

std::vector<float> JsonReader::Numbers(std::string_view key) {
    std::vector<float> numbers;
    const rt::Json* value = List(key);
    if (!value) return numbers;
    // Passing the list's own size makes the length test pass, leaving just the check of each
    // element; an empty list is accepted.
    if (!IsNumbers(*value, value->size())) {
        FailAt(key, "expected a list of numbers");
        return numbers;
    }
    for (const rt::Json& number : *value) numbers.push_back(number.get<float>());
    return numbers;
}

std::vector<std::string> JsonReader::Strings(std::string_view key) {
    std::vector<std::string> texts;
    const rt::Json* value = List(key);
    if (!value) return texts;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const rt::Json& text = (*value)[i];
        if (!text.is_string()) {
            FailAt(std::string(key) + "[" + std::to_string(i) + "]", "expected a text");
            return {};
        }
        texts.push_back(text.get<std::string>());
    }
    return texts;
}

std::vector<std::string> JsonReader::ColorNames(std::string_view key) {
    std::vector<std::string> names = Strings(key);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!Palette::Find(names[i])) {
            FailAt(std::string(key) + "[" + std::to_string(i) + "]",
                   "\"" + names[i] + "\" is not a colour of the palette");
            return {};
        }
    }
    return names;
}

void JsonReader::Fail(std::string_view message) {
    if (ok()) *error_ = where() + ": " + std::string(message);
}

// Blames the value under `key`, while Fail blames the reader's own value.
void JsonReader::FailAt(std::string_view key, std::string_view message) {
    if (ok()) *error_ = file_ + ": " + PathOf(key) + ": " + std::string(message);
}

std::string JsonReader::where() const {
    return path_.empty() ? file_ : file_ + ": " + path_;
}

std::string JsonReader::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

}  // namespace content
