#pragma once
// Checked reading of a data file's JSON. Every read of a missing or mistyped value records an error that
// says where it is ("free_mode.json: store.size: expected 3 numbers"); the first error is kept and shared
// by the readers of nested parts, and reads after an error answer defaults, so a loader reads everything
// and checks ok() once at the end.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Json.h"
#include "runtime/core/Math.h"

namespace content {

class JsonReader {
public:
    // Reads a whole file's value; `file` names it in error messages.
    JsonReader(const rt::Json& json, std::string file);

    bool Has(std::string_view key) const;
    float Number(std::string_view key);
    // An optional number: `fallback` when the key is absent.
    float Number(std::string_view key, float fallback);
    int Integer(std::string_view key);
    std::string String(std::string_view key);
    rt::Vec2 Vec2(std::string_view key);
    rt::Vec3 Vec3(std::string_view key);
    // A colour of the palette, by name.
    rt::Vec3 Color(std::string_view key);
    // The palette name under `key`, checked.
    std::string ColorName(std::string_view key);
    JsonReader Object(std::string_view key);
    // An array of objects.
    std::vector<JsonReader> Objects(std::string_view key);
    // An array of [x, y] pairs.
    std::vector<rt::Vec2> Vec2List(std::string_view key);
    // An array of numbers.
    std::vector<float> Numbers(std::string_view key);
    // An array of texts.
    std::vector<std::string> Strings(std::string_view key);
    // An array of palette colour names, checked.
    std::vector<std::string> ColorNames(std::string_view key);

    // Records an error about this value (a check beyond types), unless one is recorded already.
    void Fail(std::string_view message);
    // "catalogue.json: products[2]": the file and the path of this value in it.
    std::string where() const;
    bool ok() const { return error_->empty(); }
    const std::string& error() const { return *error_; }

private:
    JsonReader(const rt::Json* json, std::string file, std::string path, std::shared_ptr<std::string> error);
    // The value under `key`, or null after recording why there is none.
    const rt::Json* Field(std::string_view key);
    // The array under `key`, or null after recording why there is none.
    const rt::Json* List(std::string_view key);
    void FailAt(std::string_view key, std::string_view message);
    std::string PathOf(std::string_view key) const;
    static bool IsNumbers(const rt::Json& value, std::size_t count);

    const rt::Json* json_;
    std::string file_;
    std::string path_;
    std::shared_ptr<std::string> error_;
};

}  // namespace content
