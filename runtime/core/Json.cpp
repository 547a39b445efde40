#include "runtime/core/Json.h"

#include <unordered_set>
#include <utility>

namespace rt {

void AppendJsonPathStep(std::string& path, const JsonPathStep& step) {
    if (step.array) {
        path += '[' + std::to_string(step.index) + ']';
    } else if (!step.key.empty()) {
        if (!path.empty()) path += '.';
        path += step.key;
    }
}

std::string DuplicateKeyError(const std::string& path, std::string_view key) {
    const std::string quoted = Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
    return (path.empty() ? "" : path + ": ") + "duplicate key " + quoted;
}

namespace {

// Builds the tree as Json::parse does and notes the first object that has a key twice. It reads on to
// the end, so that malformed text is reported as malformed even after a repeated key.
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(Json& tree) : builder_(tree) {}

    bool null() { return Done(builder_.null()); }
    bool boolean(bool value) { return Done(builder_.boolean(value)); }
    bool number_integer(Json::number_integer_t value) { return Done(builder_.number_integer(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Done(builder_.number_unsigned(value)); }
    bool number_float(Json::number_float_t value, const std::string& text) {
        return Done(builder_.number_float(value, text));
    }
    bool string(std::string& value) { return Done(builder_.string(value)); }
    bool binary(Json::binary_t& value) { return Done(builder_.binary(value)); }
    bool start_object(std::size_t size) {
        levels_.emplace_back();
        return builder_.start_object(size);
    }
    bool key(std::string& name);
    bool end_object() { return Close(builder_.end_object()); }
    bool start_array(std::size_t size) {
        levels_.emplace_back().array = true;
        return builder_.start_array(size);
    }
    bool end_array() { return Close(builder_.end_array()); }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return builder_.parse_error(position, token, error);
    }

    // The error of the first repeated key, empty when there was none.
    const std::string& duplicate() const { return duplicate_; }

private:
    struct Level : JsonPathStep {
        std::unordered_set<std::string> keys;  // objects: the keys met so far
    };

    // A value is complete: its array, if it is in one, moves on to the next element.
    bool Done(bool accepted) {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return accepted;
    }
    bool Close(bool accepted) {
        levels_.pop_back();
        return Done(accepted);
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    std::vector<Level> levels_;
    std::string duplicate_;
};

bool DuplicateKeyCheck::key(std::string& name) {
    Level& object = levels_.back();
    if (!object.keys.insert(name).second && duplicate_.empty()) {
        std::string path;
        for (std::size_t i = 0; i + 1 < levels_.size(); ++i) AppendJsonPathStep(path, levels_[i]);
        duplicate_ = DuplicateKeyError(path, name);
    }
    object.key = name;
    return builder_.key(name);
}

}  // namespace

Json ParseJson(std::string_view text) {
    Json tree;
    DuplicateKeyCheck check(tree);
    // Malformed text throws from here, as in Json::parse; the check itself never stops the parse.
    (void)Json::sax_parse(text, &check);
    if (!check.duplicate().empty()) throw JsonDuplicateKey(check.duplicate());
    return tree;
}

}  // namespace rt
