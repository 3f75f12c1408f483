// The default patch: a fresh instance after HARD_RESET and WAKE_NOW writes the whole text with
// every empty case. An editor that is only shown, follows its item or comes back with a layout
// sets no record up; a person pointing the editors at an item sets its records up, and
// HARD_RESET after that gives the default text again.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "editor_panel_fixture.h"
#include "mixer_page_driver.h"
#include "patch_round_trip_support.h"

namespace {

std::string format(const char* pattern, int a, double b = 0.0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, a, b);
    return text;
}

// The items HARD_RESET leaves: 8 rooms in a row, 64 targets, 64 sources and 16 groups.
std::string defaultItemSections() {
    std::string text;
    for (int r = 1; r <= 8; ++r)
        text += format("# ROOM : %i\nPOS R%i X:%.2f y:-200.00 w:100.00 h:100.00\n", r,
                       -470.0 + 120.0 * (r - 1)) +
                format("LEVEL R%i 0.0000\nRGB R%i RED:0.03922 GREEN:0.03922 BLUE:0.03922\n\n", r);
    const auto grey = [](const std::string& name) {
        return "RGB " + name + " RED:0.7529413 GREEN:0.7529413 BLUE:0.7529413\n\n";
    };
    for (int t = 1; t <= 64; ++t)
        text += format("# TARGET : T%i\nPOS T%i X:0.00 y:0.00\n", t) +
                format("LEVEL T%i 0.0000\n", t) + grey("T" + std::to_string(t));
    for (int s = 1; s <= 64; ++s)
        text += format("# SOURCE : S%i\nPOS S%i X:0.00 y:0.00\n", s) +
                format("SET_SIZE S%i 1.00\nLEVEL S%i 0.0000\n", s) + grey("S" + std::to_string(s));
    for (int g = 1; g <= 16; ++g)
        text += format("# GROUP : G%i\nPOS G%i X:0.00 y:0.00\n", g) + grey("G" + std::to_string(g));
    return text;
}

// The whole text of the default patch; `shownPanel` is one more SHOW_PANEL line.
std::string defaultPatch(const std::string& shownPanel = "") {
    return "# RESET EVERYTHING\nHARD_RESET\n\n# SETUP BASICS\nSET NUM_ROOM 8\nSET NUM_TARGET 64\n"
           "SET NUM_SOURCE 64\nSET NUM_GROUP 16\n# GLOBAL ZEROPOINT RESPONSE\nSET_ZERO 75.00\n\n"
           "#SHOW_PANEL CLI\n" +
           defaultItemSections() +
           "# GROUPIFICATION\n# -> NO GROUPINGS USED\n\n"
           "# CABLES\n# -> NO CABLES\n\n"
           "# INPUT PRE-MIXERS\n# -> NO CHANGES FROM DEFAULT STATE\n\n"
           "# FEEDBACK\n# -> NO FEEDBACK\n\n"
           "# INPUT DELAY\n# -> NO INPUT DELAYS\n\n"
           "# INPUT FILTER\n# -> NO INPUT FILTERS\n\n"
           "# INPUT DYNAMICS\n# -> NO INPUT DYNAMICSS\n\n\n"
           "# OUTPUT DELAY\n# -> NO OUTPUT DELAYS\n\n"
           "# OUTPUT FILTER\n# -> NO OUTPUT FILTERS\n\n"
           "# OUTPUT DYNAMICS\n# -> NO OUTPUT DYNAMICSS\n\n\n"
           "# OUTPUT POST-MIXERS\n# -> NO CHANGES FROM DEFAULT STATE\n"
           "SET_MASTER 0.0000\nSHOW_PANEL TOOLBOX\n" +
           (shownPanel.empty() ? "" : "SHOW_PANEL " + shownPanel + "\n") +
           "SHOW_PANEL MASTER\n"
           "PANEL_SETUP VIRTUAL X:100 Y:100 W:250 H:250 S:1\n"
           "PANEL_SETUP DELAY X:100 Y:100 W:207 H:32 S:1\n"
           "PANEL_SETUP FILTERS X:100 Y:100 W:400 H:250 S:1\n"
           "PANEL_SETUP DYNAMICS X:100 Y:100 W:400 H:300 S:1\n"
           "PANEL_SETUP MUTES X:100 Y:100 W:336 H:218 S:1\n"
           "PANEL_SETUP ENVELOPES X:100 Y:100 W:600 H:200 S:1\n"
           "PANEL_SETUP FFT X:100 Y:100 W:300 H:200 S:1\n"
           "PANEL_SETUP SCOPE X:100 Y:100 W:300 H:200 S:1\n"
           "PANEL_SETUP CLI X:100 Y:100 W:300 H:433 S:1\n"
           "PANEL_SETUP MACRO X:100 Y:100 W:600 H:200 S:1\n"
           "\n# SELECTIONS\n# NO SELECTIONS\n"
           "\n# SYNDICATION\nSYN_MODE NONE\n"
           "\n# TOUCH - REINSTATE MOST RECENTLY CLICKED NODE\n"
           "\n# ANNOTATIONS\n# NO ANNOTATIONS\n\n"
           "# AUTO SAVE & BACKUP\nAUTO_SAVE OFF\nAUTO_BACKUP OFF\n"
           "\n# SLICES\n";
}

// The first filter or dynamics record that something has set up, or "". (A delay is set up off
// at no time: a patch and the delay blob hold it as they hold a blank one.)
std::string firstRecordSetUp(const QX_GUI& gui) {
    for (int i = 0; i < QX_GUI::kChannels; ++i) {
        const std::string at = std::to_string(i);
        if (gui.inputFilters[i].inUse) return "input filter " + at;
        if (gui.outputFilters[i].inUse) return "output filter " + at;
        if (gui.inputDynamics[i].active) return "input dynamics " + at;
        if (gui.outputDynamics[i].active) return "output dynamics " + at;
    }
    return "";
}

struct DefaultPatch : ::testing::Test, EditorFixture {
    DefaultPatch() {
        auto fresh = std::make_unique<RecordingGui>(); // its panels as constructed
        pins = fresh.get();
        fresh->windowWidth = gui->windowWidth;
        fresh->windowHeight = gui->windowHeight;
        fresh->executedLineTap = &lines;
        gui = std::move(fresh);
        run("HARD_RESET");
        run("WAKE_NOW");
    }
    // A window message: the editors shown follow their items first.
    void message() { gui->windowProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); }
};

TEST_F(DefaultPatch, AFreshInstanceWritesEveryEmptyCase) {
    EXPECT_EQ(gui->composePatchText(0), defaultPatch());
    EXPECT_EQ(firstRecordSetUp(*gui), "");
}

// Each editor panel shown, followed through a window message, and hidden again.
TEST_F(DefaultPatch, AnEditorShownAndHiddenLeavesTheDefaultPatch) {
    for (const char* panel : {"VIRTUAL", "DELAY", "FILTERS", "DYNAMICS"}) {
        SCOPED_TRACE(panel);
        run(std::string("SHOW_PANEL ") + panel);
        message();
        EXPECT_EQ(gui->composePatchText(0), defaultPatch(panel));
        run(std::string("HIDE_PANEL ") + panel);
        message();
        EXPECT_EQ(gui->composePatchText(0), defaultPatch());
        EXPECT_EQ(firstRecordSetUp(*gui), "");
    }
}

// The ways an editor takes an item that are no person's pointing at it: none sets a record up.
TEST_F(DefaultPatch, ShowingTheEditorsSetsNoRecordUp) {
    for (const char* panel : {"DELAY", "FILTERS", "DYNAMICS", "VIRTUAL"})
        run(std::string("SHOW_PANEL ") + panel);
    struct Way {
        const char* what;
        std::function<void(DefaultPatch&)> point;
    };
    const Way ways[] = {
        {"TOUCH a target", [](DefaultPatch& t) { t.run("TOUCH T2"); }},
        {"a reset of every record", [](DefaultPatch& t) { t.run("HARD_RESET"); }},
        {"a layout handed back",
         [](DefaultPatch& t) {
             t.run("TOUCH T7");
             t.gui->sendStateToDsp();
             t.pins->deliver(21, t.pins->lastSent(21));
         }},
    };
    for (const Way& way : ways) {
        way.point(*this);
        message();
        EXPECT_EQ(firstRecordSetUp(*gui), "") << way.what;
    }
}

// SELECT sets up the records of the source it selects, as the editors' first store would.
TEST_F(DefaultPatch, ASelectedSourceIsSavedWithItsRecordsSetUp) {
    run("SELECT S3");
    patch_test::ScratchFolder scratch{"default_patch"};
    const std::string path = scratch.path + "/S3.txt";
    ASSERT_EQ(gui->writePatchFile(path, 0), 0);
    std::string expected = defaultPatch();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("# INPUT FILTER\n# -> NO INPUT FILTERS\n", "# INPUT FILTER\nFILTER S3 OFF\n");
    replace("# INPUT DYNAMICS\n# -> NO INPUT DYNAMICSS\n\n",
            "# INPUT DYNAMICS\nDYNAMICS S3 OFF COMPRESSOR ATTACK:250 RELEASE:250 "
            "THRESHOLD:-30.000 RATIO:1.000 KNEE:18.000\nSIDECHAIN S3 INTERNAL POST_FILTER\n");
    EXPECT_EQ(patch_test::readFile(path), expected);
    EXPECT_EQ(gui->inputDelays[2].changed, 1) << "the delay is set up too, off at no time";
}

// Each way a person points the editors at an item sets its records up; HARD_RESET after it
// gives the default text byte for byte, whichever item the editors showed.
TEST_F(DefaultPatch, HardResetAfterAPersonPointedTheEditorsWritesTheDefaultPatch) {
    struct Way {
        const char* what;
        std::function<void(DefaultPatch&)> point;
        const char* setUp; // the first record the way sets up
    };
    // A press on a strip's E or C button while the panel shows another source (page row 0).
    const auto pressStrip = [](DefaultPatch& t, int32_t localX, const char* panel) {
        t.run(std::string("SHOW_PANEL ") + panel);
        t.message();
        MixerPageDriver page(*t.gui, kPageInputs);
        page.click(6 + 62 * 4 + localX, 13 + 247);
    };
    const Way ways[] = {
        {"SELECT a source", [](DefaultPatch& t) { t.run("SELECT S3"); }, "input filter 2"},
        {"SELECT a target", [](DefaultPatch& t) { t.run("SELECT T5 S2"); }, "output filter 4"},
        {"a click on a source",
         [](DefaultPatch& t) {
             t.gui->graphicsReady = 1;
             t.source(4, 40.0f, 40.0f);
             const ScreenPoint p = t.stageToPixel(40.0f, 40.0f);
             t.click(p.x, p.y);
         },
         "input filter 4"},
        {"a strip's E button", [&](DefaultPatch& t) { pressStrip(t, 31, "FILTERS"); },
         "input filter 4"},
        {"a strip's C button", [&](DefaultPatch& t) { pressStrip(t, 56, "DYNAMICS"); },
         "input dynamics 4"},
        // Lines that load the editor's item again: TOUCH only points the editors at it.
        {"RESET_F",
         [](DefaultPatch& t) {
             t.run("TOUCH S8");
             t.run("RESET_F");
         },
         "input filter 7"},
        {"RESET_DY",
         [](DefaultPatch& t) {
             t.run("TOUCH T6");
             t.run("RESET_DY");
         },
         "output dynamics 5"},
        {"DYNAMICS, back on the item shown",
         [](DefaultPatch& t) {
             t.run("TOUCH S6");
             t.run("DYNAMICS T8 OFF");
         },
         "input dynamics 5"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.point(*this);
        message();
        EXPECT_EQ(firstRecordSetUp(*gui), way.setUp);
        run("HARD_RESET");
        message();
        EXPECT_EQ(gui->composePatchText(0), defaultPatch());
        EXPECT_EQ(firstRecordSetUp(*gui), "");
    }
}

// A template that shows the editors holds its stage after a load and after the editors have
// followed their items: the next load keeps no backup of it.
TEST_F(DefaultPatch, ALoadedPatchWithTheEditorsShownStaysHeld) {
    patch_test::ScratchFolder scratch{"default_patch"};
    const std::string path = scratch.path + "/EDITORS.txt";
    std::ofstream(path) << "# RESET EVERYTHING\nHARD_RESET\nSET NUM_SOURCE 4\nTOUCH S2\n"
                           "SHOW_PANEL DELAY\nSHOW_PANEL FILTERS\nSHOW_PANEL DYNAMICS\n";
    gui->runMacroLoad(path, false, false);
    for (int i = 0; i < 3; ++i) message();
    EXPECT_FALSE(gui->stageHoldsUnkeptChanges());
    EXPECT_EQ(firstRecordSetUp(*gui), "");
}

} // namespace
