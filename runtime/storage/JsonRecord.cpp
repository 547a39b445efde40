#include "runtime/storage/JsonRecord.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_set>

namespace rt::json_record {

const char* TypeName(const Json& json) {
    if (json.is_number_integer()) return "integer";
    if (json.is_number_float()) return "number";
    return json.type_name();
}

std::string Mismatch(const std::string& path, const char* expected, const Json& json) {
    return path + ": expected " + expected + ", got " + TypeName(json);
}

// ---- TextWriter

namespace {

// Json's string escaping changes only quotes, backslashes, control characters and non-ASCII bytes (the
// invalid ones): text without any of these prints as it is.
bool IsPlainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
}

}  // namespace

// Json's own serializer prints numbers and other strings, so they read exactly as in Json::dump. Strings
// go through one reused Json string, which allocates only while it grows.
struct TextWriter::Printer {
    explicit Printer(std::string& text)
        : serializer(std::make_shared<nlohmann::detail::output_string_adapter<char>>(text), ' ',
                     Json::error_handler_t::replace) {}

    void Print(const Json& value) { serializer.dump(value, false, false, 0); }
    void PrintString(std::string_view value) {
        scratch.get_ref<std::string&>().assign(value);
        Print(scratch);
    }

    nlohmann::detail::serializer<Json> serializer;
    Json scratch = Json(Json::value_t::string);
};

TextWriter::TextWriter(std::string& text) : text_(text), printer_(std::make_unique<Printer>(text)) {}

TextWriter::~TextWriter() = default;

void TextWriter::Separate() {
    if (needsComma_) text_ += ',';
}

void TextWriter::BeginObject() {
    Separate();
    text_ += '{';
    needsComma_ = false;
}

void TextWriter::Key(const char* name) {
    Separate();
    String(name);
    text_ += ':';
    needsComma_ = false;
}

void TextWriter::EndObject() {
    text_ += '}';
    needsComma_ = true;
}

void TextWriter::BeginArray() {
    Separate();
    text_ += '[';
    needsComma_ = false;
}

void TextWriter::EndArray() {
    text_ += ']';
    needsComma_ = true;
}

void TextWriter::Value(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    needsComma_ = true;
}

void TextWriter::Value(std::int64_t value) {
    Separate();
    printer_->Print(Json(value));
    needsComma_ = true;
}

void TextWriter::Value(std::uint64_t value) {
    Separate();
    printer_->Print(Json(value));
    needsComma_ = true;
}

void TextWriter::Value(float value) {
    Separate();
    printer_->Print(Json(value));
    needsComma_ = true;
}

void TextWriter::Value(std::string_view value) {
    Separate();
    String(value);
    needsComma_ = true;
}

void TextWriter::String(std::string_view value) {
    if (!IsPlainAscii(value)) return printer_->PrintString(value);
    text_ += '"';
    text_ += value;
    text_ += '"';
}

// ---- Parsing

std::string OutOfRange(std::string_view text) {
    return std::string(text) + " is out of range";
}

// Integers convert as Json's get<float> does; other numbers round once, straight from the text. A
// number too small for a float reads as zero (as with strtof); one too large is an error.
std::string StoreFloat(const Scalar& value, float& out) {
    if (value.kind == ValueKind::Integer) {
        out = value.negative ? static_cast<float>(value.integer) : static_cast<float>(value.unsignedInteger);
        return {};
    }
    const char* begin = value.text.data();
    const char* end = begin + value.text.size();
    if (std::from_chars(begin, end, out).ec == std::errc()) return {};
    long double wide = 0;
    if (std::from_chars(begin, end, wide).ec == std::errc() && std::fabs(wide) >= 1) {
        return OutOfRange(value.text);
    }
    out = value.text.front() == '-' ? -0.0f : 0.0f;
    return {};
}

namespace {

const char* KindName(ValueKind kind) {
    static constexpr const char* kNames[] = {"null",   "boolean", "integer", "number",
                                             "string", "object",  "array"};
    return kNames[static_cast<int>(kind)];
}

// A number as Json holds it: an integer when it has no fraction or exponent and fits 64 bits (the
// integer conversion then reads the whole text).
Scalar NumberScalar(std::string_view text) {
    Scalar value{.kind = ValueKind::Number, .text = text};
    value.negative = text.front() == '-';
    const char* end = text.data() + text.size();
    auto result = value.negative ? std::from_chars(text.data(), end, value.integer)
                                 : std::from_chars(text.data(), end, value.unsignedInteger);
    if (result.ec == std::errc() && result.ptr == end) value.kind = ValueKind::Integer;
    return value;
}

struct DiscardBytes {
    void Put(char) {}
};

// The parser leaves the UTF-8 check to the filler, which checks decoded strings, and only those with
// non-ASCII bytes. That also rejects an escaped lone low surrogate ("\udc00"), which decodes to bytes
// that are not UTF-8. Json rejects both.
bool IsUtf8(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) return true;
    rapidjson::MemoryStream stream(text.data(), text.size());
    DiscardBytes discard;
    while (stream.Tell() < text.size()) {
        if (!rapidjson::UTF8<>::Validate(stream, discard)) return false;
    }
    return true;
}

// Fills a record from the parser's events as they arrive. One frame per open object or array keeps the
// field path for errors. A key met twice in any object, read or skipped, is an error, as ParseJson has
// it. After the first error it only follows the structure, so that malformed text is still reported as
// malformed.
class RecordFiller : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RecordFiller> {
public:
    explicit RecordFiller(Slot root) : root_(root) {}

    bool Null() { return OnScalar({.kind = ValueKind::Null}); }
    bool Bool(bool value) { return OnScalar({.kind = ValueKind::Boolean, .boolean = value}); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return OnScalar(NumberScalar({text, length}));
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        std::string_view contents(text, length);
        if (!IsUtf8(contents)) return Reject("Invalid UTF-8 in a string.");
        return OnScalar({.kind = ValueKind::String, .text = contents});
    }
    bool StartObject() { return Open(ValueKind::Object); }
    bool Key(const char* text, rapidjson::SizeType length, bool);
    bool EndObject(rapidjson::SizeType);
    bool StartArray() { return Open(ValueKind::Array); }
    bool EndArray(rapidjson::SizeType) {
        Close();
        return true;
    }

    // The first field error, empty when there was none.
    const std::string& error() const { return error_; }
    // Why the filler stopped the parser, for text the parser itself accepts.
    const char* rejection() const { return rejection_; }
    // The path of the value being read, empty at the top.
    std::string Path() const { return Path(depth_); }

private:
    struct Frame : JsonPathStep {
        Slot container;             // a null type skips everything inside
        Slot pending;               // objects: where the current key's value goes
        std::size_t seenBegin = 0;  // records: the first word of their seen-field bits in seen_
        std::unordered_set<std::string> otherKeys;  // objects: the keys met that no field has
    };

    Slot NextSlot();
    Slot Accept(ValueKind kind);
    bool OnScalar(const Scalar& value);
    bool Open(ValueKind kind);
    void Close();
    bool MarkSeen(const Frame& frame, std::size_t index);
    bool IsRepeated(Frame& frame, std::size_t index);
    void Fail(std::string problem);
    bool Reject(const char* reason) {
        rejection_ = reason;
        return false;
    }
    std::string Path(std::size_t depth) const;

    Slot root_;
    std::vector<Frame> frames_;  // frames above depth_ are kept for reuse
    std::size_t depth_ = 0;
    std::vector<std::uint64_t> seen_;  // bit per field of each open record, by Fields position
    std::string error_;
    const char* rejection_ = nullptr;
};

// Where the value now starting goes.
Slot RecordFiller::NextSlot() {
    if (depth_ == 0) return root_;
    Frame& top = frames_[depth_ - 1];
    if (!top.array) return top.pending;
    if (!top.container.type || !error_.empty()) return {};
    return top.container.type->append(top.container.field);
}

// NextSlot, or a skipping slot when that one cannot take a value of `kind`.
Slot RecordFiller::Accept(ValueKind kind) {
    Slot slot = NextSlot();
    if (slot.type && !(slot.type->kinds & KindBit(kind))) {
        Fail(std::string("expected ") + slot.type->expected + ", got " + KindName(kind));
        return {};
    }
    return slot;
}

bool RecordFiller::OnScalar(const Scalar& value) {
    Slot slot = Accept(value.kind);
    if (slot.type) {
        std::string problem = slot.type->store(slot.field, value);
        if (!problem.empty()) Fail(std::move(problem));
    }
    if (depth_ > 0 && frames_[depth_ - 1].array) ++frames_[depth_ - 1].index;
    return true;
}

bool RecordFiller::Open(ValueKind kind) {
    Slot slot = Accept(kind);
    if (slot.type && kind == ValueKind::Array) slot.type->clear(slot.field);
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.container = slot;
    frame.array = kind == ValueKind::Array;
    frame.index = 0;
    frame.key.clear();
    frame.pending = {};
    frame.seenBegin = seen_.size();
    frame.otherKeys.clear();
    return true;
}

void RecordFiller::Close() {
    seen_.resize(frames_[depth_ - 1].seenBegin);
    --depth_;
    if (depth_ > 0 && frames_[depth_ - 1].array) ++frames_[depth_ - 1].index;
}

bool RecordFiller::Key(const char* text, rapidjson::SizeType length, bool) {
    std::string_view key(text, length);
    if (!IsUtf8(key)) return Reject("Invalid UTF-8 in an object key.");
    Frame& top = frames_[depth_ - 1];
    top.key.assign(key);
    top.pending = {};
    if (!error_.empty()) return true;
    std::size_t index = 0;
    if (top.container.type) top.pending = top.container.type->member(top.container.field, key, index);
    if (IsRepeated(top, index)) {
        top.pending = {};
        error_ = DuplicateKeyError(Path(depth_ - 1), key);
    }
    return true;
}

// Whether the frame's current key came before: a field by its seen bit, any other key by its text.
bool RecordFiller::IsRepeated(Frame& frame, std::size_t index) {
    if (frame.pending.type) return !MarkSeen(frame, index);
    return !frame.otherKeys.insert(frame.key).second;
}

bool RecordFiller::EndObject(rapidjson::SizeType) {
    const Frame& top = frames_[depth_ - 1];
    if (top.container.type && error_.empty()) {
        std::size_t words = seen_.size() - top.seenBegin;
        const std::uint64_t* seen = words > 0 ? seen_.data() + top.seenBegin : nullptr;
        if (const char* name = top.container.type->missing(top.container.field, seen, words)) {
            std::string path = Path(depth_ - 1);
            error_ = (path.empty() ? std::string(name) : path + "." + name) + ": missing field";
        }
    }
    Close();
    return true;
}

// Sets the field's seen bit; false when it was set already. The top frame's bits are the last words of
// seen_, so they can grow in place.
bool RecordFiller::MarkSeen(const Frame& frame, std::size_t index) {
    std::size_t word = frame.seenBegin + index / 64;
    if (seen_.size() <= word) seen_.resize(word + 1);
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    const bool fresh = !(seen_[word] & bit);
    seen_[word] |= bit;
    return fresh;
}

void RecordFiller::Fail(std::string problem) {
    std::string path = Path();
    error_ = (path.empty() ? "record" : path) + ": " + problem;
}

std::string RecordFiller::Path(std::size_t depth) const {
    std::string path;
    for (std::size_t i = 0; i < depth; ++i) AppendJsonPathStep(path, frames_[i]);
    return path;
}

}  // namespace

std::string ParseInto(std::string_view text, Slot root) {
    // Json skips a UTF-8 byte order mark at the start, and so does this.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::string_view body = text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
    std::size_t skipped = text.size() - body.size();

    // Iterative, so that deep nesting cannot exhaust the stack; in place, as strings decode into the
    // copy of the text without copying each one again (the copy also ends the text with a NUL).
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    std::string buffer(body);
    rapidjson::InsituStringStream stream(buffer.data());
    RecordFiller filler(root);
    rapidjson::Reader reader;
    rapidjson::ParseResult parsed = reader.Parse<kFlags>(stream, filler);

    const char* reason = nullptr;
    std::size_t offset = parsed.Offset();
    if (parsed.IsError()) {
        reason = parsed.Code() == rapidjson::kParseErrorTermination
                     ? filler.rejection()
                     : rapidjson::GetParseError_En(parsed.Code());
    } else if (stream.Tell() != body.size()) {
        // The stream reads a NUL byte as the end of the text.
        reason = "NUL byte after the value.";
        offset = stream.Tell();
    }
    if (!reason) return filler.error();

    std::string message = "not valid JSON at offset " + std::to_string(offset + skipped);
    // Deeply nested text would give a path longer than the text; its start says enough.
    constexpr std::size_t kShownPath = 120;
    std::string path = filler.Path();
    if (path.size() > kShownPath) path = path.substr(0, kShownPath) + "...";
    if (!path.empty()) message += " (" + path + ")";
    return message + ": " + reason;
}

}  // namespace rt::json_record
