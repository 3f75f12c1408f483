// A patch saved before the naming rules, or a desk restored from a session kept then, comes up
// whole whatever names it gives: an item whose name the rules refuse keeps its handle, every
// line of the file still reaches it and reads its own words, and the person is told once a name.
#include <gtest/gtest.h>

#include <algorithm>

#include "command/text_utils.h"
#include "dsp_link/state_pins.h"
#include "dsp_link_recording_gui.h"
#include "saved_names_support.h"
#include "state_pins_round_trip.h"

namespace {

struct GivenName {
    const char* handle;
    const char* name;
    const char* told; // the console and status line's word on it
};

int timesOnConsole(const QX_GUI& gui, const std::string& line) {
    return static_cast<int>(
        std::count(std::begin(gui.console.lines), std::end(gui.console.lines), line));
}

// Loads the text as a patch file into the stage.
void loadText(QX_GUI& gui, const std::string& text) {
    patch_test::ScratchFolder scratch("refused_text");
    patch_test::writeFile(scratch.path + "/PATCH.txt", text);
    patch_test::loadPatch(gui, scratch.path + "/PATCH.txt");
}

void giveNames(QX_GUI& gui, const std::vector<GivenName>& names) {
    for (const GivenName& given : names) saved_names::nameOf(gui, given.handle) = given.name;
}

TEST(StoredRefusedNames, APatchSavedBeforeTheRulesLoadsAsTheSamePatchWithHandles) {
    const std::vector<GivenName> names = {
        {"S1", "SEQ", "S1 KEEPS ITS NAME : SEQ HOLDS THE WORD EQ"},
        {"S2", "ROOM_MIC_FRONT_LEFT",
         "S2 KEEPS ITS NAME : ROOM_MIC_FRONT_... HAS OVER 15 CHARACTERS"},
        {"S3", "ROOM_MIC_FRONT_RIGHT",
         "S3 KEEPS ITS NAME : ROOM_MIC_FRONT_... HAS OVER 15 CHARACTERS"},
        {"S4", "PRESET_FX", "S4 KEEPS ITS NAME : PRESET_FX HOLDS THE WORD RESET"},
        {"T1", "OFFSTAGE", "T1 KEEPS ITS NAME : OFFSTAGE HOLDS THE WORD OFF"},
        {"T2", "NOISE_GATE", "T2 KEEPS ITS NAME : NOISE_GATE HOLDS THE WORD GATE"},
        {"G1", "MYGROUPS", "G1 KEEPS ITS NAME : MYGROUPS HOLDS THE WORD GROUPS"},
        {"R1", "THE_ROOM_OF_THE_BAND",
         "R1 KEEPS ITS NAME : THE_ROOM_OF_THE... HAS OVER 15 CHARACTERS"},
    };
    const std::string withHandles = saved_names::stage()->composePatchText(0);
    auto named = saved_names::stage();
    giveNames(*named, names);
    std::unique_ptr<QX_GUI> loaded;
    const saved_names::RoundTrip trip = saved_names::throughFile(*named, &loaded);
    EXPECT_EQ(trip.loadErrors, 0) << loaded->failedLines[0];
    const patch_test::DifferingLines lines =
        patch_test::firstDifferingLines(withHandles, trip.reloaded);
    EXPECT_EQ(lines.left + " / " + lines.right, " / ") << "line " << lines.number;
    for (const GivenName& given : names)
        EXPECT_EQ(timesOnConsole(*loaded, given.told), 1) << given.told;
    EXPECT_EQ(loaded->console.statusMessage, "8 NAMES NOT TAKEN : THE CONSOLE LISTS THEM");
}

// A name that is itself a word of the lines reaches its item where a saved line names items,
// and stays the line's own word after them.
TEST(StoredRefusedNames, NamesThatAreLineWordsKeepEveryLineOnItsItem) {
    const std::vector<std::vector<GivenName>> stages = {
        {{"S1", "ON", ""}, {"T1", "GATE", ""}},
        {{"S2", "OFF", ""}, {"T2", "COMPRESSOR", ""}, {"S1", "EQ", ""}},
        {{"T1", "ENABLE", ""}, {"S2", "POST_FILTER", ""}, {"T2", "-INF", ""}},
        {{"G1", "YES", ""}, {"G2", "NO", ""}},
    };
    for (const std::vector<GivenName>& names : stages) {
        SCOPED_TRACE(std::string(names[0].handle) + " " + names[0].name);
        const std::string withHandles = saved_names::stage()->composePatchText(0);
        auto named = saved_names::stage();
        giveNames(*named, names);
        const saved_names::RoundTrip trip = saved_names::throughFile(*named);
        EXPECT_EQ(trip.loadErrors, 0);
        const patch_test::DifferingLines lines =
            patch_test::firstDifferingLines(withHandles, trip.reloaded);
        EXPECT_EQ(lines.left + " / " + lines.right, " / ") << "line " << lines.number;
    }
}

// A refused name stands for its item only among the item words of a line that names items:
// the file loads to the stage it gives without the NAME line, the line's own words and texts
// (a switch, a level, a note) kept as written.
TEST(StoredRefusedNames, ARefusedNameLeavesTheLinesOwnWordsAlone) {
    const struct {
        const char* name;       // NAME line of the first file
        const char* line;       // in both files
        const char* setup = ""; // in both files, before the NAME line
    } rows[] = {
        {"NAME S1 ON", "AUTO_SAVE ON"},
        {"NAME S1 ON", "AUTO_BACKUP ON"},
        {"NAME T2 -INF", "SET_MASTER -INF"},
        {"NAME T2 -INF", "LEVEL T1 -INF"},
        {"NAME S2 ON", "DELAY S1 ON TIME:2"},
        {"NAME T1 RESET", "INPUT_MIXER S2 RESET"},
        {"NAME S1 SEQ", "NOTE X:10 Y:10 S:1 RED:1 GREEN:1 BLUE:1 L:1 \"PLAY SEQ NOW\""},
        // Names that are no word of the lines, where the verb reads no item.
        {"NAME S2 0.251188643150958", "FEEDBACK T1 S1 0.251188643150958"},
        {"NAME T2 -6.000000000000001", "LEVEL T1 -6.000000000000001"},
        {"NAME T2 -6.000000000000001", "SET_MASTER -6.000000000000001"},
        {"NAME S1 {FOLDER}/MACRO.TXT", "LOAD_MACRO {FOLDER}/MACRO.TXT"},
        // Lines of verbs no saved line holds, as a file written by hand may have them.
        {"NAME S1 ON", "TOGGLE_MUTE T1 ON"},
        {"NAME S2 INTERNAL", "SIDECHAIN S9 INTERNAL POST_FILTER"},
        {"NAME S2 1.000000000000001", "TRIM T1 1.000000000000001"},
        {"NAME T2 -6.000000000000001", "CABLE S1 T1\nCABLE_LEVEL S1 T1 -6.000000000000001"},
        {"NAME T2 0.251188643150958", "FEEDBACK T1 S1\nFEEDBACK_LEVEL T1 S1 0.251188643150958"},
        // A word held by an item of a kind the verb does not read ends its items.
        {"NAME S2 3", "OUTPUT_MIXER T2 ADD_PIN 3", "SET NUM_GROUP 1\nNAME T1 3\nNAME G1 ADD_PIN"},
        {"NAME S2 2", "MARQUEE_TO_ROOM R1\nROOM_TO_MARQUEE 2",
         "SET NUM_ROOM 3\nPOS R1 X:10 Y:10 W:100 H:100\nNAME T1 2"},
    };
    patch_test::ScratchFolder scratch("own_words");
    const std::string base = "HARD_RESET\nSET NUM_SOURCE 2\nSET NUM_TARGET 2\n";
    patch_test::writeFile(scratch.path + "/MACRO.TXT", "MUTE S2\n");
    const auto inFolder = [&scratch](std::string line) {
        replaceAll(line, "{FOLDER}", scratch.path);
        return line;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " / " + row.line);
        const std::string line = inFolder(row.line);
        const std::string setup = base + row.setup + "\n";
        patch_test::writeFile(scratch.path + "/NAMED.txt",
                              setup + inFolder(row.name) + "\n" + line + "\n");
        patch_test::writeFile(scratch.path + "/PLAIN.txt", setup + line + "\n");
        auto named = std::make_unique<QX_GUI>();
        auto plain = std::make_unique<QX_GUI>();
        patch_test::loadPatch(*named, scratch.path + "/NAMED.txt");
        patch_test::loadPatch(*plain, scratch.path + "/PLAIN.txt");
        EXPECT_EQ(named->console.errorCount, 0) << named->failedLines[0];
        const patch_test::DifferingLines lines =
            patch_test::firstDifferingLines(plain->composePatchText(0), named->composePatchText(0));
        EXPECT_EQ(lines.left + " / " + lines.right, " / ") << "line " << lines.number;
    }
}

// A file written by hand may name items in lines no saved patch holds: a refused name reaches
// its item there too, each line of the file reading it as the same item. T1 is given FOO,
// which T2 holds: the lines reach T1, as the file reads alike with T1 written for FOO.
TEST(StoredRefusedNames, EveryVerbThatNamesItemsReadsARefusedNameAsItsItem) {
    const char* const lines[] = {
        "MUTE T1\nUNMUTE {}",
        "TOGGLE_SOLO {}",
        "TOGGLE_PHASE {}",
        "TRIM {} -3",
        "SWAP_POS S1 {}",
        "CABLE S1 T1\nCABLE S2 T1\nREMOVE_CABLE S1 {}",
        "CABLE S1 T1\nCABLE_LEVEL S1 {} -3",
        "FEEDBACK T1 S1\nFEEDBACK_LEVEL {} S1 -3",
        "SELECT S1 {}\nSTORE_SELECT 3",
        "SET_MASTER {} -6",
        "DELAY S1 ON {} TIME:2",
    };
    const std::string base = "HARD_RESET\nSET NUM_SOURCE 2\nSET NUM_TARGET 2\nSET NUM_GROUP 1\n"
                             "POS S1 X:-50 Y:0\nPOS T1 X:50 Y:0\nNAME T2 FOO\n";
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        std::string byRefusedName = line;
        std::string byHandle = line;
        replaceAll(byRefusedName, "{}", "FOO");
        replaceAll(byHandle, "{}", "T1");
        auto named = std::make_unique<QX_GUI>();
        auto plain = std::make_unique<QX_GUI>();
        loadText(*named, base + "NAME T1 FOO\n" + byRefusedName + "\n");
        loadText(*plain, base + byHandle + "\n");
        EXPECT_EQ(named->console.errorCount, 0) << named->failedLines[0];
        const patch_test::DifferingLines differing =
            patch_test::firstDifferingLines(plain->composePatchText(0), named->composePatchText(0));
        EXPECT_EQ(differing.left + " / " + differing.right, " / ") << "line " << differing.number;
    }
}

// A refused name reaches its item after a later line of the file renames it.
TEST(StoredRefusedNames, ARefusedNameFollowsItsItemThroughALaterRename) {
    patch_test::ScratchFolder scratch("renamed");
    const std::string path = scratch.path + "/RENAMED.txt";
    patch_test::writeFile(path, "HARD_RESET\nSET NUM_SOURCE 2\nSET NUM_TARGET 1\n"
                                "NAME S2 A_NAME_OF_20_CHARS_X\nNAME S2 TOM\n"
                                "CABLE A_NAME_OF_20_CHARS_X T1\n");
    auto gui = std::make_unique<QX_GUI>();
    patch_test::loadPatch(*gui, path);
    EXPECT_EQ(gui->console.errorCount, 0) << gui->failedLines[0];
    EXPECT_EQ(gui->sources[1].name, "TOM");
    EXPECT_NE(gui->composePatchText(0).find("\nCABLE TOM T1 "), std::string::npos);
}

// Two sources saved with each other's handles: the second NAME line names the first source
// back by its handle, and from then on S2 is the second source again, as the build that wrote
// the file read it.
TEST(StoredRefusedNames, ANameTheFileGivesLaterEndsTheRefusedOne) {
    auto gui = std::make_unique<QX_GUI>();
    loadText(*gui, "HARD_RESET\nSET NUM_SOURCE 2\nSET NUM_TARGET 2\nNAME S1 S2\nNAME S2 S1\n"
                   "CABLE S2 T1 X:-3\nCABLE S1 T2 X:-4\n");
    EXPECT_EQ(gui->console.errorCount, 0) << gui->failedLines[0];
    const std::string saved = gui->composePatchText(0);
    EXPECT_NE(saved.find("\nCABLE S2 T1 X:-3.000\n"), std::string::npos);
    EXPECT_NE(saved.find("\nCABLE S1 T2 X:-4.000\n"), std::string::npos);

    // RESET names the item by its handle again.
    gui = std::make_unique<QX_GUI>();
    loadText(*gui, "HARD_RESET\nSET NUM_SOURCE 2\nNAME S1 S2\nRESET S2\nMUTE S2\n");
    EXPECT_EQ(gui->console.errorCount, 0) << gui->failedLines[0];
    EXPECT_EQ(gui->sources[0].mute, 0);
    EXPECT_EQ(gui->sources[1].mute, 1);
}

// Once an undo or a reset writes an item's name back, the names the file had given it are the
// ones it held then: a refused name given since reaches nothing the name pass does not, and one
// given before an undone line still reaches its item.
TEST(StoredRefusedNames, AnUndoOrAResetGivesBackTheNamesTheItemHadThen) {
    const struct {
        const char* lines; // after five sources, S5 of them given GATE1, refused
        int32_t errors;
        float level5; // -6 dB where the last line reaches S5
    } rows[] = {
        {"RESET S5\nLEVEL GATE1 -6", 1, 1.0f},
        {"RESET S5\nUNDO\nLEVEL GATE1 -6", 0, 0.501187f},
        {"RESET_ALL_NAMES\nLEVEL GATE1 -6", 1, 1.0f},
        {"MUTE GATE1\nUNDO\nLEVEL GATE1 -6", 0, 0.501187f},
        {"NAME S5 GATE2\nUNDO\nLEVEL GATE1 -6", 0, 0.501187f},
        {"NAME S5 GATE2\nUNDO\nLEVEL GATE2 -6", 1, 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines);
        auto gui = std::make_unique<QX_GUI>();
        loadText(*gui,
                 std::string("HARD_RESET\nSET NUM_SOURCE 5\nNAME S5 GATE1\n") + row.lines + "\n");
        EXPECT_EQ(gui->console.errorCount, row.errors) << gui->failedLines[0];
        EXPECT_NEAR(gui->sources[4].level, row.level5, 1e-5f);
    }
}

// A reset gives back the stage the refused names were given on: the lines after it read a name
// as the items after it were given it.
TEST(StoredRefusedNames, ARefusedNameStandsForNothingAfterAReset) {
    auto gui = std::make_unique<QX_GUI>();
    loadText(*gui, "HARD_RESET\nSET NUM_SOURCE 3\nSET NUM_GROUP 1\nNAME S3 GATE1\n"
                   "HARD_RESET\nSET NUM_SOURCE 3\nSET NUM_GROUP 1\nNAME G1 GATE1\n"
                   "LEVEL GATE1 -6\n");
    EXPECT_EQ(gui->console.errorCount, 0) << gui->failedLines[0];
    EXPECT_NEAR(gui->groups[0].level, 0.501187f, 1e-5f) << "-6 dB";
    EXPECT_EQ(gui->sources[2].level, 1.0f);
}

// A file's lines are read upper-cased: a refused name reaches an item whose name is not.
TEST(StoredRefusedNames, ARefusedNameReachesAnItemNamedInLowerCase) {
    auto gui = std::make_unique<QX_GUI>();
    gui->setSourceCount(2);
    gui->sources[0].name = "Kick";
    loadText(*gui, "NAME KICK GATE1\nMUTE GATE1\n");
    EXPECT_EQ(gui->console.errorCount, 0) << gui->failedLines[0];
    EXPECT_EQ(gui->sources[0].mute, 1);
}

// A name refused again after a rename is told with the name the item holds then, once.
TEST(StoredRefusedNames, ANameRefusedTwiceIsToldOnceWithTheItemsNameThen) {
    auto gui = std::make_unique<QX_GUI>();
    loadText(*gui, "HARD_RESET\nSET NUM_SOURCE 2\nNAME S1 KICK\nNAME KICK GATE1\nNAME KICK TOM\n"
                   "NAME TOM GATE1\nMUTE GATE1\n");
    EXPECT_EQ(gui->console.errorCount, 0) << gui->failedLines[0];
    EXPECT_EQ(gui->sources[0].mute, 1);
    EXPECT_EQ(timesOnConsole(*gui, "TOM KEEPS ITS NAME : GATE1 HOLDS THE WORD GATE"), 1);
    EXPECT_EQ(timesOnConsole(*gui, "KICK KEEPS ITS NAME : GATE1 HOLDS THE WORD GATE"), 0);
}

// Lines whose verb reads every word on its own (a stored selection, a slice's members) reach
// a refused name's item past a word that names nothing, and a slice, which finds its members
// by their names as held, reaches an item named in lower case.
TEST(StoredRefusedNames, EveryWordOfASelectionOrASliceReachesItsItem) {
    auto gui = std::make_unique<QX_GUI>();
    loadText(*gui, "HARD_RESET\nSET NUM_SOURCE 3\nNAME S3 GATE1\nSEL X:2 S9 GATE1\n"
                   "SLICE_M S:1 X:2\tS9\tGATE1\n");
    EXPECT_EQ(gui->storedSelections[2][0] + " " + gui->storedSelections[2][1], "S9 S3");
    EXPECT_EQ(gui->slices[0].sourceIndex[1], 2);

    gui = std::make_unique<QX_GUI>();
    gui->setSourceCount(2);
    gui->sources[0].name = "Kick";
    loadText(*gui, "NAME KICK GATE1\nSLICE_M S:2 X:1\tGATE1\n");
    EXPECT_EQ(gui->slices[1].sourceIndex[0], 0);
}

// An item taken out of use and brought back is a new item: the name the file refused for the
// one before reaches nothing, as it reached nothing in the build that wrote the file.
TEST(StoredRefusedNames, ARefusedNameReachesNoItemBroughtBackIntoUse) {
    auto gui = std::make_unique<QX_GUI>();
    loadText(*gui, "HARD_RESET\nSET NUM_SOURCE 3\nNAME S3 GATE1\nSET NUM_SOURCE 2\n"
                   "SET NUM_SOURCE 3\nLEVEL GATE1 -6\n");
    EXPECT_EQ(gui->console.errorCount, 1);
    EXPECT_EQ(gui->sources[2].level, 1.0f);
}

// A name refused on both sides of a reset is told once.
TEST(StoredRefusedNames, ANameRefusedAgainAfterAResetIsToldOnce) {
    auto gui = std::make_unique<QX_GUI>();
    const std::string stage = "HARD_RESET\nSET NUM_SOURCE 3\nNAME S3 GATE1\nMUTE GATE1\n";
    loadText(*gui, stage + stage);
    EXPECT_EQ(gui->console.errorCount, 0) << gui->failedLines[0];
    EXPECT_EQ(gui->sources[2].mute, 1);
    EXPECT_EQ(timesOnConsole(*gui, "S3 KEEPS ITS NAME : GATE1 HOLDS THE WORD GATE"), 1);
    EXPECT_EQ(gui->console.statusMessage, "S3 KEEPS ITS NAME : GATE1 HOLDS THE WORD GATE");
}

// The next load of another file starts without the last file's refused names.
TEST(StoredRefusedNames, ARefusedNameReachesItsItemOnlyInTheFileThatGaveIt) {
    patch_test::ScratchFolder scratch("refused_names");
    const std::string first = scratch.path + "/FIRST.txt";
    const std::string second = scratch.path + "/SECOND.txt";
    patch_test::writeFile(first, "HARD_RESET\nSET NUM_SOURCE 2\nNAME S1 SEQ\nMUTE SEQ\n");
    patch_test::writeFile(second, "HARD_RESET\nSET NUM_SOURCE 2\nMUTE SEQ\n");
    auto gui = std::make_unique<QX_GUI>();
    patch_test::loadPatch(*gui, first);
    EXPECT_EQ(gui->console.errorCount, 0);
    EXPECT_EQ(gui->sources[0].mute, 1);
    patch_test::loadPatch(*gui, second);
    EXPECT_EQ(gui->console.errorCount, 1);
    EXPECT_EQ(gui->sources[0].mute, 0);
    EXPECT_EQ(gui->executeCommandString("MUTE SEQ"), 1) << "a typed line names no such item";
}

// A desk an earlier build kept: its pins may hold names the rules refuse now, two long names
// cut to the same fifteen characters among them. Each such item takes its handle again, its
// stored selections follow it, and the next save and load lose nothing.
TEST(StoredRefusedNames, ARestoredDeskGivesRefusedNamesTheirHandles) {
    auto kept = makeGui();
    ASSERT_EQ(patch_test::runLines(*kept, saved_names::stageLines()), std::vector<std::string>());
    giveNames(
        *kept,
        {{"S1", "SEQ", ""}, {"S2", "ROOM_MIC_FRONT_LEFT", ""}, {"S3", "ROOM_MIC_FRONT_RIGHT", ""}});
    saved_names::nameOf(*kept, "T2") = "S3"; // read as T2: S3 is named otherwise
    kept->storedSelections[4][0] = "SEQ";
    kept->storedSelections[4][1] = "S3";
    patch_test::sendEverything(*kept);
    auto restored = makeGui();
    for (const ::StatePin& pin : kStatePinsInRestoreOrder)
        restored->deliver(pin.pinId, kept->lastSent(pin.pinId));
    restored->settleRestoredPatchRecord();

    EXPECT_EQ(restored->sources[0].name, "S1");
    EXPECT_EQ(restored->sources[1].name, "ROOM_MIC_FRONT_");
    EXPECT_EQ(restored->sources[2].name, "S3");
    EXPECT_EQ(restored->targets[1].name, "T2");
    EXPECT_EQ(restored->storedSelections[4][0], "S1");
    EXPECT_EQ(restored->storedSelections[4][1], "T2");
    EXPECT_EQ(timesOnConsole(*restored, "S1 IS NAMED S1 AGAIN : SEQ HOLDS THE WORD EQ"), 1);
    EXPECT_EQ(timesOnConsole(*restored, "S3 IS NAMED S3 AGAIN : ROOM_MIC_FRONT_ IS HELD BY S2"), 1);
    // The host is handed the names the items took, for the next restore.
    restored->sendStateToDsp();
    const std::vector<uint8_t> sources = restored->lastSent(9); // the sources pin
    ASSERT_GE(sources.size(), 3u * blob_layout::kSourceSize);
    EXPECT_STREQ(reinterpret_cast<const char*>(sources.data() + 33), "S1");
    EXPECT_STREQ(reinterpret_cast<const char*>(sources.data() + 2 * blob_layout::kSourceSize + 33),
                 "S3");

    const saved_names::RoundTrip trip = saved_names::throughFile(*restored);
    EXPECT_EQ(trip.loadErrors, 0);
    const patch_test::DifferingLines lines =
        patch_test::firstDifferingLines(trip.saved, trip.reloaded);
    EXPECT_EQ(lines.left + " / " + lines.right, " / ") << "line " << lines.number;
}

} // namespace
