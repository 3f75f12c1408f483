// A load a person starts in the window (the OPEN cell, its dialog answered) whose lines fail or
// that keeps names says how many on the status line and opens the CLI panel on its report, which
// the panel then draws; loads that no person started in the window open nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bounded_text_file.h"
#include "dsp_link/script_record.h"
#include "module_file.h"
#include "panels/frame/panel_ids.h"
#include "patch_round_trip_support.h"
#include "qxplatform/test_hooks.h"
#include "screen_fixture.h"

namespace {

// Inside the OPEN cell of the PATCH FILE bar of the 1376-pixel window.
constexpr int32_t kOpenX = 473;
constexpr int32_t kBarY = 5;

const std::vector<std::string> kNamesKept = {
    "S1 KEEPS ITS NAME : SEQ HOLDS THE WORD EQ",
    "S2 KEEPS ITS NAME : OFFSTAGE HOLDS THE WORD OFF",
    "S3 KEEPS ITS NAME : FREQ HOLDS THE WORD EQ",
};

// A patch whose NAME lines give as many names the rules refuse, with as many lines no verb
// runs, and enough lines after them that their echoes overrun the console's ring of 60. Its
// slices' lines, five each, hold tabs: the load defers them.
std::string patchText(int namesRefused, int linesFailing, int slices = 0) {
    const char* names[] = {"NAME S1 SEQ\n", "NAME S2 OFFSTAGE\n", "NAME S3 FREQ\n"};
    std::string text = "# RESET EVERYTHING\nHARD_RESET\nSET NUM_SOURCE 3\nSET NUM_TARGET 2\n";
    for (int i = 0; i < namesRefused; ++i) text += names[i];
    for (int i = 0; i < linesFailing; ++i) text += "WOBBLE S" + std::to_string(i + 1) + "\n";
    for (int i = 0; i < 100; ++i) text += "POS S1 X:" + std::to_string(i) + " Y:0\n";
    for (int k = 1; k <= slices; ++k) {
        const std::string head = " S:" + std::to_string(k) + " X:2";
        text += "SLICE_M" + head + "\tS1\tS2\n";
        for (const char* verb : {"SLICE_X", "SLICE_Y", "SLICE_S", "SLICE_L"})
            text += verb + head + "\t0.50\t1.00\n";
    }
    return text;
}

struct WindowLoad : ScreenFixture {
    patch_test::ScratchFolder scratch{"load_report"};

    WindowLoad() {
        qxplatform::setMessageBoxesQuiet(true);
        qxplatform::clearDialogAnswers();
        gui->noteStageHeldByFile(); // as a file holds it: a load keeps no backup of it
    }
    ~WindowLoad() { qxplatform::clearDialogAnswers(); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = scratch.path + "/" + name;
        patch_test::writeFile(path, text);
        return path;
    }
    // A press and release on the OPEN cell as the window procedure hands them on, the open
    // dialog answering with the path.
    void openThroughWindow(const std::string& path) {
        qxplatform::queueDialogAnswer(qxplatform::DialogKind::Open, path);
        const LPARAM at = MAKELPARAM(kOpenX, kBarY);
        gui->windowProc(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, at);
        gui->windowProc(nullptr, WM_LBUTTONUP, 0, at);
    }
    const PanelWindow& cli() const { return gui->panelFrame.panels[kPanelCli]; }
    // The rows of the CLI panel, top to bottom, once its view has scrolled to the newest line.
    std::vector<std::string> cliRows() {
        std::vector<std::string> rows;
        for (int frame = 0; frame <= ConsoleRing::kSlots; ++frame)
            rows = record([this] { gui->drawCliPanel(); }).texts();
        rows.pop_back(); // the command line under the rows
        std::reverse(rows.begin(), rows.end());
        return rows;
    }
    static bool holds(const std::vector<std::string>& rows, const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

// The report rows of two failed lines of patchText: the count, then each line with its message.
std::vector<std::string> failedLineRows(const std::vector<std::string>& rows) {
    std::vector<std::string> found;
    for (const std::string& row : rows)
        if (row == "<< 2 ERRORS IN MACRO >>" || row.rfind("<< ON LINE ", 0) == 0)
            found.push_back(row);
    return found;
}

TEST(LoadReport, APersonsOpenThatFailsLinesAndKeepsNamesOpensTheCliPanelOnThem) {
    WindowLoad f;
    f.openThroughWindow(f.write("SHOW.txt", patchText(3, 2)));
    EXPECT_EQ(f.gui->sourceCount, 3) << "the patch loaded";
    ASSERT_FALSE(f.lines.empty());
    EXPECT_EQ(f.lines.front(), "LOAD_MACRO_FILE");
    EXPECT_EQ(f.lines.back(), "SHOW_PANEL CLI");
    EXPECT_EQ(f.gui->console.shownStatus, "2 ERRORS, 3 NAMES NOT TAKEN : THE CLI PANEL LISTS THEM");
    ASSERT_EQ(f.cli().shown, 1);
    EXPECT_EQ(f.cli().focused, 0) << "no banner: the keys stay with the window";

    const std::vector<std::string> rows = f.cliRows();
    EXPECT_FALSE(WindowLoad::holds(rows, "-> LOAD_MACRO_FILE"))
        << "the load's echoes overran the ring";
    EXPECT_EQ(failedLineRows(rows),
              (std::vector<std::string>{
                  "<< 2 ERRORS IN MACRO >>",
                  "<< ON LINE 8 >> :: WOBBLE S1 - COMMAND \"WOBBLE\" NOT FOUND - ",
                  "<< ON LINE 9 >> :: WOBBLE S2 - COMMAND \"WOBBLE\" NOT FOUND - "}));
    for (const std::string& told : kNamesKept) EXPECT_TRUE(WindowLoad::holds(rows, told)) << told;
    EXPECT_FALSE(f.gui->stageHoldsUnkeptChanges())
        << "the panel opened is no change of the stage: the next load keeps no backup of it";
}

// A panel over the CLI panel leaves it: the report brings the panel to the front.
TEST(LoadReport, TheReportBringsTheCliPanelOverAnother) {
    WindowLoad f;
    f.run("SHOW_PANEL CLI");
    f.run("SHOW_PANEL FILTERS");
    ASSERT_NE(f.gui->panelFrame.panelOrder[0], kPanelCli);
    // No reset in the file: the panels stay as they are.
    f.openThroughWindow(f.write("NAME.txt", "SET NUM_SOURCE 3\nNAME S1 SEQ\nWOBBLE S1\n"));
    ASSERT_EQ(f.gui->panelFrame.panels[kPanelFilters].shown, 1);
    EXPECT_EQ(f.gui->panelFrame.panelOrder[0], kPanelCli);
}

// A file that a deferred line of a reporting load loads reads within its own size, as it does
// when the timer runs that line: the 8 MB the load read leave it no less.
TEST(LoadReport, AFileADeferredLineLoadsHasItsOwnBudget) {
    WindowLoad f;
    f.gui->timerStarted = 1;
    // A tab in the line defers it; the file's name ends in that tab.
    const std::string inner =
        f.write("INNER.txt\t", "SET NUM_SOURCE 7\n# " + std::string(300, '-') + "\n");
    const std::string tail = "HARD_RESET\nSET NUM_SOURCE 3\nWOBBLE S1\nLOAD_MACRO " + inner + "\n";
    std::string text;
    const std::string comment = "# " + std::string(97, '-') + "\n";
    while (text.size() + comment.size() + tail.size() < kMaxTextFileBytes - 8) text += comment;
    f.openThroughWindow(f.write("LARGE.txt", text + tail));
    for (int tick = 0; tick < 10 && f.gui->queueActive; ++tick) f.gui->runNextQueuedLine();
    EXPECT_EQ(f.gui->sourceCount, 7) << "the deferred line loaded its file";
}

// In the window the timer runs a load's deferred lines after the load, each echoed: twelve
// slices' sixty lines would push the report out of the ring. A load that has a report runs them
// before it, so the panel shows the report once they have run, and the slices are whole.
TEST(LoadReport, TheDeferredLinesOfALongPatchRunBeforeItsReport) {
    WindowLoad f;
    f.gui->timerStarted = 1; // the window's timer, which runs the deferred lines one a tick
    f.openThroughWindow(f.write("SLICES.txt", patchText(3, 2, 12)));
    for (int tick = 0; tick < 100 && f.gui->queueActive; ++tick) f.gui->runNextQueuedLine();
    EXPECT_EQ(f.gui->slices[11].memberCount, 2) << "the deferred lines ran";
    EXPECT_EQ(f.gui->console.shownStatus, "2 ERRORS, 3 NAMES NOT TAKEN : THE CLI PANEL LISTS THEM");
    const std::vector<std::string> rows = f.cliRows();
    EXPECT_EQ(failedLineRows(rows).size(), 3u);
    for (const std::string& told : kNamesKept) EXPECT_TRUE(WindowLoad::holds(rows, told)) << told;
}

// A load that replaces a stage no file holds names its backup on the status line first: the
// report's count comes before it, and the backup's name stays, since the console lines that
// named it have left the ring. A status shown before the load began is not the load's.
TEST(LoadReportAlone, TheBackupOfTheStageReplacedStaysOnTheStatusLine) {
    const std::string summary = "2 ERRORS, 3 NAMES NOT TAKEN : THE CLI PANEL LISTS THEM";
    {
        WindowLoad f;
        NewBackups backups;
        f.run("SET NUM_SOURCE 5"); // a change no file holds
        f.openThroughWindow(f.write("SHOW.txt", patchText(3, 2)));
        ASSERT_EQ(backups.added().size(), 1u);
        EXPECT_EQ(f.gui->console.shownStatus, summary + " - THE STAGE BEFORE THE LOAD IS KEPT AS " +
                                                  "BACKUPS\\" + backups.added()[0]);
    }
    {
        WindowLoad f;
        f.gui->showStatusMessage("SAID BEFORE THE LOAD");
        f.advanceClock(100);
        f.openThroughWindow(f.write("SHOW.txt", patchText(3, 2)));
        EXPECT_EQ(f.gui->console.shownStatus, summary);
    }
}

// What the status line says, by how many lines failed and how many names were kept.
TEST(LoadReport, TheStatusLineCountsWhatTheLoadDidNotTake) {
    WindowLoad f;
    struct Case {
        int names, failing;
        const char* status;
    };
    const Case cases[] = {
        {0, 1, "1 ERROR IN THE LOAD : THE CLI PANEL LISTS IT"},
        {0, 2, "2 ERRORS IN THE LOAD : THE CLI PANEL LISTS THEM"},
        {1, 0, "S1 KEEPS ITS NAME : SEQ HOLDS THE WORD EQ"},
        {3, 0, "3 NAMES NOT TAKEN : THE CLI PANEL LISTS THEM"},
        {1, 1, "1 ERROR, 1 NAME NOT TAKEN : THE CLI PANEL LISTS THEM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        f.gui->panelFrame.panels[kPanelCli].shown = 0;
        f.gui->noteStageHeldByFile(); // the panel closed: no backup of the stage for it
        f.advanceClock(1000);         // a person's next OPEN, later
        f.openThroughWindow(f.write("CASE.txt", patchText(c.names, c.failing)));
        EXPECT_EQ(f.gui->console.shownStatus, c.status);
        EXPECT_EQ(f.cli().shown, 1);
    }
}

// Each load as it runs when no person started it in the window, or one that runs whole.
TEST(LoadReport, LoadsThatNoPersonStartedInTheWindowOpenNothing) {
    struct Case {
        const char* what;
        void (*load)(WindowLoad& f, const std::string& reporting);
    };
    const Case cases[] = {
        {"a person's OPEN of a patch that runs whole",
         [](WindowLoad& f, const std::string&) {
             f.openThroughWindow(f.write("WHOLE.txt", patchText(0, 0)));
         }},
        {"the patch loaded by a line no key or button ran (the start-up's, the timer's)",
         [](WindowLoad& f, const std::string& reporting) { f.run("LOAD_MACRO " + reporting); }},
        {"the patch opened by a script over the pins, while a person's click runs",
         [](WindowLoad& f, const std::string& reporting) {
             qxplatform::queueDialogAnswer(qxplatform::DialogKind::Open, reporting);
             ScriptRecord script;
             script.addressee = 0;
             script.append("LOAD_MACRO_FILE");
             const std::vector<uint8_t> bytes = script_codec::encode(script);
             f.gui->interaction.personInput = 1; // a dialog's loop inside the click
             f.gui->setPin(3, 0, static_cast<int32_t>(bytes.size()), bytes.data());
             f.gui->notifyPin(3, 0);
             f.gui->interaction.personInput = 0;
         }},
        {"a file with failing lines that a person's OPEN loads by a LOAD_MACRO line",
         [](WindowLoad& f, const std::string&) {
             const std::string inner = f.write("INNER.txt", patchText(0, 2));
             f.openThroughWindow(f.write("OUTER.txt", "LOAD_MACRO " + inner + "\n"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowLoad f;
        const std::string reporting = f.write("SHOW.txt", patchText(3, 2));
        c.load(f, reporting);
        EXPECT_EQ(f.gui->sourceCount, 3) << "the patch loaded";
        EXPECT_EQ(f.cli().shown, 0);
        EXPECT_EQ(std::count(f.lines.begin(), f.lines.end(), "SHOW_PANEL CLI"), 0);
        EXPECT_EQ(f.gui->console.shownStatus.find("CLI PANEL"), std::string::npos)
            << f.gui->console.shownStatus;
    }
}

} // namespace
