/*
 * Pins down how script text becomes commands. ParseScript gives each command its name, its
 * arguments as strings, its line number and its text, or fails with a message that names the
 * source and the line. The tests are mostly tables of script text and expected outcome and share
 * no state. No runtime is involved, so they judge the form of a command, not whether the object,
 * scene or key it names exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptParser.h"

namespace {

using Args = std::vector<std::string>;

// Most arguments end at white space, but the last one of `pref string` and `expect-text` takes the
// rest of the line. Spaces inside that rest are kept and those around it dropped, so `Name  Alice
// Smith  ` gives "Alice   Smith"; quotes keep the outer spaces too.
TEST(ScriptParser, ReadsEachCommandShape) {
    const struct {
        const char* line;
        const char* name;
        // Expected without their enclosing quotes and with escapes resolved. A # outside quotes
        // starts a comment, so `Label a # b` leaves "a", while the quoted "a # b" stays whole.
        // Numbers remain text, as in "-3".
        Args args;
    } cases[] = {
        {"frames 10", "frames", {"10"}},
        {"  frames\t3   # settle", "frames", {"3"}},
        {"wait 0.5", "wait", {"0.5"}},
        {"key tap Space", "key", {"tap", "Space"}},
        {"button down \"Interact\"", "button", {"down", "Interact"}},
        {"pointer 10.5 -3", "pointer", {"10.5", "-3"}},
        {"press", "press", {}},
        {"tap 100 200", "tap", {"100", "200"}},
        {"click \"Canvas/Shop Panel/Buy\"", "click", {"Canvas/Shop Panel/Buy"}},
        {"load-scene 2", "load-scene", {"2"}},
        {"pref int Coins -500", "pref", {"int", "Coins", "-500"}},
        {"pref float Sound 2.5", "pref", {"float", "Sound", "2.5"}},
        {"pref string Name  Alice   Smith  ", "pref", {"string", "Name", "Alice   Smith"}},
        {"pref string Name \"  padded  \"", "pref", {"string", "Name", "  padded  "}},
        {"pref string Name \"\"", "pref", {"string", "Name", ""}},
        {"app quit", "app", {"quit"}},
        {"dump out/state.json", "dump", {"out/state.json"}},
        {"expect Player active", "expect", {"Player", "active"}},
        {"expect-text Canvas/Total $5.5", "expect-text", {"Canvas/Total", "$5.5"}},
        {"expect-text Label a # b", "expect-text", {"Label", "a"}},
        {"expect-text Label \"a # b\"", "expect-text", {"Label", "a # b"}},
        {R"(expect-text "Cash Text" "say \"hi\" \\ ok")", "expect-text", {"Cash Text", R"(say "hi" \ ok)"}},
        // Only a rest that is one quoted string is unquoted; otherwise it is kept as written.
        {R"(expect-text Label "a" "b")", "expect-text", {"Label", R"("a" "b")"}},
        {"expect-pref Coins 500", "expect-pref", {"Coins", "500"}},
        {"measure start", "measure", {"start"}},
        {"stock-shelves 12.5", "stock-shelves", {"12.5"}},
    };
    for (const auto& c : cases) {
        const auto script = app::ParseScript(c.line, "run.txt");
        ASSERT_TRUE(script.ok()) << script.error();
        // Stops the test on any other count, since front() below needs an element; the row with a
        // trailing comment also shows that a comment adds no command.
        ASSERT_EQ(script->size(), 1u) << c.line;
        EXPECT_EQ(script->front().name, c.name) << c.line;
        EXPECT_EQ(script->front().args, c.args) << c.line;
    }
}

// Blank lines and comments yield no command but still count: the script has six lines, with
// commands on the second and the sixth.
TEST(ScriptParser, NumbersLinesAcrossBlanksAndComments) {
    const auto script = app::ParseScript("# warm up\r\nframes 2\r\n\r\n   \n  # aim\naim Shelf\n", "run.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    ASSERT_EQ(script->size(), 2u);
    EXPECT_EQ(script.value()[0].line, 2);
    // The line ended in \r\n; a carriage return left in the text would end up in the error
    // messages that quote it.
    EXPECT_EQ(script.value()[0].text, "frames 2");
    EXPECT_EQ(script.value()[1].line, 6);
    EXPECT_EQ(script.value()[1].args, Args{"Shelf"});
}

// A message reads source, line, reason, then the offending line after "in:". Argument values are
// checked here as well, so a bad number far down a script is found before its first command runs.
TEST(ScriptParser, RejectsBadLinesNamingSourceAndLine) {
    const struct {
        const char* script;
        // Compared whole, so a change to a usage text or to the wording must be made here too.
        // Some rows sit on an edge: 99999999999 does not fit a 32-bit integer and is refused
        // instead of wrapped, "nan" does not pass as a number, and in `"Canvas\"` the backslash
        // escapes the last quote, which leaves the string open.
        const char* error;
    } cases[] = {
        {"frames 1\n\n# next\nfram 10", R"(run.txt:4: unknown command "fram" in: fram 10)"},
        {"frames", "run.txt:1: wrong number of arguments, usage: frames N in: frames"},
        {"frames 1 2", "run.txt:1: wrong number of arguments, usage: frames N in: frames 1 2"},
        {"press now", "run.txt:1: wrong number of arguments, usage: press in: press now"},
        {"expect-text Label",
         "run.txt:1: wrong number of arguments, usage: expect-text PATH TEXT in: expect-text Label"},
        {"frames 1.5", R"(run.txt:1: N must be a whole number >= 0, not "1.5" in: frames 1.5)"},
        {"frames -1", R"(run.txt:1: N must be a whole number >= 0, not "-1" in: frames -1)"},
        {"wait -0.5", R"(run.txt:1: SECONDS must be a number >= 0, not "-0.5" in: wait -0.5)"},
        {"wait soon", R"(run.txt:1: SECONDS must be a number >= 0, not "soon" in: wait soon)"},
        {"pointer 1 x", R"(run.txt:1: Y must be a number, not "x" in: pointer 1 x)"},
        {"tap nan 1", R"(run.txt:1: X must be a number, not "nan" in: tap nan 1)"},
        {"key sideways A", R"(run.txt:1: "sideways" is not one of down|up|tap in: key sideways A)"},
        {"pref bool K 1", R"(run.txt:1: "bool" is not one of int|float|string in: pref bool K 1)"},
        {"pref int Coins 1.5", R"(run.txt:1: VALUE must be an integer, not "1.5" in: pref int Coins 1.5)"},
        {"pref int Coins 99999999999",
         R"(run.txt:1: VALUE must be an integer, not "99999999999" in: pref int Coins 99999999999)"},
        {"pref float Sound loud",
         R"(run.txt:1: VALUE must be a number, not "loud" in: pref float Sound loud)"},
        {"app stop", R"(run.txt:1: "stop" is not one of pause|resume|quit in: app stop)"},
        {"measure pause", R"(run.txt:1: "pause" is not one of start|stop in: measure pause)"},
        {"stock-shelves lots", R"(run.txt:1: PROFIT must be a number, not "lots" in: stock-shelves lots)"},
        {"expect Player shown",
         R"(run.txt:1: "shown" is not one of active|inactive in: expect Player shown)"},
        {R"(click "Canvas/Buy)", R"(run.txt:1: unterminated quote in: click "Canvas/Buy)"},
        {R"(click "Canvas\")", R"(run.txt:1: unterminated quote in: click "Canvas\")"},
    };
    for (const auto& c : cases) {
        const auto script = app::ParseScript(c.script, "run.txt");
        // The error is read after this check, because a script that parsed has none to compare.
        ASSERT_FALSE(script.ok()) << c.script;
        EXPECT_EQ(script.error(), c.error);
    }
}

// Names must match in full: "fram" is the beginning of a command, not one itself.
TEST(ScriptParser, TableAnswersWhetherACommandExists) {
    EXPECT_TRUE(app::IsScriptCommand("tap-object"));
    EXPECT_FALSE(app::IsScriptCommand("fram"));
}

}  // namespace
