// Selection verbs: the current selection and its flags, stored slots, the marquee around the
// selection, TOUCH and the syndication mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "command_test_support.h"
#include "dsp_link_recording_gui.h"
#include "patch_round_trip_support.h"

using namespace command_test;

namespace {

// Each test gets a new fixture with three sources, three targets, one group G1 and one room R1;
// gui and run() come from LineRunner, and the tests below name items by these placed names.
struct SelectionVerbs : ::testing::Test, LineRunner<RecordingGui> {
    void SetUp() override {
        placeSources(*gui, {{"S1", 100, 50}, {"S2", -30, 10}, {"S3", 5, 5}});
        placeTargets(*gui, {{"T1", 0, 0}, {"T2", 40, -60}, {"T3", 9, 9}});
        placeGroups(*gui, {{"G1", 0, 0}});
        // Only one room is counted, so R1 is the one room name SELECT and TOUCH can find.
        gui->roomCount = 1;
        gui->rooms[0].name = "R1";
    }
    // Copies the first selectedCount names in their stored order, so comparisons below also check
    // the order items were selected in.
    std::vector<std::string> selection() const {
        return std::vector<std::string>(gui->selectedNames,
                                        gui->selectedNames + gui->selectedCount);
    }
    // The marquee's four values; the worked boxes below read as two corners, left, top, right,
    // bottom.
    std::vector<int32_t> marquee() const {
        return std::vector<int32_t>(gui->marqueeRect, gui->marqueeRect + 4);
    }
};

// Setting S1's input delay as changed beforehand lets the test see that selecting loads S1's
// values into the DELAY editor. S1 comes first, so it becomes the current source, and each editor
// points at kind 1, index 0.
TEST_F(SelectionVerbs, SelectNamesSetsFlagsListCurrentItemEditorsAndEnvelopes) {
    gui->inputDelays[0].changed = 1;
    gui->inputDelays[0].time = 0.5f;
    EXPECT_EQ(run("SELECT S1 T2"), 0);
    EXPECT_EQ(selection(), (std::vector<std::string>{"S1", "T2"}));
    EXPECT_EQ(gui->sources[0].selected, 1);
    EXPECT_EQ(gui->targets[1].selected, 1);
    EXPECT_EQ(gui->currentSource, 0);
    EXPECT_EQ(gui->filtersEditor.filterPanelKind, 1);
    EXPECT_EQ(gui->filtersEditor.filterPanelIndex, 0);
    EXPECT_EQ(gui->dynamicsEditor.dynamicsPanelKind, 1);
    EXPECT_EQ(gui->dynamicsEditor.dynamicsPanelIndex, 0);
    EXPECT_EQ(gui->delayEditor.delayPanelKind, 1);
    EXPECT_EQ(gui->delayEditor.delayTime, 0.5f) << "the DELAY editor holds S1's delay";
    // The envelope spec lists the selected sources, then the selected targets, each part ending in
    // " | ".
    EXPECT_EQ(gui->envelopeList.spec, "S1 | T2 | ");
    EXPECT_EQ(gui->envelopeList.sourceCount, 1);
    EXPECT_EQ(gui->envelopeList.targetCount, 1);
    EXPECT_EQ(gui->envelopeList.targets[0], 1);
    EXPECT_EQ(gui->envelopeList.total, 2);
}

TEST_F(SelectionVerbs, SelectNoneEmptiesListFlagsAndMarquee) {
    run("SELECT S1 S2 G1");
    setMarquee(*gui, 1, 2, 3, 4);
    EXPECT_EQ(run("SELECT NONE"), 0);
    EXPECT_EQ(gui->selectedCount, 0);
    EXPECT_EQ(gui->sources[0].selected, 0);
    // Only the low byte of a group's selected field is compared.
    EXPECT_EQ(gui->groups[0].selected & 0xFF, 0);
    EXPECT_EQ(marquee(), (std::vector<int32_t>{0, 0, 0, 0}));
    // Keys that act on the selection then act on nothing.
    run("SELECT NONE");
    clearConsoleLog(*gui);
    run("PRINT_SELECTED SELECTION");
    // The echoed line ends in a space with nothing after it, so no selected name reached the key.
    EXPECT_EQ(consoleLines(*gui).front(), "-> PRINT_SELECTED ");
}

TEST_F(SelectionVerbs, SelectAllBoundsStartAtTheOrigin) {
    placeSources(*gui, {{"S1", 30, 40}});
    // With no targets and no groups counted, S1 alone decides the box.
    gui->targetCount = 0;
    gui->groupCount = 0;
    EXPECT_EQ(run("SELECT ALL"), 0);
    // The bounds run from the origin (0, 0) to S1 at (30, 40) and are widened by 20 on each side,
    // giving -20, -20, 50, 60.
    EXPECT_EQ(marquee(), (std::vector<int32_t>{-20, -20, 50, 60}));
    EXPECT_EQ(selection(), (std::vector<std::string>{"S1"}));

    // S1 at the origin makes bounds of zero width and height, the case that leaves the marquee as
    // it was.
    placeSources(*gui, {{"S1", 0, 0}});
    setMarquee(*gui, 7, 8, 9, 10);
    run("SELECT ALL");
    EXPECT_EQ(marquee(), (std::vector<int32_t>{7, 8, 9, 10})) << "a zero-size box keeps it";
}

TEST_F(SelectionVerbs, SelectAllSkipsLockedKindsAndHiddenItems) {
    // Locking targets leaves out every target, and hiding S2 leaves out S2; the group is still
    // listed, after the sources.
    gui->stageView.targetsLocked = 1;
    gui->sources[1].shown = 0;
    run("SELECT ALL");
    EXPECT_EQ(selection(), (std::vector<std::string>{"S1", "S3", "G1"}));
    EXPECT_EQ(gui->targets[0].selected, 0);
}

TEST_F(SelectionVerbs, RoomsAndHiddenItemsAreListedWithoutAFlag) {
    gui->sources[2].shown = 0;
    run("SELECT R1 S3");
    EXPECT_EQ(selection(), (std::vector<std::string>{"R1", "S3"}));
    EXPECT_EQ(gui->currentRoom, 0);
    // A hidden item is listed but gets no flag from SELECT, while ADDSELECT below does set one.
    EXPECT_EQ(gui->sources[2].selected, 0);
    // WRAP counts R1 as the point (0, 0) and S3 at (5, 5).
    run("WRAP");
    // The points (0, 0) and (5, 5), widened by 20 on each side, give -20, -20, 25, 25.
    EXPECT_EQ(marquee(), (std::vector<int32_t>{-20, -20, 25, 25}));
}

TEST_F(SelectionVerbs, WrapPutsA40By40BoxAroundOneItem) {
    run("SELECT S1");
    run("WRAP");
    // S1 at (100, 50), widened by 20 on each side, gives 80, 30, 120, 70.
    EXPECT_EQ(marquee(), (std::vector<int32_t>{80, 30, 120, 70}));
}

TEST_F(SelectionVerbs, AddSelectAndUnselect) {
    run("SELECT S1");
    // Adding an item that is already selected fails with result 1.
    EXPECT_EQ(run("ADDSELECT S1"), 1);
    EXPECT_EQ(gui->console.lastError, "NOT ITEMS ADDED");
    EXPECT_EQ(run("ADDSELECT S2 T1"), 0);
    EXPECT_EQ(selection(), (std::vector<std::string>{"S1", "S2", "T1"}));
    // The fixture starts in stored slot 1, so the additions show in slot 1's count.
    EXPECT_EQ(gui->storedSelectionCounts[1], 3) << "mirrored into the current slot";
    // A hidden item gets its flag from ADDSELECT.
    gui->sources[2].shown = 0;
    run("ADDSELECT S3");
    EXPECT_EQ(gui->sources[2].selected, 1);

    // A second S1 is pushed straight into the list, so UNSELECT is shown to remove every copy of a
    // name.
    gui->selectedNames[gui->selectedCount++] = "S1"; // named twice
    EXPECT_EQ(run("UNSELECT S1"), 0);
    EXPECT_EQ(selection(), (std::vector<std::string>{"S2", "T1", "S3"}));
    EXPECT_EQ(gui->sources[0].selected, 0);
    EXPECT_EQ(std::vector<std::string>(gui->storedSelections[1], gui->storedSelections[1] + 3),
              selection());
    run("UNSELECT ALL");
    EXPECT_EQ(gui->selectedCount, 0);
    EXPECT_EQ(gui->targets[0].selected, 0);
}

TEST_F(SelectionVerbs, StoredSlotRangeIsZeroToTen) {
    struct Case {
        const char* line;
        int32_t result;
        int32_t slot;
    };
    // The cases run in order on one fixture. The failing lines leave the starting slot 1, 0 is
    // accepted, and 2.9 is cut to slot 2.
    for (const Case& c : {Case{"STORE_SELECT 11", 1, 1}, Case{"STORE_SELECT -1", 1, 1},
                          Case{"RETRIEVE_SELECT 12", 1, 1}, Case{"STORE_SELECT 0", 0, 0},
                          Case{"STORE_SELECT 2.9", 0, 2}}) {
        EXPECT_EQ(run(c.line), c.result) << c.line;
        if (c.result == 1) {
            EXPECT_EQ(gui->console.lastError, "SELECTION INDEX OUT OF RANGE (1-10)") << c.line;
        }
        EXPECT_EQ(gui->storedSelectionNumber, c.slot) << c.line;
    }
}

TEST_F(SelectionVerbs, StoreEmptiesTheListKeepsFlagsAndRetrieveBringsItBack) {
    run("SELECT S1 T2");
    run("STORE_SELECT 3");
    // STORE_SELECT clears the list but leaves the item flags set.
    EXPECT_EQ(gui->selectedCount, 0);
    EXPECT_EQ(gui->sources[0].selected, 1);
    clearConsoleLog(*gui);
    EXPECT_EQ(run("RETRIEVE_SELECT 3"), 0);
    EXPECT_EQ(selection(), (std::vector<std::string>{"S1", "T2"}));
    EXPECT_EQ(gui->targets[1].selected, 1);
    EXPECT_EQ(gui->touchedKind, 1);
    EXPECT_EQ(gui->touchedIndex, 0);
    const auto lines = consoleLines(*gui);
    // RETRIEVE replays the slot as a SELECT line with two spaces after the verb; S1, listed first,
    // becomes the touched item.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "-> SELECT  S1 T2"), lines.end());
    // An empty slot leaves an empty selection with every flag cleared.
    run("RETRIEVE_SELECT 7");
    EXPECT_EQ(gui->selectedCount, 0);
    EXPECT_EQ(gui->sources[0].selected, 0);
}

TEST_F(SelectionVerbs, SwitchSelectStoresIntoTheCurrentSlotThenLoadsTheOther) {
    // SEL fills slot 4 with S2 and selects it; the SELECT on the next line replaces that list.
    run("SEL X:4 S2 ");
    run("SELECT S1 T1");
    // The current slot is forced to 1, so SWITCH stores S1 T1 into slot 1 before it loads slot 4.
    gui->storedSelectionNumber = 1;
    EXPECT_EQ(run("SWITCH_SELECT 4"), 0);
    EXPECT_EQ(std::vector<std::string>(gui->storedSelections[1], gui->storedSelections[1] + 2),
              (std::vector<std::string>{"S1", "T1"}));
    EXPECT_EQ(selection(), (std::vector<std::string>{"S2"}));
    EXPECT_EQ(gui->storedSelectionNumber, 4);
}

TEST_F(SelectionVerbs, SelFillsASlotAndSelectsIt) {
    clearConsoleLog(*gui);
    EXPECT_EQ(run("SEL X:2 S1 T3 "), 0);
    EXPECT_EQ(gui->storedSelectionCounts[2], 2);
    EXPECT_EQ(gui->storedSelectionNumber, 2);
    EXPECT_EQ(selection(), (std::vector<std::string>{"S1", "T3"}));
    const auto lines = consoleLines(*gui);
    // The second console line is the header that SEL prints before the SELECT it replays.
    EXPECT_EQ(lines[1], "A SELECTION : ");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "-> SELECT  S1 T3"), lines.end());

    EXPECT_EQ(run("SEL S1"), 1);
    EXPECT_EQ(gui->console.lastError, "CREATE SELECTION - NO INDEX SPECIFIED");
    EXPECT_EQ(run("SEL X:11 S1"), 1) << "a slot past the eleven is refused";
}

// Whatever NAME accepts comes back through a saved patch's SEL line: one letter to fifteen.
TEST_F(SelectionVerbs, StoredNamesOfEveryLengthComeBackFromAPatch) {
    const std::string longName(QX_GUI::kMaxNameLength, 'K');
    // T3 is renamed to the single letter G, so the G below is T3 and not the group G1.
    ASSERT_EQ(run("NAME T3 G"), 0);
    ASSERT_EQ(run("NAME S3 " + longName), 0);
    ASSERT_EQ(run("SELECT S1 G " + longName), 0);
    ASSERT_EQ(run("STORE_SELECT 1"), 0);
    const std::vector<std::string> stored = {"S1", "G", longName};
    ASSERT_EQ(std::vector<std::string>(gui->storedSelections[1], gui->storedSelections[1] + 3),
              stored);

    patch_test::ScratchFolder scratch("selections");
    const std::string path = scratch.path + "/SEL.txt";
    ASSERT_EQ(gui->writePatchFile(path, 0), 0);
    // A new instance, so everything checked below comes from the patch file alone.
    auto loaded = std::make_unique<QX_GUI>();
    patch_test::loadPatch(*loaded, path);
    ASSERT_EQ(loaded->storedSelectionCounts[1], 3);
    EXPECT_EQ(
        std::vector<std::string>(loaded->storedSelections[1], loaded->storedSelections[1] + 3),
        stored);
    ASSERT_EQ(loaded->executeCommandString("RETRIEVE_SELECT 1"), 0);
    EXPECT_EQ(loaded->targets[2].selected, 1) << "T3, named G";
    EXPECT_EQ(loaded->sources[2].selected, 1);
}

TEST_F(SelectionVerbs, PrintSelected) {
    EXPECT_EQ(run("PRINT_SELECTED"), 1);
    EXPECT_EQ(gui->console.lastError, "NO ITEMS SELECTED");
    run("SELECT S2 T1");
    clearConsoleLog(*gui);
    EXPECT_EQ(run("PRINT_SELECTED"), 0);
    // The header line is followed by one indented line for each selected name, in selection order.
    EXPECT_EQ(consoleLines(*gui), (std::vector<std::string>{"-> PRINT_SELECTED", "SELECTED NODES -",
                                                            "    S2", "    T1"}));
}

TEST_F(SelectionVerbs, ToggleSelectFlipsEachNamedItemAndSendsTheListsAtOnce) {
    run("SELECT S1");
    gui->sent.clear();
    gui->batch = 0;
    // S1 was selected, so it goes off; S2 is named twice, so it goes on and then off again.
    EXPECT_EQ(run("TOGGLE_SELECT S1 S2 S2"), 0);
    EXPECT_EQ(selection(), std::vector<std::string>{}) << "S1 off; S2 on then off again";
    EXPECT_EQ(gui->batch, 0);
    // The name lists go out on pin 29 at once, S1 no longer in the current selection.
    const std::vector<uint8_t> lists = gui->lastSent(29);
    // The name-list blob keeps this size whatever the selection holds.
    ASSERT_EQ(lists.size(), 16528u);
    EXPECT_EQ(lists[0], 0) << "the current list is empty";
    // Inside a loading macro the batch stays on afterwards.
    gui->batch = 1;
    // The command is called directly with an empty CliObject, with the batch flag already set.
    gui->cmdToggleSelect(CliObject());
    EXPECT_EQ(gui->batch, 1);
}

TEST_F(SelectionVerbs, SyndicationModeWords) {
    struct Case {
        const char* line;
        int32_t mode;
    };
    for (const Case& c :
         {Case{"SYN_MODE NONE", 0}, Case{"SYN_MODE BOTH", 3}, Case{"SYN_MODE SELECT", 2},
          Case{"SYN_MODE XYZ", 2}, Case{"SYN_MODE MARQ", 1}, Case{"SYN_MODE NONE", 0},
          Case{"SYN_MODE MARQUEE", 1}}) {
        // XYZ comes right after SELECT and expects the same mode 2.
        EXPECT_EQ(run(c.line), 0) << c.line;
        EXPECT_EQ(gui->syndicationMode, c.mode) << c.line;
    }
}

TEST_F(SelectionVerbs, TouchPointsAndReloadsTheEditorsAndWritesPin60) {
    gui->targets[1].virtualChannel = 5;
    gui->outputDelays[1].changed = 1;
    gui->outputDelays[1].time = 0.25f;
    // The DELAY editor is pointed at another item first, so the test sees that TOUCH reloads it.
    gui->loadDelayPanel(1, 2); // the editor showed another item
    EXPECT_EQ(run("TOUCH T2"), 0);
    EXPECT_EQ(gui->touchedKind, 2);
    EXPECT_EQ(gui->touchedIndex, 1);
    EXPECT_EQ(gui->currentTarget, 1);
    EXPECT_EQ(gui->pinNode.getValue(), 69);
    EXPECT_EQ(gui->envelopeList.total, 1);
    EXPECT_EQ(gui->envelopeList.targetCount, 1);
    EXPECT_EQ(gui->envelopeList.targets[0], 1);
    EXPECT_EQ(gui->envelopeList.sourceCount, 0);
    // Every editor now shows T2 with T2's settings loaded.
    EXPECT_EQ(gui->delayEditor.delayPanelKind, 2);
    EXPECT_EQ(gui->delayEditor.delayPanelIndex, 1);
    EXPECT_EQ(gui->delayEditor.delayTime, 0.25f);
    EXPECT_EQ(gui->filtersEditor.filterPanelKind, 2);
    EXPECT_EQ(gui->filtersEditor.filterPanelIndex, 1);
    EXPECT_EQ(gui->outputFilters[1].inUse, 0) << "pointing the FILTERS editor sets nothing up";
    EXPECT_EQ(gui->filtersEditor.eqEditBands[4].frequency, 6000.0) << "it shows the defaults";
    EXPECT_EQ(gui->dynamicsEditor.dynamicsPanelKind, 2);
    EXPECT_EQ(gui->dynamicsEditor.dynamicsPanelIndex, 1);
    EXPECT_EQ(gui->virtualEditor.virtualEditMode, 2);
    // The VIRTUAL editor's index is T2's virtualChannel of 5, not T2's index 1.
    EXPECT_EQ(gui->virtualEditor.virtualEditIndex, 5)
        << "the VIRTUAL editor shows T2's channel mix";

    EXPECT_EQ(run("TOUCH G1"), 0);
    EXPECT_EQ(gui->touchedKind, 3);
    // The envelope targets still hold T2 from the earlier TOUCH.
    EXPECT_EQ(gui->envelopeList.targets[0], 1) << "a group leaves the envelopes";

    EXPECT_EQ(run("TOUCH"), 1);
    EXPECT_EQ(gui->console.lastError, "TOUCH - NO ITEM SPECIFIED");
    // A room is found by name but is not an item TOUCH acts on.
    EXPECT_EQ(run("TOUCH R1"), 1);
    EXPECT_EQ(gui->console.lastError, "TOUCH - NO RELEVANT NODE FOUND");
}

} // namespace

namespace {

// The name-lists pin sends every name a stored slot holds: an emptied slot holds none.
TEST_F(SelectionVerbs, EmptiedStoredSlotsSendNoFormerNames) {
    // Sends the pin again, then reads the slot's text at an offset of 1032 bytes per slot,
    // stopping at a zero byte or after 1024 characters.
    const auto slotText = [this](int slot) {
        gui->sendTextCommandPin();
        const MpBlob& blob = gui->pinNameLists.getValue();
        const char* at = reinterpret_cast<const char*>(blob.getData()) + 1032 * slot;
        return std::string(at, ::strnlen(at, 1024));
    };
    const struct {
        const char* what;
        std::vector<const char*> emptying;
    } cases[] = {
        {"stored again with nothing selected", {"STORE_SELECT 2"}},
        {"given again with fewer names", {"SEL X:2 T1"}},
        {"reset", {"RESET_SELECT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run("SELECT S1 S2 T3");
        run("STORE_SELECT 2");
        // Stored names are each followed by one space.
        ASSERT_EQ(slotText(2), "S1 S2 T3 ");
        for (const char* line : c.emptying) run(line);
        const std::string left = slotText(2);
        // The only text allowed afterwards is T1, the one name that the SEL case puts back; none
        // of S1, S2 or T3 may remain.
        EXPECT_TRUE(left.empty() || left == "T1 ") << left;
    }
}

} // namespace
