// The keys after a popup menu: every menu the panels and the stage open, closed by a choice or
// by a click elsewhere, leaves the shortcuts and the CLI line taking keys as before it opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "editor_panel_fixture.h"
#include "in_folder.h"
#include "patch_round_trip_support.h"
#include "popup_steps.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kF2 = VK_F1 + 1;
constexpr int kF3 = VK_F1 + 2;
const Lines kKeysTaken{"TOGGLE_PANEL DELAY", "TOGGLE_PANEL FILTERS", "CLS"};

// FILTERS and DYNAMICS side by side above a bare stage with one source at its centre; content
// point (cx, cy) of a panel at (X, Y) is window pixel (X + 2 + cx, Y + 9 + cy).
struct PopupKeys : EditorFixture {
    PopupKeys() {
        useMouseDispatch();
        popup_steps::loadShippedMenus(*gui);
        source(0, 0.0f, 0.0f);
        place(kPanelFilters, 100.0f, 100.0f);
        place(kPanelDynamics, 800.0f, 100.0f);
        gui->loadFiltersPanel(1, 0);
        gui->loadDynamicsPanel(1, 0);
        takeLines();
    }
    // The lines run by F2, by F3, and by the line CLS typed after SHIFT+C gave the CLI the keys
    // (without the CLI, its letters would be shortcuts).
    Lines linesOfTheKeys() {
        takeLines();
        tap(kF2);
        tap(kF3);
        hold({VK_SHIFT});
        tap('C');
        letGo({VK_SHIFT});
        typeKeys({'C', 'L', 'S', VK_RETURN});
        return takeLines();
    }
};

struct Point {
    int32_t x, y;
};

enum class Opener { RightClick, LeftClick };

constexpr Point kFiltersGraph{152, 159}; // FILTERS content (50, 50), no band near
constexpr Point kFiltersBand{329, 234};  // FILTERS content (227, 125), on band 2
constexpr Point kFiltersElsewhere{452, 309};
constexpr Point kDynamicsEditor{1002, 259}; // DYNAMICS content (200, 150)
constexpr Point kDynamicsTypeField{1012, 119};
constexpr Point kDynamicsSidechainField{1054, 119};
constexpr Point kDynamicsLocationField{1105, 119};
constexpr Point kBareStage{600, 650};
constexpr Point kBesideFilters{520, 200}; // the main menu's column reaches over FILTERS
constexpr Point kOverFiltersOnMainRow0{495, 205};
constexpr Point kOutputsTab{1290, 795};

struct Case {
    const char* what;
    Opener opener;
    Point at;
    std::vector<const char*> labels; // the rows walked to and clicked; none: a click at `close`
    Point close;
    const char* line; // the first line the closing click runs; "" for none checked
};

const Case kCases[] = {
    {"FILTERS graph, COPY", Opener::RightClick, kFiltersGraph, {"COPY"}, {}, "COPY_FILTER"},
    {"FILTERS graph, PASTE", Opener::RightClick, kFiltersGraph, {"PASTE"}, {}, "PASTE_FILTER"},
    {"FILTERS graph, FLAT", Opener::RightClick, kFiltersGraph, {"FLAT"}, {}, "RESET_FILTERS"},
    {"FILTERS graph, EXPORT PRESET",
     Opener::RightClick,
     kFiltersGraph,
     {"EXPORT PRESET"},
     {},
     "EXPORT_EQ_PRESET"},
    {"FILTERS band, PEAK", Opener::RightClick, kFiltersBand, {"PEAK"}, {}, "SET_FILTER_TYPE 4"},
    {"DYNAMICS editor, COPY", Opener::RightClick, kDynamicsEditor, {"COPY"}, {}, "COPY_DYNAMICS"},
    {"DYNAMICS editor, PASTE", Opener::RightClick, kDynamicsEditor, {"PASTE"}, {}, "PASTE_DYNAMIC"},
    {"DYNAMICS editor, RESET",
     Opener::RightClick,
     kDynamicsEditor,
     {"RESET"},
     {},
     "RESET_DYNAMICS"},
    {"DYNAMICS editor, TYPE then LIMITER",
     Opener::RightClick,
     kDynamicsEditor,
     {"TYPE", "LIMITER"},
     {},
     "DYNAMICS_MODE LIMIT"},
    {"DYNAMICS type field, GATE",
     Opener::LeftClick,
     kDynamicsTypeField,
     {"GATE"},
     {},
     "DYNAMICS_MODE GATE"},
    {"DYNAMICS sidechain field, INTERNAL",
     Opener::LeftClick,
     kDynamicsSidechainField,
     {"INTERNAL"},
     {},
     "SIDE_CHAIN_INTERNAL"},
    {"DYNAMICS location field, PRE-FILTER",
     Opener::LeftClick,
     kDynamicsLocationField,
     {"PRE-FILTER"},
     {},
     "SIDE_CHAIN_PRE_FILTER"},
    {"main menu, SELECT ALL",
     Opener::RightClick,
     kBareStage,
     {"SELECT ALL"},
     {},
     "SELECT ALL_SOURCES"},
    {"main menu, SELECT ALL where it lies over FILTERS",
     Opener::RightClick,
     kBesideFilters,
     {},
     kOverFiltersOnMainRow0,
     "SELECT ALL_SOURCES"},
    {"FILTERS graph, a click on the bare stage",
     Opener::RightClick,
     kFiltersGraph,
     {},
     kBareStage,
     ""},
    {"FILTERS graph, a click elsewhere in the panel",
     Opener::RightClick,
     kFiltersGraph,
     {},
     kFiltersElsewhere,
     ""},
    {"FILTERS graph, a click on the OUTPUTS tab",
     Opener::RightClick,
     kFiltersGraph,
     {},
     kOutputsTab,
     ""},
    {"DYNAMICS editor, a click on the bare stage",
     Opener::RightClick,
     kDynamicsEditor,
     {},
     kBareStage,
     ""},
    {"DYNAMICS editor, a click on the OUTPUTS tab",
     Opener::RightClick,
     kDynamicsEditor,
     {},
     kOutputsTab,
     ""},
    {"DYNAMICS type field, a click on the bare stage",
     Opener::LeftClick,
     kDynamicsTypeField,
     {},
     kBareStage,
     ""},
    {"main menu, a click on the OUTPUTS tab", Opener::RightClick, kBareStage, {}, kOutputsTab, ""},
};

TEST(PopupKeys, EveryPopupClosedByAChoiceOrAClickElsewhereLeavesTheKeysTaken) {
    const patch_test::ScratchFolder folder("popup_keys");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        PopupKeys f;
        f.advanceClock(1000); // no click here is a double click of the one before
        f.click(c.at.x, c.at.y,
                c.opener == Opener::RightClick ? ScreenFixture::Button::Right
                                               : ScreenFixture::Button::Left);
        ASSERT_EQ(f.gui->chrome.popupLayerOpen, 1);
        for (const char* label : c.labels) ASSERT_TRUE(popup_steps::pointAt(f, label)) << label;
        if (c.labels.empty()) f.move(c.close.x, c.close.y);
        f.takeLines();
        f.advanceClock(1000);
        {
            // EXPORT PRESET writes in the working folder.
            const InFolder scratch(folder.path);
            ASSERT_TRUE(scratch.entered);
            f.click(f.gui->interaction.pointerPixelX, f.gui->interaction.pointerPixelY);
        }
        const Lines ran = f.takeLines();
        if (*c.line) {
            ASSERT_FALSE(ran.empty());
            EXPECT_EQ(ran.front(), c.line);
        }
        EXPECT_EQ(f.gui->chrome.popupLayerOpen, 0);
        EXPECT_EQ(f.linesOfTheKeys(), kKeysTaken);
    }
}

// The info box that a right click on an item opens is no menu: the next press, here one that a
// panel takes, gives the keys back as a press on the stage does.
TEST(PopupKeys, APressOnAPanelAfterAnInfoBoxLeavesTheKeysTaken) {
    PopupKeys f;
    f.click(688, 400, ScreenFixture::Button::Right);
    const StageState& stage = f.gui->stage;
    ASSERT_EQ(stage.sourceInfoBoxOpen | stage.groupInfoBoxOpen | stage.targetInfoBoxOpen, 1);
    ASSERT_EQ(f.gui->chrome.popupLayerOpen, 0);
    f.advanceClock(1000);
    f.click(kFiltersElsewhere.x, kFiltersElsewhere.y);
    EXPECT_EQ(f.linesOfTheKeys(), kKeysTaken);
}

} // namespace
