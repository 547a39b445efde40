#include "runtime/storage/JsonRecord.h"

namespace rt::json_record {

const char* TypeName(const Json& json) {
    if (json.is_number_integer()) return "integer";
    if (json.is_number_float()) return "number";
    return json.type_name();
}

std::string Mismatch(const std::string& path, const char* expected, const Json& json) {
    return path + ": expected " + expected + ", got " + TypeName(json);
}

Result<Json> ParseText(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        return Result<Json>::Failure(std::string("not valid JSON: ") + error.what());
    }
}

std::string DumpText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace rt::json_record
