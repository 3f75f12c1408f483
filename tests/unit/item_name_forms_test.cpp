// A name must come back as its item from every saved line and from the pins: at most 15
// characters, one word, no key form, no word that a line reads otherwise. Every way a name is
// given refuses the others and renames nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patch_round_trip_support.h"
#include "screen_fixture.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kTwoByTwo = {"HARD_RESET",       "SET NUM_ROOM 1", "SET NUM_TARGET 2",
                         "SET NUM_SOURCE 2", "CABLE S1 T1",    "CABLE S2 T2"};

enum Ways : unsigned {
    kTyped = 1,   // NAME S1 <name>
    kLoaded = 2,  // the same line in a patch file, which loads whole without the name
    kSeveral = 4, // NAME S1 S2 <name>, which numbers the second
    kUndo = 8,    // UNDO giving back a name an older session's pins may have brought
    kEntry = 16,  // the naming entry
    kEveryWay = 31,
};

struct RefusedName {
    const char* name;
    const char* why;        // after "NAME " on a line, "NAME NOT CHANGED : " in the entry
    const char* severalWhy; // for NAME S1 S2 <name>, when the first of them is not refused
    unsigned ways = kEveryWay;
};

const RefusedName kRefused[] = {
    {"ROOMMICFRONTLEFT", "ROOMMICFRONTLEF... HAS OVER 15 CHARACTERS", nullptr},
    {"ABCDEFGHIJKLMN_", nullptr, "ABCDEFGHIJKLMN_... HAS OVER 15 CHARACTERS",
     kSeveral}, // fifteen, but numbered past them
    // Words a saved line writes among the item names, and would read as an item so named.
    {"ON", "ON IS A COMMAND WORD", nullptr},
    {"OFF", "OFF IS A COMMAND WORD", nullptr},
    {"ENABLE", "ENABLE IS A COMMAND WORD", nullptr},
    {"DISABLE", "DISABLE IS A COMMAND WORD", nullptr},
    {"COMPRESSOR", "COMPRESSOR IS A COMMAND WORD", nullptr},
    {"PRE_FILTER", "PRE_FILTER IS A COMMAND WORD", "PRE_FILTER1 HOLDS THE WORD PRE_FILTER"},
    {"INTERNAL", "INTERNAL IS A COMMAND WORD", nullptr},
    // Words the verbs find inside longer words, and selectors, which the executor replaces
    // wherever they stand.
    {"OFFSTAGE", "OFFSTAGE HOLDS THE WORD OFF", nullptr},
    {"L-INFILL", "L-INFILL HOLDS THE WORD -INF", nullptr, kTyped | kLoaded | kSeveral | kUndo},
    {"PRESET", "PRESET HOLDS THE WORD RESET", nullptr},
    {"FREQ", "FREQ HOLDS THE WORD EQ", nullptr},
    {"SOURCES", "SOURCES IS A COMMAND WORD", nullptr},
    {"MYGROUPS", "MYGROUPS HOLDS THE WORD GROUPS", nullptr},
    {"MARQUEE", "MARQUEE IS A COMMAND WORD", nullptr},
    {"SYNDICATION", "SYNDICATION IS A COMMAND WORD", nullptr},
    {"SELECTION", "SELECTION IS A COMMAND WORD", nullptr},
    // Key forms, cut out of a line wherever they stand.
    {"AX:5", "AX:5 HOLDS THE KEY X:", nullptr},
    {"DRUMS:L", "DRUMS:L HOLDS THE KEY S:", nullptr},
    {"TIME:1", "TIME:1 HOLDS THE KEY TIME:", nullptr},
    // Characters that split or end a word, or that a line's reader takes otherwise.
    {"\"\"", "\"\" HOLDS A QUOTE", nullptr},
    {"A\tB", "A\tB HOLDS A TAB", nullptr},
    {"A B", "A B HOLDS A BLANK", nullptr, kUndo}, // a line splits it; the entry writes A_B
    {"", "\"\" IS EMPTY", nullptr, kUndo},        // lines and the entry say so themselves
};

std::string sourceNames(const QX_GUI& gui) {
    return gui.sources[0].name + " " + gui.sources[1].name;
}

struct NameFixture : ScreenFixture {
    NameFixture() { EXPECT_EQ(patch_test::runLines(*gui, kTwoByTwo), Lines()); }

    void expectRenamedNothing(const std::string& way) {
        EXPECT_EQ(sourceNames(*gui), "S1 S2") << way;
        EXPECT_EQ(gui->cableCount, 2) << way;
    }
};

TEST(ItemNameForms, ANameALineWouldReadOtherwiseIsRefusedEveryWayItIsGiven) {
    patch_test::ScratchFolder scratch("name_forms");
    for (const RefusedName& row : kRefused) {
        SCOPED_TRACE(std::string("name '") + row.name + "'");
        const std::string name = row.name;
        if (row.ways & kTyped) {
            NameFixture f;
            EXPECT_EQ(f.run("NAME S1 " + name), 1);
            EXPECT_EQ(f.gui->console.lastError, std::string("NAME ") + row.why);
            EXPECT_EQ(f.gui->console.statusMessage, f.gui->console.lastError) << "shown";
            f.expectRenamedNothing("typed");
        }
        if (row.ways & kLoaded) {
            NameFixture f;
            const std::string path = scratch.path + "/NAMED.txt";
            std::string text;
            for (const std::string& line : kTwoByTwo) text += line + "\n";
            patch_test::writeFile(path, text + "NAME S1 " + name + "\n");
            patch_test::loadPatch(*f.gui, path);
            EXPECT_EQ(f.gui->console.errorCount, 0) << f.gui->console.lastError;
            EXPECT_EQ(f.gui->console.statusMessage, std::string("S1 KEEPS ITS NAME : ") + row.why);
            f.expectRenamedNothing("loaded");
        }
        if (row.ways & kSeveral) {
            NameFixture f;
            EXPECT_EQ(f.run("NAME S1 S2 " + name), 1);
            EXPECT_EQ(f.gui->console.lastError,
                      std::string("NAME ") + (row.severalWhy ? row.severalWhy : row.why));
            f.expectRenamedNothing("several");
        }
        if (row.ways & kUndo) {
            NameFixture f;
            ASSERT_EQ(f.run("NAME S1 FRESH"), 0);
            ASSERT_EQ(f.gui->undoCount, 1);
            f.gui->undoSnapshot[0].name = name; // the name S1 held before
            EXPECT_EQ(f.run("UNDO"), 1);
            EXPECT_EQ(f.gui->console.lastError, std::string("CAN'T UNDO - NAME ") + row.why);
            EXPECT_EQ(f.gui->sources[0].name, "FRESH");
        }
        if (row.ways & kEntry) {
            NameFixture f;
            f.gui->currentSource = 0;
            f.gui->openTextEntry(100, 100, -1, -1, "S1", -1, 0, "NAME SOURCE", "", 0);
            f.gui->textEntry.textEntryId = 1;
            f.gui->textEntry.textEntryText = " " + name;
            f.tap(VK_RETURN);
            EXPECT_EQ(f.gui->console.statusMessage, std::string("NAME NOT CHANGED : ") + row.why);
            EXPECT_TRUE(f.consoleHas(std::string("NAME NOT CHANGED : ") + row.why));
            f.expectRenamedNothing("entry");
        }
    }
}

// A line without a name, or holding a comment mark, says so where the person looks too.
TEST(ItemNameForms, ALineThatNamesNothingSaysSoOnTheStatusLine) {
    const struct {
        const char* line;
        const char* message;
    } rows[] = {{"NAME S1 ", "NO NAME SPECIFIED"}, {"NAME S1 KICK;1", "A NAME CANNOT HOLD ; OR #"}};
    for (const auto& row : rows) {
        NameFixture f;
        EXPECT_EQ(f.run(row.line), 1);
        EXPECT_EQ(f.gui->console.lastError, row.message);
        EXPECT_EQ(f.gui->console.statusMessage, row.message) << row.line;
    }
}

// An item named twice in one line (by itself, or through a selector) takes the name once.
TEST(ItemNameForms, AnItemNamedTwiceInOneLineTakesTheNameWritten) {
    const struct {
        Lines lines;
        const char* names;
    } rows[] = {
        {{"NAME S1 S1 KICK"}, "KICK S2"},
        {{"NAME S1 S1 PAD_"}, "PAD_ S2"},
        {{"SELECT S1 S2", "NAME S1 SELECTION KICK"}, "KICK KICK1"},
    };
    for (const auto& row : rows) {
        NameFixture f;
        EXPECT_EQ(patch_test::runLines(*f.gui, row.lines), Lines());
        EXPECT_EQ(sourceNames(*f.gui), row.names) << row.lines.back();
    }
}

// The words only the lines of sources and targets find inside longer words stay names of
// groups and rooms, which those lines never name.
TEST(ItemNameForms, AGroupOrARoomMayHoldWhatOnlyTheChannelsLinesRead) {
    NameFixture f;
    ASSERT_EQ(f.run("SET NUM_GROUP 1"), 0);
    EXPECT_EQ(patch_test::runLines(*f.gui, {"NAME R1 OFFICE", "NAME G1 PRESETS"}), Lines());
    EXPECT_EQ(f.gui->rooms[0].name + " " + f.gui->groups[0].name, "OFFICE PRESETS");
    EXPECT_EQ(f.run("NAME G1 MYGROUPS"), 1) << "the selectors are replaced in every line";
}

// CLEANUP takes blanks out of the names and turns "-" into "_", where the rules allow the
// result; an item whose cleaned name is taken or read otherwise keeps its name.
TEST(ItemNameForms, CleanupKeepsANameItsCleanedFormWouldLose) {
    NameFixture f;
    ASSERT_EQ(f.run("SET NUM_TARGET 3"), 0);
    f.gui->sources[0].name = "MIX-2";
    f.gui->sources[1].name = "MIX_2";
    f.gui->targets[0].name = "PRE-FILTER";
    f.gui->targets[1].name = "A-B";
    f.gui->targets[2].name = "C D";
    EXPECT_EQ(f.run("CLEANUP"), 0);
    EXPECT_EQ(sourceNames(*f.gui), "MIX-2 MIX_2");
    EXPECT_EQ(f.gui->targets[0].name + " " + f.gui->targets[1].name + " " + f.gui->targets[2].name,
              "PRE-FILTER A_B CD");
    EXPECT_TRUE(f.consoleHas("CLEANUP KEEPS MIX-2 : MIX_2 IS HELD BY S2"));
    EXPECT_TRUE(f.consoleHas("CLEANUP KEEPS PRE-FILTER : PRE_FILTER IS A COMMAND WORD"));
}

// Names that come back from every saved line stay allowed: a word only inside a longer one
// where no verb finds it there, numbers, the speakers' sides, and the words that lines read
// only where no name stands.
TEST(ItemNameForms, NamesThatComeBackStayAllowed) {
    const char* const kept[] = {
        "FRONT",    "MONO",   "LEFT",   "RIGHT",   "TOP",      "1",         "-1",
        "0",        "ONE",    "TIMER",  "ENABLED", "A:B",      "MIX-2",     "ABCDEFGHIJKLMNO",
        "KICK'S",   "[1]",    "L/R",    "A.B",     "A=B",      "A,B",       "A\\B",
        "FORWARDS", "UNMUTE", "GLOBAL", "EXCLUDE", "FREE",     "NORMALISE", "ROOMS",
        "ALL",      "NONE",   "TIME",   "ADD_PIN", "LEVEL_PIN"};
    for (const char* name : kept) {
        NameFixture f;
        EXPECT_EQ(f.run(std::string("NAME S1 ") + name), 0)
            << name << ": " << f.gui->console.lastError;
        EXPECT_EQ(f.gui->sources[0].name, name);
    }
}

} // namespace
