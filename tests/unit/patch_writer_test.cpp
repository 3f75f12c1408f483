// The patch writer's text for a small scene, section by section, and the save verbs: the
// patch path, tutorial protection, dialogs, auto-save and backups, and saves that fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <dirent.h>

#include "app/text_services.h"
#include "command_test_support.h"
#include "full_disk.h"
#include "patch_round_trip_support.h"
#include "qxplatform/file_writer.h"
#include "qxplatform/runtime.h"
#include "qxplatform/test_hooks.h"

using namespace patch_test;

namespace {

// Checks the text the patch writer makes for a scene, section by section, and the save and backup
// verbs that write it to disk. Each test gets a fresh QX_GUI and scratch folder from the fixture,
// runs command lines into it, then compares composePatchText or the written file with expected
// text, or reloads the file into a second QX_GUI and compares fields. Failures are forced through
// the platform's test hooks (a write fault per step, a step recorder, queued dialog answers, a
// manual clock), and each test sets them back when done. filesIn lists a folder's entries other
// than "." and "..", in readdir order, and gives an empty list when the folder cannot be opened.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.' || std::string(entry->d_name).size() > 2)
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.push_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// The text between the line that starts a section and the line that starts the next one.
std::string section(const std::string& text, const std::string& from, const std::string& to) {
    // Searching for the end only after the start header means a header that begins the same way as
    // the end marker cannot end the section at itself: section("AXB", "A", "B") gives "AX".
    const size_t start = text.find(from);
    // A missing header gives back a marker naming it, so a failed EXPECT_EQ shows which section
    // was absent rather than an empty string.
    if (start == std::string::npos) return "<missing " + from + ">";
    const size_t end = text.find(to, start + from.size());
    // When the end marker is not found, the section runs to the end of the text.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Each test starts from a fresh QX_GUI and its own scratch folder; folder copies the scratch path
// for building file names.
struct PatchWriter : ::testing::Test {
    std::unique_ptr<QX_GUI> gui = std::make_unique<QX_GUI>();
    ScratchFolder scratch{"writer"};
    std::string folder = scratch.path;
    void run(const std::vector<std::string>& lines) {
        // Fails the test at once unless runLines gives back an empty list for the lines.
        ASSERT_EQ(runLines(*gui, lines), std::vector<std::string>());
    }
    // Built from the buffer and its stored length, so it does not depend on the buffer being
    // terminated.
    std::string patchPath() const { return std::string(gui->patchPath, gui->patchPathLength); }
};

TEST_F(PatchWriter, SmallSceneSectionBySection) {
    run({"HARD_RESET",
         "SET NUM_ROOM 1",
         "SET NUM_TARGET 2",
         "SET NUM_SOURCE 2",
         "SET NUM_GROUP 1",
         "POS S1 X:10 Y:20",
         "CABLE S1 T1 X:-6",
         "TOGGLE_CABLE_MUTE S1 T1 1",
         "GROUPIFY S1 S2 G1",
         "DELAY S1 OFF TIME:12.5",
         "FILTER T2 BAND:3 ENABLE TYPE:PEAK F:1200 G:3 BW:1.5",
         "FILTER T2 ON",
         "FEEDBACK T1 S1 0.25",
         "SEL X:2 S1 T1",
         "SYN_MODE MARQ",
         "TOUCH T2",
         "NOTE X:10 Y:20 S:2 RED:1 GREEN:0.5 BLUE:0 L:1 \"HELLO\"",
         "TOGGLE GRID_VISIBILITY",
         "ZOOM_LEVEL 2",
         "DISPLACE_STAGE X:30 Y:-15",
         "SHOW_PANEL DELAY",
         "AUTO_SAVE ON",
         "NAME S2 KICK",
         "SET_MASTER -6"});
    // Argument 0 composes a plain patch; argument 1 adds the backup trailer, as the backup test
    // further down shows.
    const std::string text = gui->composePatchText(0);

    // SET_ZERO 75.00 is written though no command set it, and the CLI panel line is written
    // commented out.
    EXPECT_EQ(section(text, "# RESET", "# ROOM"),
              "# RESET EVERYTHING\nHARD_RESET\n\n# SETUP BASICS\nSET NUM_ROOM 1\n"
              "SET NUM_TARGET 2\nSET NUM_SOURCE 2\nSET NUM_GROUP 1\n"
              "# GLOBAL ZEROPOINT RESPONSE\nSET_ZERO 75.00\n\n#SHOW_PANEL CLI\n");
    // S2 was never placed, so its position, size, level and colour are written with their starting
    // values; its name goes last.
    EXPECT_EQ(section(text, "# SOURCE : S2", "# GROUP"),
              "# SOURCE : S2\nPOS S2 X:0.00 y:0.00\nSET_SIZE S2 1.00\nLEVEL S2 0.0000\n"
              "RGB S2 RED:0.7529413 GREEN:0.7529413 BLUE:0.7529413\nNAME S2 KICK\n\n");
    // Once S2 is named KICK, GROUPIFY writes the name in place of S2, while the cable writes its
    // level with three decimals (-6 becomes -6.000).
    EXPECT_EQ(section(text, "# GROUPIFICATION", "# INPUT PRE-MIXERS"),
              "# GROUPIFICATION\nGROUPIFY S1 KICK G1\n\n"
              "# CABLES\nCABLE S1 T1 X:-6.000\nTOGGLE_CABLE_MUTE S1 T1 1\n");
    // Feedback gains take four decimals and delay times two; sections with nothing set write a
    // placeholder comment line.
    EXPECT_EQ(section(text, "# INPUT PRE-MIXERS", "# INPUT DYNAMICS"),
              "# INPUT PRE-MIXERS\n# -> NO CHANGES FROM DEFAULT STATE\n\n"
              "# FEEDBACK\nFEEDBACK T1 S1 0.2500\n\n"
              "# INPUT DELAY\nDELAY S1 OFF TIME:12.50\n\n"
              "# INPUT FILTER\n# -> NO INPUT FILTERS\n\n");
    // SEL gives a stored selection back and TOUCH points the editors at T2: neither sets up a
    // record.
    EXPECT_EQ(section(text, "# INPUT DYNAMICS", "SET_MASTER"),
              "# INPUT DYNAMICS\n# -> NO INPUT DYNAMICSS\n\n\n"
              "# OUTPUT DELAY\n# -> NO OUTPUT DELAYS\n\n"
              "# OUTPUT FILTER\n"
              "FILTER T2 BAND:3 ENABLE TYPE:PEAK F:1200.00 G:3.00 BW:1.50\nFILTER T2 ON\n\n"
              "# OUTPUT DYNAMICS\n# -> NO OUTPUT DYNAMICSS\n\n\n"
              "# OUTPUT POST-MIXERS\n# -> NO CHANGES FROM DEFAULT STATE\n");
    // The view lines follow SET_MASTER; TOOLBOX and MASTER are written as shown alongside the
    // DELAY panel the commands opened.
    EXPECT_EQ(section(text, "SET_MASTER", "PANEL_SETUP VIRTUAL"),
              "SET_MASTER -6.0000\nTOGGLE GRID_VISIBILITY\nZOOM_LEVEL 2.00\n"
              "DISPLACE_STAGE X:30.00 Y:-15.00\nSHOW_PANEL TOOLBOX\nSHOW_PANEL DELAY\n"
              "SHOW_PANEL MASTER\n");
    // The start marker holds the leading newline, so the blank line before the header is part of
    // the section; each SEL line ends with a space after its last node.
    EXPECT_EQ(section(text, "\n# SELECTIONS", "# AUTO SAVE"),
              "\n# SELECTIONS\nSEL X:2 S1 T1 \n\n# SYNDICATION\nSYN_MODE MARQ\n\n"
              "# TOUCH - REINSTATE MOST RECENTLY CLICKED NODE\nTOUCH T2\n\n# ANNOTATIONS\n"
              "NOTE X:10.00 Y:20.00 S:2.00 RED:1.00 GREEN:0.50 BLUE:0.00 L:1.00 \"HELLO\"\n");
    // AUTO_BACKUP OFF is written though no command set it.
    EXPECT_EQ(section(text, "# AUTO SAVE", "\n# SLICES"),
              "# AUTO SAVE & BACKUP\nAUTO_SAVE ON\nAUTO_BACKUP OFF\n");
    // The last ten characters are exactly "\n# SLICES\n", so nothing follows the slices header in
    // this scene.
    EXPECT_EQ(text.substr(text.size() - 10), "\n# SLICES\n");
}

TEST_F(PatchWriter, PanelGeometryFollowsInItsFixedOrder) {
    // Only the FFT panel is set up; the others keep their starting geometry.
    run({"HARD_RESET", "PANEL_SETUP FFT X:5 Y:6 W:70 H:80 S:2"});
    const std::string text = gui->composePatchText(0);
    // The FFT line must sit between the ENVELOPES and SCOPE lines, so its place comes from a fixed
    // panel order, not from the order of commands.
    EXPECT_NE(text.find("PANEL_SETUP ENVELOPES X:100 Y:100 W:600 H:200 S:1\n"
                        "PANEL_SETUP FFT X:5 Y:6 W:70 H:80 S:2\n"
                        "PANEL_SETUP SCOPE "),
              std::string::npos);
    EXPECT_NE(text.find("PANEL_SETUP CLI X:100 Y:100 W:300 H:433 S:1\nPANEL_SETUP MACRO "),
              std::string::npos);
}

// Every active band comes back active with its settings, and no switched-off band is switched
// on (the band count is a count, not the highest band number).
TEST_F(PatchWriter, FilterBandsComeBackWhereTheyWere) {
    // Bands 2 and 5 end enabled; band 4 is enabled with a gain and then disabled, so it is off but
    // holds a setting.
    run({"HARD_RESET", "FILTER S1 BAND:2 ENABLE TYPE:PEAK F:400 G:4.5 BW:1.25",
         "FILTER S1 BAND:5 ENABLE TYPE:HS F:8000 G:-3 BW:2", "FILTER S1 BAND:4 ENABLE G:2",
         "FILTER S1 BAND:4 DISABLE", "FILTER S1 ON"});
    const std::string path = folder + "/BANDS.txt";
    ASSERT_EQ(gui->writePatchFile(path, 0), 0);
    auto loaded = std::make_unique<QX_GUI>();
    loadPatch(*loaded, path);
    // BAND:n lands at bands[n-1], so BAND:2 is index 1 and BAND:5 is index 4.
    const FilterRecord& r = loaded->inputFilters[0];
    EXPECT_EQ(r.bands[0].enabled, 0);
    EXPECT_EQ(r.bands[1].enabled, 1);
    EXPECT_EQ(r.bands[1].frequency, 400.0f);
    EXPECT_EQ(r.bands[2].enabled, 0);
    EXPECT_EQ(r.bands[3].enabled, 0);
    EXPECT_EQ(r.bands[3].gain, 2.0f); // its settings kept while off
    EXPECT_EQ(r.bands[4].enabled, 1);
    EXPECT_EQ(r.bands[4].gain, -3.0f);
    // Two bands are active although the highest active band number is 5.
    EXPECT_EQ(r.activeBandCount, 2);
    EXPECT_EQ(r.enabled, 1);
}

TEST_F(PatchWriter, NumbersAreWrittenWithTheDigitsThatBringThemBack) {
    // The levels, time and gain carry more digits than the usual two to four decimals, and two
    // FLAT_ZOOM_IN steps give a zoom no command typed, so only exact reading back makes each pair
    // equal.
    run({"HARD_RESET", "CABLE S1 T1 X:-6.02061", "DELAY S1 ON TIME:12.345",
         "FEEDBACK T1 S1 0.123456", "FLAT_ZOOM_IN", "FLAT_ZOOM_IN", "DISPLACE_STAGE X:10 Y:3"});
    const std::string path = folder + "/DIGITS.txt";
    ASSERT_EQ(gui->writePatchFile(path, 0), 0);
    auto loaded = std::make_unique<QX_GUI>();
    loadPatch(*loaded, path);
    EXPECT_EQ(loaded->cables[0].level, gui->cables[0].level);
    EXPECT_EQ(loaded->inputDelays[0].time, gui->inputDelays[0].time);
    EXPECT_EQ(loaded->feedbackMixes[0].gains[0], gui->feedbackMixes[0].gains[0]);
    EXPECT_EQ(loaded->view.viewZoom, gui->view.viewZoom);
    EXPECT_EQ(loaded->view.viewPanX, gui->view.viewPanX);
    EXPECT_EQ(loaded->view.viewPanY, gui->view.viewPanY);
}

// A gain that no decibel text gives back (a restored or dragged one) keeps the twelve decimals
// that come nearest.
TEST_F(PatchWriter, AGainNoTextGivesBackKeepsTwelveDecimals) {
    run({"HARD_RESET", "CABLE S1 T1"});
    // Levels are set straight on the fields, so no typed decibel value lies behind them.
    gui->cables[0].level = 0.370262027f;
    gui->viewSettings.masterVolume = 0.108383f;
    const std::string saved = gui->composePatchText(0);
    // The cable's level is written in decibels: 20·log10(0.370262027) is about -8.6298, kept to
    // twelve decimals.
    EXPECT_TRUE(holdsLines(saved, "CABLE S1 T1 X:-8.629816055298"));
    // The master volume goes the same way: 20·log10(0.108383) is about -19.3008.
    EXPECT_TRUE(holdsLines(saved, "SET_MASTER -19.300777435303"));
}

// A placed panel's corner is the float sum it always was: 6.5 saves as 6 (in double precision
// it came to 6.50000048, which saved as 7).
TEST_F(PatchWriter, APlacedPanelKeepsTheCornerOfItsFloatSum) {
    run({"HARD_RESET", "PANEL_SETUP DELAY W:12.04 S:1"});
    gui->windowWidth = 0;
    run({"POSITION_PANEL_AT DELAY X:14.52 Y:0"});
    // The leading newline anchors the match to the start of the DELAY panel's line.
    EXPECT_NE(gui->composePatchText(0).find("\nPANEL_SETUP DELAY X:6 "), std::string::npos);
}

// A typed delay time with four or five decimals comes back as the time it stored: the
// thousandfold of the stored time can miss the float typed by a step (102.38976 saved as
// 102.389767765999, which read back as another time).
TEST_F(PatchWriter, EveryTypedDelayTimeComesBackAsItself) {
    run({"HARD_RESET"});
    char typed[32];
    // Times run from 0.37 up to about 100003.88 in steps of 25.00713, typed with four decimals on
    // even k and five on odd k (k = 1 gives "25.37713").
    for (int k = 0; k < 4000; ++k) {
        std::snprintf(typed, sizeof typed, k % 2 ? "%.5f" : "%.4f", 0.37 + k * 25.00713);
        run({std::string("DELAY S1 ON TIME:") + typed});
        const float stored = gui->inputDelays[0].time;
        // Only the source delay section is written; its DELAY S1 line is cut out and run as a
        // command, which is the same text a saved patch would feed back.
        const std::string saved = gui->writeDelaySection(kKindSource);
        const size_t at = saved.find("DELAY S1");
        ASSERT_NE(at, std::string::npos) << saved;
        run({saved.substr(at, saved.find('\n', at) - at)});
        // ASSERT stops at the first time that does not come back, naming the typed text and the
        // saved section.
        ASSERT_EQ(gui->inputDelays[0].time, stored) << typed << " saved as " << saved;
    }
}

TEST_F(PatchWriter, SavedStateTheReadersOnceLost) {
    // Hidden sources and groups, a hidden toolbox and MASTER box, a silent feedback path and the
    // marquee syndication.
    run({"HARD_RESET", "HIDE S2 G1", "HIDE_PANEL TOOLBOX", "HIDE_PANEL MASTER",
         "FEEDBACK T1 S1 0.5", "FEEDBACK_LEVEL T1 S1 -INF", "SYN_MODE MARQ", "SHOW_PANEL CLI"});
    // Set straight to zero after the -INF command, so the saved gain is exactly zero.
    gui->feedbackMixes[0].gains[0] = 0.0f;
    const std::string path = folder + "/LOST.txt";
    ASSERT_EQ(gui->writePatchFile(path, 0), 0);
    auto loaded = std::make_unique<QX_GUI>();
    // Cleared before loading, so a folded toolbox after the load can only come from the file.
    loaded->chrome.toolboxFolded = 0;
    loadPatch(*loaded, path);
    EXPECT_EQ(loaded->sources[1].shown, 0);
    EXPECT_EQ(loaded->groups[0].shown, 0);
    EXPECT_EQ(loaded->chrome.toolboxFolded, 1);
    EXPECT_EQ(loaded->chrome.masterHidden, 1);
    EXPECT_EQ(loaded->feedbackMixes[0].gains[0], 0.0f);
    EXPECT_EQ(loaded->syndicationMode, 1);
    EXPECT_EQ(loaded->panelFrame.panels[0].shown, 1);
}

TEST_F(PatchWriter, SlotsTenToOneAreWrittenWithTheCurrentLastAndItComesBackCurrent) {
    // Slot 3 is current though slots 2 and 5 hold names too; an empty current slot counts.
    struct Case {
        // The command lines to run, the expected SELECTIONS section, and the slot that must come
        // back as current.
        std::vector<std::string> lines;
        std::string expected;
        int32_t current;
    };
    // In the first case slots 2, 5 and 3 hold selections with 3 current: the others go out in
    // falling order (5, then 2) and the current slot comes last. With nothing stored, the section
    // says so and slot 1 comes back current.
    const std::vector<Case> cases = {
        {{"HARD_RESET", "SEL X:2 S1 T1", "SEL X:5 S3", "SEL X:3 S2"},
         "SEL X:5 S3 \nSEL X:2 S1 T1 \nSEL X:3 S2 \n",
         3},
        {{"HARD_RESET", "SEL X:2 S1", "STORE_SELECT 7"}, "SEL X:2 S1 \nSEL X:7 S1 \n", 7},
        {{"HARD_RESET", "STORE_SELECT 4"}, "SEL X:4 \n", 4},
        {{"HARD_RESET"}, "# NO SELECTIONS\n", 1},
        // Slot 0 is no stored selection of a patch, current or not.
        {{"HARD_RESET", "SEL X:2 S1", "SELECT S3", "STORE_SELECT 0"}, "SEL X:2 S1 \n", 2},
        {{"HARD_RESET", "SELECT S1 T1", "STORE_SELECT 0", "STORE_SELECT 4"}, "SEL X:4 \n", 4},
        {{"HARD_RESET", "SELECT S1", "STORE_SELECT 0"}, "# NO SELECTIONS\n", 1},
    };
    // Every case writes to the same path, replacing the previous case's file.
    for (const Case& c : cases) {
        auto writer = std::make_unique<QX_GUI>();
        ASSERT_EQ(runLines(*writer, c.lines), std::vector<std::string>());
        const std::string path = folder + "/CURRENT.txt";
        ASSERT_EQ(writer->writePatchFile(path, 0), 0);
        EXPECT_EQ(section(readFile(path), "\n# SELECTIONS\n", "\n# SYNDICATION"),
                  "\n# SELECTIONS\n" + c.expected)
            << c.lines.back();
        auto loaded = std::make_unique<QX_GUI>();
        loadPatch(*loaded, path);
        EXPECT_EQ(loaded->storedSelectionNumber, c.current) << c.lines.back();
        // The loaded count in the current slot must equal the writer's, which covers a current
        // slot that is empty.
        EXPECT_EQ(loaded->storedSelectionCounts[c.current],
                  writer->storedSelectionCounts[c.current]);
    }
}

TEST_F(PatchWriter, BackupEndsWithTheConfirmLineAndNeverSwitchesBackupOn) {
    run({"HARD_RESET", "AUTO_BACKUP ON"});
    // A backup writes AUTO_BACKUP OFF even while backup is on, so loading a backup does not switch
    // it on.
    const std::string text = gui->composePatchText(1);
    EXPECT_NE(text.find("AUTO_BACKUP OFF\n"), std::string::npos);
    const std::string tail = "\n# THIS IS A BACKUP FILE - THE NEXT LINE PROMPTS TO RESAVE AS NEW "
                             "FILE\nCONFIRM 'YOU JUST LOADED A BACKUP FILE' 'TO SAVE AS NEW PATCH "
                             "FILE TYPE YES' 'SAVE_PATCH'\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // A plain save keeps the switch as it is.
    EXPECT_NE(gui->composePatchText(0).find("AUTO_BACKUP ON\n"), std::string::npos);
}

TEST_F(PatchWriter, ASaveBecomesThePatchUnlessItIsAMacroOrABackup) {
    const std::string path = folder + "/SHOW.txt";
    // The first save of a fresh stage sets the patch path and raises the patch-record send flag.
    ASSERT_EQ(gui->writePatchFile(path, 0), 0);
    EXPECT_EQ(patchPath(), path);
    EXPECT_EQ(gui->sendFlags[kSendPatchRecord], 1);
    ::mkdir((folder + "/MACROS").c_str(), 0755);
    // A save into a MACROS folder and a backup both complete but leave the patch path on SHOW.txt.
    ASSERT_EQ(gui->writePatchFile(folder + "/MACROS/M.txt", 0), 0);
    ASSERT_EQ(gui->writePatchFile(folder + "/BACKUP.txt", 1), 0);
    EXPECT_EQ(patchPath(), path);
    EXPECT_EQ(command_test::consoleLines(*gui).back(), "SAVE COMPLETE");
}

TEST_F(PatchWriter, ARelativePatchPathIsSavedInTheModuleFolder) {
    // The process id in the name keeps concurrent test runs from writing the same file.
    const std::string name = "PATCHES/UNIT_RELATIVE_" + std::to_string(::getpid()) + ".txt";
    const std::string inModule = qxplatform::toHostPath(modulePath("")) + name;
    ::mkdir((qxplatform::toHostPath(modulePath("")) + "PATCHES").c_str(), 0755);
    const ScratchFolder cwd{"cwd"};
    const std::string& here = cwd.path;
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // Working in a scratch folder means a save made relative to the working directory would land
    // where filesIn can see it.
    ASSERT_EQ(::chdir(here.c_str()), 0);
    std::snprintf(gui->patchPath, sizeof gui->patchPath, "%s", name.c_str());
    gui->patchPathLength = static_cast<int32_t>(name.size());
    const int32_t result = gui->executeCommandString("SAVE_NOW");
    // The old working directory is restored before anything is checked, so a failed check does not
    // leave later tests in the scratch folder.
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(result, 0) << gui->console.lastError;
    EXPECT_NE(readFile(inModule).find("HARD_RESET"), std::string::npos);
    // Nothing was written under the working directory: the relative path was taken from the module
    // folder.
    EXPECT_TRUE(filesIn(here + "/PATCHES").empty());
    std::remove(inModule.c_str());
}

TEST_F(PatchWriter, SaveNowRefusesTutorialFilesAndAsksANameForAnEmptyPath) {
    const std::string tutorial = "TUTORIAL/HOME.txt";
    std::snprintf(gui->patchPath, sizeof gui->patchPath, "%s", tutorial.c_str());
    gui->patchPathLength = static_cast<int32_t>(tutorial.size());
    const std::string shipped = qxplatform::toHostPath(modulePath(tutorial));
    // The shipped tutorial file's text is read first so the test can show the refused save left it
    // as it was.
    const std::string before = readFile(shipped);
    EXPECT_EQ(gui->executeCommandString("SAVE_NOW"), 1);
    EXPECT_EQ(gui->console.lastError, "SAVE FUNCTION CAN NOT OVERWRITE TUTORIAL FILES");
    EXPECT_EQ(readFile(shipped), before);

    // An untitled stage is saved as a new patch: the save dialog, here cancelled.
    gui->patchPathLength = 0;
    gui->patchPath[0] = '\0';
    // With no queued answer the save dialog reports itself cancelled, as the empty queue does in
    // the SAVE_PATCH test.
    qxplatform::clearDialogAnswers();
    gui->clearConsole();
    // Writing starts again at the first console line, so the next three lines are exactly the
    // echo, the notice and the cancel.
    gui->console.writeIndex = 0;
    EXPECT_EQ(gui->executeCommandString("SAVE_NOW"), 1);
    const std::vector<std::string> lines(gui->console.lines, gui->console.lines + 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"-> SAVE_NOW",
                                               "THE STAGE IS UNTITLED: SAVE IT AS A NEW PATCH",
                                               ">> SAVE FILE DIALOG CANCELLED"}));
}

TEST_F(PatchWriter, AFailedOpenKeepsThePatchPathAndReportsIt) {
    // Makes KEEP.txt the patch path, so SAVE_NOW then has a file to write.
    gui->writePatchFile(folder + "/KEEP.txt", 0);
    EXPECT_EQ(gui->executeCommandString("SAVE_NOW"), 0);
    // A missing folder cannot be opened; the save fails with the read-only message and leaves the
    // patch path on KEEP.txt.
    EXPECT_EQ(gui->writePatchFile(folder + "/NO_SUCH_FOLDER/X.txt", 0), 1);
    EXPECT_EQ(gui->console.pendingError, "-> FILE IS READ ONLY");
    EXPECT_EQ(patchPath(), folder + "/KEEP.txt");
    EXPECT_EQ(gui->writePatchFile(folder, 0), 1); // a folder is no file
    // Three hundred characters exceed the 255-character limit, which is reported before any file
    // is tried.
    EXPECT_EQ(gui->writePatchFile(std::string(300, 'A'), 0), 1);
    EXPECT_EQ(gui->console.pendingError, "-> PATH TOO LONG (255 CHARACTERS AT MOST)");
}

// A write that fails half-way (the file size limit stands in for a full disk) leaves the old
// file whole, removes the temporary file and is reported, for a save and for a backup.
TEST_F(PatchWriter, AWriteThatFailsKeepsTheOldFileAndLeavesNoTemporaryFile) {
    // The full scene is loaded first so the write has a whole patch to put out.
    ASSERT_EQ(runLines(*gui, fullLoadCommands()), std::vector<std::string>());
    const std::string path = folder + "/OLD.txt";
    writeFile(path, "OLD CONTENT\n");
    for (uint8_t backup : {0, 1}) {
        // Per the test's comment, the lambda runs under the file size limit; it passes only when
        // the save fails, the kept-file message is pending and the patch path ends empty.
        EXPECT_TRUE(holdsOnAFullDisk([&] {
            const int32_t result = gui->writePatchFile(path, backup);
            const bool reported =
                gui->console.pendingError == "-> SAVE FAILED - THE OLD FILE IS KEPT";
            return result == 1 && reported && gui->patchPathLength == 0;
        })) << "backup "
            << int(backup);
        // These checks run after the limited write: the old text is whole and the folder holds no
        // temporary file beside OLD.txt.
        EXPECT_EQ(readFile(path), "OLD CONTENT\n");
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"OLD.txt"});
    }
}

// Each step of the platform's writer failed in turn: the console keeps the writer's own two
// messages and the reason's words, the old file stays, and the patch path is not changed.
TEST_F(PatchWriter, EachFailedStepOfTheFileWriterGivesTheWritersOwnMessage) {
    using qxplatform::WriteStep;
    const std::string path = folder + "/OLD.txt";
    const std::string readOnly = "-> FILE IS READ ONLY";
    // Steps up to making the temporary file give the read-only message; from the write on, the
    // failed-save message that says the old file is kept.
    const std::string failed = "-> SAVE FAILED - THE OLD FILE IS KEPT";
    struct Case {
        WriteStep step;
        int error;
        std::string message, reason;
    } cases[] = {
        {WriteStep::OpenFolder, ENOENT, readOnly, "-> NO SUCH FILE OR DIRECTORY"},
        {WriteStep::CheckTarget, EACCES, readOnly, "-> PERMISSION DENIED"},
        {WriteStep::CreateTemporary, EROFS, readOnly, "-> READ-ONLY FILE SYSTEM"},
        {WriteStep::Write, ENOSPC, failed, "-> NO SPACE LEFT ON DEVICE"},
        {WriteStep::SyncFile, EIO, failed, "-> INPUT/OUTPUT ERROR"},
        {WriteStep::SetMode, EPERM, failed, "-> OPERATION NOT PERMITTED"},
        {WriteStep::Close, EDQUOT, failed, "-> DISK QUOTA EXCEEDED"},
        {WriteStep::Rename, EXDEV, failed, "-> INVALID CROSS-DEVICE LINK"},
    };
    for (const Case& c : cases) {
        writeFile(path, "OLD CONTENT\n");
        command_test::clearConsoleLog(*gui);
        gui->console.pendingError.clear();
        // Only the named step fails, with the given errno value; the fault is cleared right after
        // the call so later cases and tests write normally.
        qxplatform::setFileWriteFault(c.step, c.error);
        EXPECT_EQ(gui->writePatchFile(path, 0), 1) << c.reason;
        qxplatform::setFileWriteFault(WriteStep::NoFailure, 0);
        EXPECT_EQ(gui->console.pendingError, c.message) << c.reason;
        // The last console line is the errno's text upper-cased behind "-> ", such as EXDEV
        // becoming "-> INVALID CROSS-DEVICE LINK".
        EXPECT_EQ(command_test::consoleLines(*gui).back(), c.reason);
        EXPECT_EQ(readFile(path), "OLD CONTENT\n") << c.reason;
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"OLD.txt"}) << c.reason;
        // The fixture's stage never had a patch path, so an unchanged path is still empty.
        EXPECT_EQ(patchPath(), "") << c.reason;
    }
}

// A save and a backup go through the platform's writer: the folder is synced after the
// rename, and a folder sync that fails leaves the saved file in place and the save complete.
TEST_F(PatchWriter, SavesAndBackupsSyncTheFolderAfterTheRename) {
    using qxplatform::WriteStep;
    for (uint8_t backup : {0, 1}) {
        std::vector<WriteStep> steps;
        // Records every step the writer takes, in order, for the one save or backup that follows.
        qxplatform::setFileWriteStepRecorder([&steps](WriteStep step) { steps.push_back(step); });
        EXPECT_EQ(gui->writePatchFile(folder + "/SYNCED.txt", backup), 0);
        qxplatform::setFileWriteStepRecorder(nullptr);
        ASSERT_GE(steps.size(), 2u);
        // The rename comes next to last and the folder sync last, for a save and a backup alike.
        EXPECT_EQ(steps[steps.size() - 2], WriteStep::Rename) << int(backup);
        EXPECT_EQ(steps.back(), WriteStep::SyncFolder) << int(backup);
    }
    qxplatform::setFileWriteFault(WriteStep::SyncFolder, EIO);
    // A failed folder sync still returns 0 and reports the save complete, since the renamed file
    // is already in place.
    EXPECT_EQ(gui->writePatchFile(folder + "/LATE.txt", 0), 0);
    qxplatform::setFileWriteFault(WriteStep::NoFailure, 0);
    EXPECT_EQ(command_test::consoleLines(*gui).back(), "SAVE COMPLETE");
    EXPECT_NE(readFile(folder + "/LATE.txt").find("HARD_RESET"), std::string::npos);
}

TEST_F(PatchWriter, SavePatchWritesTheFileTheDialogNames) {
    const std::string path = folder + "/CHOSEN.txt";
    qxplatform::clearDialogAnswers();
    // The queued answer is what the next save dialog returns.
    qxplatform::queueDialogAnswer(qxplatform::DialogKind::Save, path);
    EXPECT_EQ(gui->executeCommandString("SAVE_PATCH"), 0);
    EXPECT_NE(readFile(path).find("HARD_RESET"), std::string::npos);
    // The module receives the chosen name in its own form; it becomes the patch path.
    EXPECT_EQ(qxplatform::toHostPath(patchPath()), path);

    command_test::clearConsoleLog(*gui);
    // The queue is now empty, so the dialog reports itself cancelled and the command returns 1.
    EXPECT_EQ(gui->executeCommandString("SAVE_PATCH"), 1); // empty queue: cancelled
    const auto lines = command_test::consoleLines(*gui);
    EXPECT_NE(std::find(lines.begin(), lines.end(), ">> SAVE FILE DIALOG CANCELLED"), lines.end());
}

TEST_F(PatchWriter, AutoSaveAndBackupSwitches) {
    // A manual clock makes the time read by the auto-save commands fixed and known.
    qxplatform::setManualClock(1000);
    struct Case {
        const char* line;
        uint8_t save;
        uint8_t backup;
    };
    // Each case runs after the ones before it: AUTO_BACKUP ONCE switches backup on while auto-save
    // stays off from the line before, and AUTO_BACKUP NO switches it off again.
    for (const Case& c : {Case{"AUTO_SAVE ON", 1, 0}, Case{"AUTO_SAVE OFF", 0, 0},
                          Case{"AUTO_BACKUP ONCE", 0, 1}, Case{"AUTO_BACKUP NO", 0, 0}}) {
        EXPECT_EQ(gui->executeCommandString(c.line), 0) << c.line;
        EXPECT_EQ(gui->autoSave, c.save) << c.line;
        EXPECT_EQ(gui->autoBackupOn, c.backup) << c.line;
    }
    qxplatform::setManualClock(7000);
    gui->executeCommandString("AUTO_SAVE ON");
    // Switching auto-save on again at 7000 moves the last-save time to now, so the next interval
    // counts from there.
    EXPECT_EQ(gui->autoLastClock, 7000); // the interval starts again
    qxplatform::releaseManualClock();
}

TEST_F(PatchWriter, TheTimersBackupGoesToTheBackupsFolderMadeWhenMissing) {
    const std::string backups = folder + "/BACKUPS";
    // The BACKUPS folder does not exist beforehand; the backup writer takes a module path and
    // creates the folder.
    gui->writeBackupFile(qxplatform::toModulePath(backups + "/01-02-2024--03-04-05--SHOW.txt"));
    const std::string text = readFile(backups + "/01-02-2024--03-04-05--SHOW.txt");
    EXPECT_NE(text.find("CONFIRM 'YOU JUST LOADED A BACKUP FILE'"), std::string::npos);
}

// A backup that cannot be opened keeps the writer's message and says the cause on a line of its
// own, before it, as a failed save does.
TEST_F(PatchWriter, ABackupThatCannotBeOpenedSaysTheCauseOnALineOfItsOwn) {
    // A plain file where a folder is expected, so a path through it fails with ENOTDIR.
    writeFile(folder + "/PLAIN", "NOT A FOLDER\n");
    const struct {
        std::string path;
        std::string cause;
    } cases[] = {
        {folder + "/NO/SUCH/FOLDER/B.txt", "-> NO SUCH FILE OR DIRECTORY"},
        {folder + "/PLAIN/B.txt", "-> NOT A DIRECTORY"},
    };
    for (const auto& c : cases) {
        command_test::clearConsoleLog(*gui);
        EXPECT_FALSE(gui->writeBackupFile(c.path));
        const auto lines = command_test::consoleLines(*gui);
        ASSERT_GE(lines.size(), 2u);
        // The cause comes on the line before the writer's message, and both are the last two
        // console lines.
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
                  (std::vector<std::string>{c.cause, "BACKUP FAILED -> FILE IS READ ONLY"}));
    }
}

// A new backup that a full disk stops has no old file to keep: the console says why it failed
// (the file size limit of a child process stands in for the full disk).
TEST_F(PatchWriter, ANewBackupThatFailsSaysWhy) {
    ASSERT_EQ(runLines(*gui, fullLoadCommands()), std::vector<std::string>());
    // The file size limit makes the new backup fail, and its EFBIG reason is reported as FILE TOO
    // LARGE.
    EXPECT_TRUE(holdsOnAFullDisk([&] {
        command_test::clearConsoleLog(*gui);
        const bool failed = !gui->writeBackupFile(folder + "/NEW.txt");
        return failed &&
               command_test::consoleLines(*gui).back() == "BACKUP FAILED -> FILE TOO LARGE";
    }));
    // Afterwards the folder is empty: neither the new backup nor a temporary file remains.
    EXPECT_EQ(filesIn(folder), std::vector<std::string>());
}

TEST_F(PatchWriter, ReloadOnResizeRemembersTheMacroThatAskedForIt) {
    gui->currentMacroName = "MACROS/LAYOUT.txt";
    // Switching reload on records the macro that is running at that moment.
    EXPECT_EQ(gui->executeCommandString("RELOAD_ON_RESIZE TRUE"), 0);
    EXPECT_EQ(gui->reloadMacroName, "MACROS/LAYOUT.txt");
    gui->currentMacroName = "OTHER";
    EXPECT_EQ(gui->executeCommandString("RELOAD_ON_RESIZE FALSE"), 0);
    // Switching it off neither clears nor replaces the recorded macro name.
    EXPECT_EQ(gui->reloadMacroName, "MACROS/LAYOUT.txt");
}

} // namespace
