/*
 * Turns script text into checked commands, or into one message about the first bad line.
 * ParseScript cuts the text into lines, Split cuts a line into tokens, and ParseCommand matches
 * the tokens against the shape that ScriptCommandTable gives for the command word. Values stay
 * strings once checked, so whoever runs a command converts them again and relies on the checks
 * made here.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace app {
namespace {

// The text has lost its quotes and escapes, so the offset is kept to get back to the raw line when
// an argument takes the rest of it.
struct Token {
    std::string text;   // unquoted
    std::size_t begin;  // offset in the line
    bool wholeQuoted;   // the token is exactly one quoted string
};

// The content is a view into the caller's line and must not outlive it.
struct SplitLine {
    std::vector<Token> tokens;
    std::string_view content;  // the line up to its comment, trimmed at the end
};

// Counting '\r' as space lets scripts with CRLF line ends parse like the others.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads a quoted string starting at the opening quote; false when the line ends before it closes.
bool ReadQuoted(std::string_view line, std::size_t& i, std::string& out) {
    // On success i stands just past the closing quote, where Split goes on reading the same token.
    for (++i; i < line.size();) {
        const char c = line[i++];
        if (c == '"') return true;
        // A backslash before any other character is kept as it is, so "a\b" holds three
        // characters.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
            out += line[i++];
        } else {
            out += c;
        }
    }
    return false;
}

// Quotes may open inside a token: a"b c"d is the one token ab cd. An unquoted '#' ends the token
// even without a space before it, so "frames 10#warm" has the tokens frames and 10. A pair of
// empty quotes makes an empty token, which still counts as an argument.
rt::Result<SplitLine> Split(std::string_view line) {
    SplitLine split;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i == line.size() || line[i] == '#') break;
        Token token{"", i, false};
        std::size_t firstQuoteEnd = std::string_view::npos;
        while (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                token.text += line[i++];
                continue;
            }
            if (!ReadQuoted(line, i, token.text)) return rt::Result<SplitLine>::Failure("unterminated quote");
            if (firstQuoteEnd == std::string_view::npos) firstQuoteEnd = i;
        }
        // The first quoted string must start and end the token. "a""b" starts with a quote, but
        // its first string closes too early, so it is not whole.
        token.wholeQuoted = line[token.begin] == '"' && firstQuoteEnd == i;
        split.tokens.push_back(std::move(token));
    }
    // The loop left i at the comment or at the end of the line, so this cuts the comment off.
    split.content = Trim(line.substr(0, i));
    return split;
}

const ScriptCommandShape* FindCommand(std::string_view name) {
    for (const auto& shape : ScriptCommandTable()) {
        if (shape.name == name) return &shape;
    }
    return nullptr;
}

// The whole text must be the number: "1.5x" and an empty string fail. from_chars takes no leading
// plus, so "+5" fails too, and it reads "inf" and "nan", which the isfinite test turns away.
std::optional<float> ParseNumber(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "10.0" fails because reading stops at the point, and a value too large for int fails through the
// error code.
std::optional<int> ParseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// For "up" in "down|up|tap", the first pass compares "down" (0 to 4) and the second "up" (5 to 7).
// At the last word bar is npos, and substr cuts the huge length down to what is left.
bool IsChoice(std::string_view choices, std::string_view value) {
    for (std::size_t start = 0;;) {
        const std::size_t bar = choices.find('|', start);
        if (choices.substr(start, bar - start) == value) return true;
        if (bar == std::string_view::npos) return false;
        start = bar + 1;
    }
}

// Why `value` does not suit `arg`, or empty when it does. `before` holds the command's earlier arguments.
std::string ArgProblem(const ScriptArgShape& arg, const std::string& value,
                       const std::vector<std::string>& before) {
    const std::string label(arg.label);
    switch (arg.kind) {
        case ScriptArg::Count: {
            // Parsing as int also bounds the count, so a handler can convert it without overflow.
            const auto count = ParseInteger(value);
            if (!count || *count < 0) return label + " must be a whole number >= 0, not " + Quoted(value);
            return "";
        }
        case ScriptArg::Seconds: {
            const auto seconds = ParseNumber(value);
            if (!seconds || *seconds < 0) return label + " must be a number >= 0, not " + Quoted(value);
            return "";
        }
        case ScriptArg::Number:
            return ParseNumber(value) ? "" : label + " must be a number, not " + Quoted(value);
        case ScriptArg::Choice:
            return IsChoice(arg.label, value) ? "" : Quoted(value) + " is not one of " + label;
        case ScriptArg::PrefValue:
            // The type is there to read because the pref shape lists it first and ParseCommand
            // stores each argument before checking the next. A string pref takes any value.
            if (before.front() == "int" && !ParseInteger(value)) {
                return label + " must be an integer, not " + Quoted(value);
            }
            if (before.front() == "float" && !ParseNumber(value)) {
                return label + " must be a number, not " + Quoted(value);
            }
            return "";
        case ScriptArg::Word:
        case ScriptArg::Text:
            return "";
    }
    return "";
}

// Such an argument uses up all remaining tokens, so it has to be the last in a command's shape.
bool TakesRestOfLine(ScriptArg kind) {
    return kind == ScriptArg::Text || kind == ScriptArg::PrefValue;
}

// The rest of the line from token `index` on; a single quoted string is unquoted.
std::string RestOfLine(const SplitLine& split, std::size_t index) {
    // With more than one token the raw text is returned, quotes included: "a" b stays "a" b, while
    // "a b" alone becomes a b.
    const Token& first = split.tokens[index];
    if (index + 1 == split.tokens.size() && first.wholeQuoted) return first.text;
    return std::string(split.content.substr(first.begin));
}

// The command on a non-blank line, or the problem with it (without the location, which the caller adds).
rt::Result<ScriptCommand> ParseCommand(const SplitLine& split) {
    using Failure = rt::Result<ScriptCommand>;
    // Needs at least one token; ParseScript skips blank lines before calling.
    const std::string& name = split.tokens.front().text;
    const ScriptCommandShape* shape = FindCommand(name);
    if (!shape) return Failure::Failure("unknown command " + Quoted(name));

    const std::string wrongCount = "wrong number of arguments, usage: " + ScriptUsage(*shape);
    // ParseScript fills in the line number and the text afterwards.
    ScriptCommand command{0, name, {}, ""};
    std::size_t next = 1;
    for (const auto& arg : shape->args) {
        // This applies to a rest-of-line argument too: an empty expected text has to be written as
        // "".
        if (next >= split.tokens.size()) return Failure::Failure(wrongCount);
        const bool rest = TakesRestOfLine(arg.kind);
        std::string value = rest ? RestOfLine(split, next) : split.tokens[next].text;
        next = rest ? split.tokens.size() : next + 1;
        if (auto problem = ArgProblem(arg, value, command.args); !problem.empty()) {
            return Failure::Failure(problem);
        }
        command.args.push_back(std::move(value));
    }
    // Tokens left over mean too many arguments, as in "press 5".
    if (next != split.tokens.size()) return Failure::Failure(wrongCount);
    return command;
}

}  // namespace

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const std::vector<ScriptCommandShape>& ScriptCommandTable() {
    using enum ScriptArg;
    // A new command needs an entry here and a handler in ScriptRunner::HandlerFor; with the entry
    // alone it parses but fails when run. The string views point at literals, which last as long
    // as the program.
    static const std::vector<ScriptCommandShape> table = {
        {"frames", {{Count, "N"}}},
        {"wait", {{Seconds, "SECONDS"}}},
        {"key", {{Choice, "down|up|tap"}, {Word, "NAME"}}},
        {"button", {{Choice, "down|up|tap"}, {Word, "NAME"}}},
        {"pointer", {{Number, "X"}, {Number, "Y"}}},
        {"press", {}},
        {"release", {}},
        {"tap", {{Number, "X"}, {Number, "Y"}}},
        {"click", {{Word, "PATH"}}},
        {"tap-object", {{Word, "PATH"}}},
        {"aim", {{Word, "PATH"}}},
        {"load-scene", {{Word, "NAME|INDEX"}}},
        {"pref", {{Choice, "int|float|string"}, {Word, "KEY"}, {PrefValue, "VALUE"}}},
        {"app", {{Choice, "pause|resume|quit"}}},
        {"dump", {{Word, "FILE"}}},
        {"expect", {{Word, "PATH"}, {Choice, "active|inactive"}}},
        {"expect-text", {{Word, "PATH"}, {Text, "TEXT"}}},
        {"expect-pref", {{Word, "KEY"}, {Text, "VALUE"}}},
        {"measure", {{Choice, "start|stop"}}},
        {"stock-shelves", {{Number, "PROFIT"}}},
    };
    return table;
}

bool IsScriptCommand(std::string_view name) {
    return FindCommand(name) != nullptr;
}

std::string ScriptUsage(const ScriptCommandShape& shape) {
    std::string usage(shape.name);
    for (const auto& arg : shape.args) usage += " " + std::string(arg.label);
    return usage;
}

rt::Result<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view sourceName) {
    std::vector<ScriptCommand> commands;
    int number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        // Without a further newline find gives npos, and min turns that into the end of the text,
        // so the last line needs no newline. start then passes the size and ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines are skipped, so numbers match what an editor shows.
        ++number;

        auto split = Split(line);
        if (split && split->tokens.empty()) continue;
        // A failed split takes the same path as a bad command, so both messages get the source,
        // line and quoted text.
        auto command =
            split ? ParseCommand(split.value()) : rt::Result<ScriptCommand>::Failure(split.error());
        if (!command) {
            return rt::Result<std::vector<ScriptCommand>>::Failure(
                std::string(sourceName) + ":" + std::to_string(number) + ": " + command.error() +
                " in: " + std::string(line));
        }
        command->line = number;
        command->text = line;
        commands.push_back(std::move(command.value()));
    }
    return commands;
}

}  // namespace app
