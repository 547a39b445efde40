#pragma once
// Reading of automation scripts. A whole script is checked before any command runs, so a typo near the end
// fails at once rather than after a long run.
//
// One command a line; '#' outside quotes starts a comment; blank lines are skipped. An argument written in
// double quotes may hold spaces and '#' (\" and \\ are the escapes inside quotes). A text argument takes the
// rest of the line, trimmed; when that rest is one quoted string it is unquoted.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Result.h"

namespace app {

// What an argument must be.
enum class ScriptArg {
    Word,       // one argument: a path, name, key or file
    Count,      // a whole number >= 0
    Seconds,    // a number >= 0
    Number,     // any finite number
    Choice,     // one of the words of its label, which lists them separated by '|'
    Text,       // the rest of the line
    PrefValue,  // the rest of the line, which must suit the pref type given as the first argument
};

struct ScriptArgShape {
    ScriptArg kind;
    std::string_view label;  // as the usage shows it: "N", "down|up|tap", "PATH"
};

struct ScriptCommandShape {
    std::string_view name;
    std::vector<ScriptArgShape> args;
};

struct ScriptCommand {
    int line;                       // 1-based line number in the script
    std::string name;               // the command word as written
    std::vector<std::string> args;  // unquoted, in the order written
    std::string text;               // the whole line as written, trimmed, for messages that quote it
};

// Every command a script may use, with the shape of its arguments.
const std::vector<ScriptCommandShape>& ScriptCommandTable();
bool IsScriptCommand(std::string_view name);
// The usage line of a command: "key down|up|tap NAME".
std::string ScriptUsage(const ScriptCommandShape& shape);

// The commands of a script in order, or the first problem, naming the source and line and quoting it:
// run.txt:7: unknown command "fram" in: fram 10
rt::Result<std::vector<ScriptCommand>> ParseScript(std::string_view text, std::string_view sourceName);

// `text` between double quotes, as messages about a script name its words and paths.
std::string Quoted(std::string_view text);

}  // namespace app
