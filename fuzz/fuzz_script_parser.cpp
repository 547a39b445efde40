// Automation scripts: any text parses into commands that fit the command table, or fails with a message
// naming the script and the line. The commands parsed, written back with every argument quoted, parse
// into the same commands.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptParser.h"
#include "fuzz/FuzzCheck.h"

namespace {

using app::ScriptCommand;
using fuzz::Fail;
using fuzz::Require;

// Puts a backslash before each quote or backslash, so a"b becomes "a\"b". Without that, a final
// backslash would escape the closing quote. An empty text still yields a pair of quotes, which
// keeps its place as an argument.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

const app::ScriptCommandShape& ShapeOf(const ScriptCommand& command) {
    const auto& table = app::ScriptCommandTable();
    const auto shape = std::ranges::find(table, command.name, &app::ScriptCommandShape::name);
    // Fail does not return, so the dereference below is reached only with a match.
    if (shape == table.end()) Fail("a parsed command is in the table: " + command.name);
    return *shape;
}

void CheckCommands(const std::vector<ScriptCommand>& commands, std::size_t lineCount) {
    int lastLine = 0;
    for (const ScriptCommand& command : commands) {
        // With lastLine starting at 0, the strict comparison demands line numbers from 1 and at
        // most one command per line.
        Require(command.line > lastLine && command.line <= static_cast<int>(lineCount),
                "commands keep their lines, in order");
        lastLine = command.line;
        Require(command.args.size() == ShapeOf(command).args.size(),
                "a command has the arguments of its shape");
        Require(!command.text.empty(), "a command quotes its line");
    }
}

// Every command on a line of its own, every argument quoted.
std::string Written(const std::vector<ScriptCommand>& commands) {
    std::string script;
    for (const ScriptCommand& command : commands) {
        // The name goes out unquoted; CheckCommands has already matched it to the table by the
        // time this runs.
        script += command.name;
        for (const std::string& arg : command.args) script += ' ' + Quoted(arg);
        script += '\n';
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const auto parsed = app::ParseScript(text, "fuzz.txt");
    if (!parsed) {
        Require(parsed.error().starts_with("fuzz.txt:") && parsed.error().find(" in: ") != std::string::npos,
                "a failed parse names the script and quotes the line: " + parsed.error());
        return 0;
    }
    // The added 1 covers a last line without a newline, so a text with two newlines allows line
    // numbers up to 3.
    CheckCommands(parsed.value(), std::ranges::count(text, '\n') + 1);

    const std::string written = Written(parsed.value());
    const auto again = app::ParseScript(written, "written.txt");
    if (!again) Fail("the written commands parse: " + again.error() + "\n" + written);
    // Must come before the loop, which indexes both lists with the same i.
    Require(again.value().size() == parsed.value().size(), "the written commands are as many");
    for (std::size_t i = 0; i < again.value().size(); ++i) {
        const ScriptCommand& before = parsed.value()[i];
        const ScriptCommand& after = again.value()[i];
        // Line numbers and line text are left out of the comparison, since Written puts the
        // commands on consecutive lines and changes their quoting.
        if (after.name != before.name || after.args != before.args) {
            Fail("a written command reads back the same: " + before.text + " -> " + after.text);
        }
    }
    return 0;
}
