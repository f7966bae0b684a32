/*
 * Feeds literal input to the host's script parser, point checker, monkey generator and command
 * line parser, and compares the data or error text that comes back. Script tests go through
 * parseScript, some with a reader that serves included files from a map or from disk, and then
 * look at the flat command list in play order. Refused input is expected to give a message and
 * leave no commands behind. Monkey tests compare generated scripts command by command and by rough
 * shares, so they depend on a seed giving the same result again. Options tests reuse one Options
 * object across parses, so values left over from an earlier parse would show up as failures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "Monkey.h"
#include "Options.h"
#include "Script.h"

using namespace host;

namespace {

// One refused input and a fragment of its message. The fragment is searched for, not compared
// whole, so the tables can leave out the line prefix where the loop checks it separately. The text
// may span several lines, as in the repeat table.
struct BadLine {
    const char* text;
    const char* error; // part of the message
};

} // namespace

TEST(Script, GoodLinesParseWithTheirTimesAndArguments) {
    const Script s = parseScript("# a comment line\n"
                                 "0.5 tap 100,200   # trailing comment\n"
                                 "\n"
                                 "+1 tap @playButton\n"
                                 "2 down 1.5,-3\n"
                                 "+0 move 10,10\n"
                                 "+0.25 up 10,10\n"
                                 "3 drag 0,0 @brush 0.5\n"
                                 "3 key back\n"
                                 "3 key menu\n"
                                 "4 shot menu.png\n"
                                 "4 dump menu.json\n"
                                 "+1 quit\n");
    ASSERT_TRUE(s.ok()) << s.error;
    // Thirteen lines give eleven commands: the comment line and the blank line add none. This has
    // to be an ASSERT because the checks below index up to c[10].
    ASSERT_EQ(s.commands.size(), 11u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].kind, CommandKind::Tap);
    EXPECT_DOUBLE_EQ(c[0].time, 0.5);
    EXPECT_FLOAT_EQ(c[0].target.x, 100);
    EXPECT_FLOAT_EQ(c[0].target.y, 200);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_DOUBLE_EQ(c[1].time, 1.5); // relative to the previous line
    EXPECT_TRUE(c[1].target.byName);
    EXPECT_EQ(c[1].target.name, "playButton");
    EXPECT_FLOAT_EQ(c[2].target.y, -3);
    // The move at +0 stays at 2, and the up adds 0.25 to that. A relative time builds on the
    // previous command, whether that one was absolute or relative.
    EXPECT_DOUBLE_EQ(c[4].time, 2.25);
    EXPECT_EQ(c[5].kind, CommandKind::Drag);
    EXPECT_EQ(c[5].to.name, "brush");
    EXPECT_DOUBLE_EQ(c[5].seconds, 0.5);
    EXPECT_EQ(c[6].kind, CommandKind::KeyBack);
    EXPECT_EQ(c[7].kind, CommandKind::KeyMenu);
    EXPECT_EQ(c[8].file, "menu.png");
    EXPECT_EQ(c[9].kind, CommandKind::Dump);
    EXPECT_EQ(c[10].kind, CommandKind::Quit);
    EXPECT_DOUBLE_EQ(c[10].time, 5);
}

// Arguments are read by position, with the finger as an optional last one. In "1 tap 3,4 5,6" the
// second point is therefore reported as a bad finger, while one more argument changes the message
// to the argument count. The count in the message covers required arguments only, which is why
// drag says 3 although it also accepts a finger.
TEST(Script, BadLinesNameTheLineAndTheFault) {
    const BadLine cases[] = {
        {"1 jump 3,4", "unknown command 'jump'"},
        {"1 tap", "takes 1 argument"},
        {"1 tap 3,4 5,6", "bad finger '5,6'"},
        {"1 tap 3,4 1 2", "takes 1 argument"},
        {"1 down 3,4 10", "bad finger '10' (0 to 9)"},
        {"1 cancel 3,4 -1", "bad finger '-1'"},
        {"1 up 3,4 1.5", "bad finger '1.5'"},
        {"1 drag 0,0 1,1 0.5 x", "bad finger 'x'"},
        {"1 pause now", "takes 0 argument"},
        {"1 tap 34", "bad target '34'"},
        {"1 tap x,4", "bad target 'x,4'"},
        {"1 tap @", "bad target '@'"},
        {"1 drag 0,0 1,1", "takes 3 argument"},
        {"1 drag 0,0 1,1 -1", "bad drag duration"},
        {"1 drag 0,0 1,1 soon", "bad drag duration"},
        {"1 key home", "unknown key 'home'"},
        {"soon tap 1,1", "bad time 'soon'"},
        {"-1 tap 1,1", "bad time '-1'"},
        {"+x tap 1,1", "bad time '+x'"},
        {"1 quit now", "takes 0 argument"},
        {"tap", "expected '<time> <command>"},
        {"1 shot", "takes 1 argument"},
        {"1 shot ../../x.png", "must stay inside the output folder"},
        {"1 shot shots/../../x.png", "must stay inside the output folder"},
        {"1 dump /abs/x.json", "must stay inside the output folder"},
        {"1e308 tap 1,1", "past a day of game time"},
        {"+86401 tap 1,1", "past a day of game time"},
        {"1 drag 0,0 1,1 1e308", "bad drag duration"},
    };
    for (const BadLine& c : cases) {
        const Script s = parseScript(std::string("0 tap 1,1\n") + c.text + "\n");
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_TRUE(s.commands.empty()) << c.text;
        EXPECT_NE(s.error.find("line 2: "), std::string::npos) << s.error;
        EXPECT_NE(s.error.find(c.error), std::string::npos) << c.text << " -> " << s.error;
    }
}

// The finger comes last and defaults to 0 when left out, as the up line shows. Pause and resume
// take no finger and keep 0 as well.
TEST(Script, TouchesTakeAFingerIdAndTheAppCanBePausedAndResumed) {
    const Script s = parseScript("1 down @cell 1\n"
                                 "+0 tap 5,5 2\n"
                                 "+0 drag 0,0 9,9 0.5 3\n"
                                 "+0 move 4,4 1\n"
                                 "+0 cancel 4,4 1\n"
                                 "+0 up 4,4\n"
                                 "+1 pause\n"
                                 "+2 resume\n");
    ASSERT_TRUE(s.ok()) << s.error;
    const struct {
        CommandKind kind;
        int finger;
    } expected[] = {{CommandKind::Down, 1},  {CommandKind::Tap, 2},    {CommandKind::Drag, 3},
                    {CommandKind::Move, 1},  {CommandKind::Cancel, 1}, {CommandKind::Up, 0},
                    {CommandKind::Pause, 0}, {CommandKind::Resume, 0}};
    // Stops the test on a length mismatch, since the loop uses the same index for both arrays.
    ASSERT_EQ(s.commands.size(), std::size(expected));
    for (size_t i = 0; i < s.commands.size(); ++i) {
        EXPECT_EQ(s.commands[i].kind, expected[i].kind) << i;
        EXPECT_EQ(s.commands[i].finger, expected[i].finger) << i;
    }
    // The drag line ends in two numbers, 0.5 and 3. The first must land in seconds and the second
    // in finger.
    EXPECT_DOUBLE_EQ(s.commands[2].seconds, 0.5);
}

TEST(Script, WaitTakesANameAndAnOptionalTimeLimit) {
    const Script s = parseScript("1 wait @playNowButton\n+0.5 wait @title 2.5\n");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, CommandKind::Wait);
    EXPECT_EQ(s.commands[0].target.name, "playNowButton");
    // With no limit on the line, a wait gets 15 seconds.
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 15);
    // The +0.5 counts from the scheduled time of the wait before it, 1 + 0.5 = 1.5. The time limit
    // of that wait is not added.
    EXPECT_DOUBLE_EQ(s.commands[1].time, 1.5);
    EXPECT_DOUBLE_EQ(s.commands[1].seconds, 2.5);

    const BadLine cases[] = {
        {"1 wait", "takes 1 argument"},         {"1 wait @a 1 2", "takes 1 argument"},
        {"1 wait 3,4", "wait wants @name"},     {"1 wait @a soon", "bad wait time 'soon'"},
        {"1 wait @a -1", "bad wait time '-1'"},
    };
    for (const BadLine& c : cases) {
        // These texts have no closing newline, so the last line must be parsed without one too.
        const Script bad = parseScript(c.text);
        EXPECT_NE(bad.error.find(c.error), std::string::npos) << c.text << " -> " << bad.error;
    }
}

// Window bounds are checked in a separate step, because parseScript knows no window size. The
// bounds are inclusive: 768,1024 passes in a 768x1024 window, while 769,10 does not. Named targets
// are skipped, and a drag is checked at both ends, so "@brush 10,-1" fails on its second point
// alone.
TEST(Script, PointsOutsideTheWindowAreRefusedWithTheirLine) {
    struct Case {
        const char* line;
        const char* error; // "" when the line is good
    };
    const Case cases[] = {
        {"1 tap 0,0", ""},
        {"1 tap 768,1024", ""},
        {"1 tap @farAway", ""},
        {"1 key back", ""},
        {"1 tap 99999,-99999", "line 2: point 99999,-99999 is outside the 768x1024 window"},
        {"1 down -0.5,10", "line 2: point -0.5,10 is outside"},
        {"1 up 10,1024.5", "line 2: point 10,1024.5 is outside"},
        {"1 drag 10,10 769,10 1", "line 2: point 769,10 is outside"},
        {"1 drag @brush 10,-1 1", "line 2: point 10,-1 is outside"},
    };
    for (const Case& c : cases) {
        const Script s = parseScript(std::string("0 tap 1,1\n") + c.line + "\n");
        // Even the points far outside must parse; only checkScriptPoints may refuse them.
        ASSERT_TRUE(s.ok()) << s.error;
        const std::string error = checkScriptPoints(s, 768, 1024);
        // Good rows need an exact comparison, since searching for a fragment cannot show that no
        // message came back.
        if (*c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
        else
            EXPECT_EQ(error, "") << c.line;
    }
}

// Absolute times may repeat the previous time, as the good script above does at 3 and 4, but may
// not go below it.
TEST(Script, AbsoluteTimeBeforeThePreviousLineIsAnError) {
    const Script s = parseScript("5 tap 1,1\n2 tap 1,1\n");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.error.find("line 2"), std::string::npos);
}

TEST(Script, RepeatBlocksPlayTheirLinesOverOneAfterAnother) {
    // The tap at 1 is followed by three passes, each adding 0.5 for b and 1 for each of two c
    // taps, so a pass takes 2.5 seconds. The passes start their b at 1.5, 4 and 6.5, and the last
    // c falls at 8.5. The block repeated 0 times adds no command and no time: its +9 is dropped,
    // and quit comes at 8.5 + 0.5 = 9.
    const Script s = parseScript("1 tap @a\n"
                                 "repeat 3\n"
                                 "  +0.5 tap @b\n"
                                 "  repeat 2\n"
                                 "    +1 tap @c\n"
                                 "  end\n"
                                 "end\n"
                                 "repeat 0\n"
                                 "  +9 tap @never\n"
                                 "end\n"
                                 "+0.5 quit\n");
    ASSERT_TRUE(s.ok()) << s.error;
    std::string names;
    std::vector<double> times;
    for (const ScriptCommand& c : s.commands) {
        // Quit has no target name, so a word stands in for it and its place in the order shows in
        // the joined string.
        names += c.kind == CommandKind::Quit ? "quit" : c.target.name;
        times.push_back(c.time);
    }
    EXPECT_EQ(names, "abccbccbccquit");
    const std::vector<double> expected = {1, 1.5, 2.5, 3.5, 4, 5, 6, 6.5, 7.5, 8.5, 9};
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_DOUBLE_EQ(times[i], expected[i]) << i;
    EXPECT_EQ(s.commands[4].line, 3); // copies keep the line they came from

    // Absolute times are refused inside a block because a second pass would have to go back in
    // time. A count must be a whole number of zero or more. The size limit is reported at the line
    // of the 'end', where the block is played out, and a missing 'end' at the last line of the
    // text.
    const BadLine cases[] = {
        {"repeat 2\n2 tap 1,1\nend", "line 2: times inside 'repeat' must be relative"},
        {"end", "line 1: 'end' without 'repeat'"},
        {"repeat 2\n+1 tap 1,1", "line 2: 'repeat' without 'end'"},
        {"repeat", "line 1: 'repeat' takes a count"},
        {"repeat -1\nend", "line 1: 'repeat' takes a count"},
        {"repeat 1.5\nend", "line 1: 'repeat' takes a count"},
        {"repeat 100000000\n+1 tap 1,1\nend", "line 3: the repeat makes more than"},
    };
    for (const BadLine& c : cases) {
        const Script bad = parseScript(c.text);
        EXPECT_TRUE(bad.commands.empty()) << c.text;
        EXPECT_NE(bad.error.find(c.error), std::string::npos) << c.text << " -> " << bad.error;
    }
}

// Scripts by name, as a reader of included files sees them.
ScriptReader readerOf(const std::map<std::string, std::string>& files) {
    // The map is captured by value on purpose. Callers pass a temporary that is gone once their
    // statement ends, so capturing by reference would leave the reader with a dangling map.
    return [files](const std::string& name, std::string& text) {
        const auto it = files.find(name);
        // Returning false is how a reader reports a file it cannot supply; text is left as it was.
        if (it == files.end()) return false;
        text = it->second;
        return true;
    };
}

TEST(Script, IncludedLinesRunFromTheIncludeLinesTime) {
    // The nested file is stored as steps/more.txt but included as more.txt, so the name must be
    // resolved against the folder of the including file.
    const ScriptReader read = readerOf({
        {"steps/facial.txt", "1 tap @a\n+0.5 include more.txt\n+1 dump end.json\n+0.2 quit\n"},
        {"steps/more.txt", "+0.25 tap @b\n"},
    });
    // The include starts at 2 + 1 = 3, so a is at 4, the nested include at 4.5, b at 4.75 and the
    // dump at 5.75. The included quit is dropped, but its +0.2 still moves the clock to 5.95,
    // which puts the next line at 6.45.
    const Script s = parseScript("2 tap @start\n"
                                 "+1 include steps/facial.txt\n"
                                 "+0.5 tap @after\n"
                                 "20 quit\n",
                                 read);
    ASSERT_TRUE(s.ok()) << s.error;
    const struct {
        const char* name; // target or file
        double time;
        int line;           // in the including script
        const char* source; // the file it was written in, as its include line names it
        int sourceLine;     // its line there
    } expected[] = {{"start", 2, 1, "", 0},        {"a", 4, 2, "steps/facial.txt", 1},
                    {"b", 4.75, 2, "more.txt", 1}, {"end.json", 5.75, 2, "steps/facial.txt", 3},
                    {"after", 6.45, 3, "", 0},     {"", 20, 4, "", 0}};
    ASSERT_EQ(s.commands.size(), std::size(expected)) << "the included quit is left out";
    for (size_t i = 0; i < s.commands.size(); ++i) {
        const ScriptCommand& c = s.commands[i];
        EXPECT_EQ(c.kind == CommandKind::Dump ? c.file : c.target.name, expected[i].name) << i;
        // Times here are sums of several decimal steps, so a small tolerance absorbs the rounding.
        EXPECT_NEAR(c.time, expected[i].time, 1e-9) << i;
        EXPECT_EQ(c.line, expected[i].line) << i;
        // A negative sourceFile marks a command written in the main script; otherwise it indexes
        // the sources list. The at() call turns a bad index into an exception instead of a stray
        // read.
        const std::string source =
            c.sourceFile >= 0 ? s.sources.at(static_cast<size_t>(c.sourceFile)) : "";
        EXPECT_EQ(source, expected[i].source) << i;
        EXPECT_EQ(c.sourceLine, expected[i].sourceLine) << i;
    }
    EXPECT_EQ(s.commands.back().kind, CommandKind::Quit);
}

// A script included twice with prefixes leaves two sets of output names; nested prefixes add up.
TEST(Script, AnIncludePrefixStartsTheNamesOfItsShotsAndDumps) {
    const ScriptReader read = readerOf({
        {"steps.txt", "0 shot 01-a.png\n+0 dump 01-a.json\n+0 include inner.txt in-\n+1 tap @x\n"},
        {"inner.txt", "0 shot b.png\n"},
    });
    const Script s = parseScript("0 include steps.txt\n+1 include steps.txt second-\n", read);
    ASSERT_TRUE(s.ok()) << s.error;
    std::vector<std::string> files;
    for (const ScriptCommand& c : s.commands)
        if (c.kind == CommandKind::Shot || c.kind == CommandKind::Dump) files.push_back(c.file);
    EXPECT_EQ(files,
              (std::vector<std::string>{"01-a.png", "01-a.json", "in-b.png", "second-01-a.png",
                                        "second-01-a.json", "second-in-b.png"}));
}

// Every shipped script names each of its shots and dumps once, includes played twice as well: a
// second facial treatment must not write over the first one's files.
TEST(Script, TheShippedScriptsWriteEveryOutputFileOnce) {
    size_t scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GLAMZY_SCRIPTS_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++scripts;
        std::string text;
        // The reader is made from the script's own path and then also loads the script itself by
        // its bare name, so includes and the main text come through the same lookup.
        const ScriptReader read = scriptFileReader(entry.path().string());
        ASSERT_TRUE(read(entry.path().filename().string(), text));
        const Script s = parseScript(text, read);
        ASSERT_TRUE(s.ok()) << s.error;
        // A new set for each script: two different scripts may use the same output name, but one
        // script may not use it twice.
        std::set<std::string> seen;
        for (const ScriptCommand& c : s.commands) {
            if (c.kind != CommandKind::Shot && c.kind != CommandKind::Dump) continue;
            EXPECT_TRUE(seen.insert(c.file).second) << c.file << " written twice";
        }
    }
    // Without this the test would pass on an empty folder, as the loop would check nothing.
    EXPECT_GT(scripts, 5u);
}

// A fault inside an included file reports two places: the include's line in the outer script and,
// after the file name, the line within that file. A file that includes itself is stopped by a
// limit on depth. The day limit applies to the shifted time: 86000 alone fits into 86400 seconds,
// but started at 1000 it reaches 87000.
TEST(Script, BadIncludesNameTheLineAndTheFault) {
    const ScriptReader read = readerOf({
        {"broken.txt", "1 tap @a\n1 jump 3,4\n"},
        {"loop.txt", "0 include loop.txt\n"},
        {"early.txt", "5 tap @a\n"},
        {"long.txt", "86000 tap @a\n"},
    });
    const BadLine cases[] = {
        {"1 include missing.txt", "cannot read 'missing.txt'"},
        {"1 include", "'include' takes 1 argument"},
        {"1 include broken.txt", "in broken.txt: line 2: unknown command 'jump'"},
        {"1 include loop.txt", "nested too deep"},
        {"1 include early.txt ../", "prefix '../' must stay inside the output folder"},
        {"1 include early.txt s2- more", "'include' takes 1 argument"},
        {"1000 include long.txt", "'long.txt' runs past a day of game time"},
    };
    for (const BadLine& c : cases) {
        const Script s = parseScript(std::string("0 tap 1,1\n") + c.text + "\n", read);
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_TRUE(s.commands.empty()) << c.text;
        EXPECT_NE(s.error.find("line 2: "), std::string::npos) << s.error;
        EXPECT_NE(s.error.find(c.error), std::string::npos) << c.text << " -> " << s.error;
    }
    // The included script ends at 6: a later line may not go back before that.
    EXPECT_FALSE(parseScript("1 include early.txt\n3 tap @b\n", read).ok());
    EXPECT_FALSE(parseScript("1 include early.txt\n").ok()) << "no reader, no files";
}

// Seed 7 is run twice to show that the script repeats, and seed 8 to show that the seed matters.
TEST(Monkey, SameSeedSameScriptAndEveryPointInTheFrame) {
    const Script a = monkeyScript(500, 7, 768, 1024);
    const Script b = monkeyScript(500, 7, 768, 1024);
    const Script c = monkeyScript(500, 8, 768, 1024);
    // The 500 requested events plus a closing quit.
    ASSERT_EQ(a.commands.size(), 501u);
    EXPECT_EQ(a.commands.back().kind, CommandKind::Quit);
    int backKeys = 0, taps = 0, drags = 0, differences = 0;
    double previous = 0;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const ScriptCommand& x = a.commands[i];
        EXPECT_EQ(x.kind, b.commands[i].kind);
        EXPECT_EQ(x.target.x, b.commands[i].target.x);
        // Two seeds may agree on single commands by chance, so differences are counted and only a
        // minimum is required at the end.
        if (x.kind != c.commands[i].kind || x.target.x != c.commands[i].target.x) ++differences;
        // Times must rise strictly, and the first must be later than 0 because previous starts
        // there.
        EXPECT_GT(x.time, previous);
        previous = x.time;
        // Both targets are checked for all kinds of command, so even a tap's unused second target
        // has to lie within the frame.
        for (const Target& t : {x.target, x.to}) {
            EXPECT_TRUE(t.x >= 0 && t.x <= 768 && t.y >= 0 && t.y <= 1024);
        }
        EXPECT_NE(x.kind, CommandKind::KeyMenu) << "the game quits on the menu key";
        backKeys += x.kind == CommandKind::KeyBack;
        taps += x.kind == CommandKind::Tap;
        drags += x.kind == CommandKind::Drag;
    }
    EXPECT_GT(differences, 100);
    EXPECT_GT(taps, drags);
    EXPECT_GT(drags, backKeys);
    EXPECT_GT(backKeys, 0);
}

// Both scripts have the same length, so the plain command at the same index can be checked for
// guidance fields left at their defaults. The shares are loose bounds on a fixed seed: a change in
// how the generator draws its random numbers can shift them.
TEST(Monkey, GuidedAimsMostTouchesAtNodesAndLeavesThePlainMonkeyAsItWas) {
    const Script plain = monkeyScript(1000, 7, 768, 1024);
    const Script guided = monkeyScript(1000, 7, 768, 1024, true);
    ASSERT_EQ(plain.commands.size(), guided.commands.size());
    int touches = 0, aimed = 0, aimedEnds = 0, drags = 0, rubs = 0, backKeys = 0;
    for (size_t i = 0; i < guided.commands.size(); ++i) {
        const ScriptCommand& g = guided.commands[i];
        EXPECT_FALSE(plain.commands[i].target.guided || plain.commands[i].to.guided);
        EXPECT_EQ(plain.commands[i].toolSeconds, 0.0);
        if (g.kind == CommandKind::KeyBack) {
            // Guided back keys carry the tap they become when held.
            ++backKeys;
            EXPECT_TRUE(g.target.guided);
        }
        // Keys and the quit are left out here, so the shares below are taken over taps and drags
        // only.
        if (g.kind != CommandKind::Tap && g.kind != CommandKind::Drag) continue;
        ++touches;
        aimed += g.target.guided;
        EXPECT_EQ(plain.commands[i].rubRadius, 0.0f);
        if (g.kind == CommandKind::Drag) {
            ++drags;
            aimedEnds += g.to.guided;
            rubs += g.rubRadius > 0;
            // Begun on a tool, longer than any other drag, and always a rub.
            EXPECT_TRUE(g.toolSeconds >= 1.5 && g.toolSeconds <= 4 && g.toolRubRadius > 0);
        }
        // Aimed touches still carry an ordinary point inside the frame. The pick value is at least
        // 0 and below 1, while u keeps to the middle, from 0.2 to 0.8.
        for (const Target& t : {g.target, g.to}) {
            EXPECT_TRUE(t.pick >= 0 && t.pick < 1 && t.u >= 0.2f && t.u <= 0.8f);
            EXPECT_TRUE(t.x >= 0 && t.x <= 768 && t.y >= 0 && t.y <= 1024); // the fallback
        }
    }
    // Multiplying before dividing matters with integers, since 7 / 10 alone would be 0. With 900
    // touches, more than 630 must be aimed, and the next check demands that some are not.
    EXPECT_GT(aimed, touches * 7 / 10);
    EXPECT_LT(aimed, touches);
    EXPECT_GT(aimedEnds, drags / 2);
    EXPECT_LT(aimedEnds, drags);
    EXPECT_GT(rubs, drags / 3);
    EXPECT_LT(rubs, drags * 2 / 3);
    EXPECT_GT(backKeys, 10);
    EXPECT_EQ(guided.avoid, std::vector<std::string>{"yesButton"});
}

// The guided monkey puts down up to three fingers at once: a second finger's touch starts while
// an earlier drag is still under way, and keys wait for every finger. The plain monkey keeps to
// finger 0.
TEST(Monkey, GuidedTouchesUseUpToThreeFingersAtOnce) {
    // The loop binds to a member of the temporary Script, which keeps the whole object alive until
    // the loop ends.
    for (const ScriptCommand& c : monkeyScript(1000, 7, 768, 1024).commands)
        EXPECT_EQ(c.finger, 0);
    const Script guided = monkeyScript(2000, 7, 768, 1024, true);
    int byFinger[3] = {}, overlapping = 0;
    double busyUntil[3] = {}; // when each finger's last gesture ends
    for (const ScriptCommand& c : guided.commands) {
        if (c.kind == CommandKind::Quit) continue;
        // An ASSERT, because the finger indexes the arrays of three below.
        ASSERT_TRUE(c.finger >= 0 && c.finger < 3) << c.line;
        if (c.kind == CommandKind::KeyBack) {
            // A key needs all three fingers up. Starting at the very moment the last gesture ends
            // is allowed.
            for (const double until : busyUntil)
                EXPECT_GE(c.time, until) << "line " << c.line << ": a key while a finger is down";
            continue;
        }
        ++byFinger[c.finger];
        EXPECT_GE(c.time, busyUntil[c.finger]) << "line " << c.line << ": its finger is down";
        // Adds one for each other finger still down, so a touch made during two running gestures
        // counts twice.
        for (int other = 0; other < 3; ++other)
            overlapping += other != c.finger && c.time < busyUntil[other];
        // Set only after the checks, or the touch would be compared with its own end. A drag at
        // 3.0 lasting 0.5 keeps its finger busy until 3.5, and a touch by that finger at 3.2 would
        // fail.
        busyUntil[c.finger] = c.time + c.seconds;
    }
    const int touches = byFinger[0] + byFinger[1] + byFinger[2];
    EXPECT_GT(byFinger[1], touches / 20);
    EXPECT_GT(byFinger[2], touches / 20);
    EXPECT_GT(byFinger[0], touches * 7 / 10);
    EXPECT_GT(overlapping, touches / 20) << "touches while another finger is down";
}

TEST(Options, ValuesAndErrors) {
    const char* good[] = {
        "glamzy",   "--headless", "--size",      "480x800",   "--seed",          "42",
        "--now-ms", "1000",       "--seconds",   "2.5",       "--monkey",        "10",
        "--trace",  "t.jsonl",    "--signed-in", "a@b.c:tok", "--parental-gate", "--allow-network"};
    Options o;
    std::string error;
    EXPECT_FALSE(o.parentalGate || o.allowNetwork);
    // The count is written by hand and includes the program name. It must grow with the array, or
    // the options at the end are not read.
    ASSERT_TRUE(parseOptions(18, good, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.parentalGate && o.allowNetwork);
    EXPECT_EQ(o.width, 480);
    EXPECT_EQ(o.height, 800);
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.nowMs, 1000);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.monkey, 10);
    EXPECT_EQ(o.trace, "t.jsonl");
    // No --render was given, so this is the default mode.
    EXPECT_EQ(o.render, RenderMode::All);
    EXPECT_FALSE(o.guided || o.stats);

    const char* modes[] = {"glamzy", "--render", "none", "--monkey", "5", "--guided", "--stats"};
    // The same Options object is parsed into again. The --guided flag is accepted here because
    // --monkey comes with it; alone it is one of the refused cases below.
    ASSERT_TRUE(parseOptions(7, modes, o, error)) << error;
    EXPECT_EQ(o.render, RenderMode::None);
    EXPECT_TRUE(o.guided && o.stats);
    const char* shots[] = {"glamzy", "--render", "shots"};
    ASSERT_TRUE(parseOptions(3, shots, o, error)) << error;
    EXPECT_EQ(o.render, RenderMode::Shots);

    // Numbers must use up their whole text, so 12ms is refused, and a size needs two parts that
    // are both above zero. An option at the end without its value and an unknown option are errors
    // as well.
    const std::vector<std::vector<const char*>> bad = {
        {"glamzy", "--size", "768"},
        {"glamzy", "--size", "0x100"},
        {"glamzy", "--seed", "-1"},
        {"glamzy", "--seconds", "x"},
        {"glamzy", "--trace"},
        {"glamzy", "--frobnicate"},
        {"glamzy", "--signed-in", "nobody"},
        {"glamzy", "--now-ms", "12ms"},
        {"glamzy", "--render", "some"},
        {"glamzy", "--guided"}, // without a monkey
    };
    for (const auto& argv : bad) {
        // Cleared each time, so that a message found afterwards must come from this call and not
        // from the row before.
        error.clear();
        EXPECT_FALSE(parseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << argv[1];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Options, InstalledPackagesAndTheSignInDelayBecomeSimulatorRules) {
    const char* argv[] = {"glamzy", "--installed", "org.a.one,,org.b.two", "--signin-delay",
                          "never"};
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions(5, argv, o, error)) << error;
    // The package list is split at commas and the empty entry between the two commas is dropped.
    // Each rule ends in a newline, with the packages in their given order before the sign-in rule.
    EXPECT_EQ(ruleOverrides(o), "installed org.a.one\ninstalled org.b.two\nsignin never\n");

    const char* delayed[] = {"glamzy", "--signin-delay", "9.5"};
    ASSERT_TRUE(parseOptions(3, delayed, o, error)) << error;
    // The packages from the first parse are gone although o is the same object, so parsing must
    // start again from the defaults.
    EXPECT_EQ(ruleOverrides(o), "signin 9.5\n");
    // A count of 1 passes only the program name, so the delay in the array is not seen and no
    // rules result.
    ASSERT_TRUE(parseOptions(1, delayed, o, error));
    EXPECT_EQ(ruleOverrides(o), "");

    // A delay is either the word never or a number that is not negative. A package name with a
    // space is refused; in a rule, a space separates the keyword from the name.
    const std::vector<std::vector<const char*>> bad = {
        {"glamzy", "--signin-delay", "soon"},
        {"glamzy", "--signin-delay", "-2"},
        {"glamzy", "--installed", "org.a one"},
    };
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(parseOptions(static_cast<int>(args.size()), args.data(), o, error)) << args[2];
        EXPECT_FALSE(error.empty());
    }
}
