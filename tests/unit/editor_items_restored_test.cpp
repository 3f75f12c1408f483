// The editors come back on the items they showed: a click on a source points DELAY, FILTERS,
// DYNAMICS and VIRTUAL at it, the panel layout that a host keeps carries the new items, and an
// instance given back the kept state pins shows the same items.
#include <gtest/gtest.h>

#include <string>

#include "dsp_link/state_pins.h"
#include "editor_items_text.h"
#include "editor_panel_fixture.h"
#include "state_pins_round_trip.h"

namespace {

// Each editor's item as (kind, index), as text.
std::string editorItems(const QX_GUI& gui) {
    return copyEditorItems(gui) + " VIRTUAL " +
           editorPairText(gui.virtualEditor.virtualEditMode, gui.virtualEditor.virtualEditIndex);
}

struct EditorItemsRestored : ::testing::Test, EditorFixture {
    EditorItemsRestored() {
        gui->setSourceCount(3);
        for (int s = 0; s < 3; ++s) source(s, -200.0f + 100.0f * s, -100.0f);
        run("NAME S1 GTR");
        run("NAME S3 VOX");
        useMouseDispatch();
        place(kPanelDelay, 900.0f, 100.0f);
        place(kPanelFilters, 900.0f, 200.0f);
        place(kPanelDynamics, 900.0f, 480.0f);
        place(kPanelVirtual, 500.0f, 450.0f);
        run("TOUCH GTR");
        patch_test::sendEverything(*gui); // the host keeps every state pin from here on
    }
    // A plain click on source s through the window procedure, as the window delivers it.
    void clickSource(int s) {
        const ScreenPoint p = stageToPixel(gui->sources[s].x, gui->sources[s].y);
        const LPARAM at = MAKELPARAM(p.x, p.y);
        gui->windowProc(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, at);
        gui->windowProc(nullptr, WM_LBUTTONUP, 0, at);
    }
    // A new instance given back the latest value of every state pin, as a host reopening it.
    std::unique_ptr<RecordingGui> restored() const {
        auto next = std::make_unique<RecordingGui>();
        next->initPanelWindows();
        for (const ::StatePin& pin : kStatePinsInRestoreOrder)
            next->deliver(pin.pinId, pins->lastSent(pin.pinId));
        return next;
    }
};

TEST_F(EditorItemsRestored, AClickOnASourceIsKeptAndComesBack) {
    ASSERT_EQ(editorItems(*gui), "DELAY 1:0 FILTERS 1:0 DYNAMICS 1:0 VIRTUAL 1:0");
    clickSource(2);
    const std::string onVox = "DELAY 1:2 FILTERS 1:2 DYNAMICS 1:2 VIRTUAL 1:2";
    ASSERT_EQ(editorItems(*gui), onVox);
    const std::vector<uint8_t> layout = pins->lastSent(21);
    ASSERT_EQ(layout.size(), 236u);
    // VIRTUAL, DELAY, FILTERS, DYNAMICS: each a kind (or mode) and an index.
    for (int at = 204; at < 236; at += 8) {
        EXPECT_EQ(wireInt(layout, at), 1) << "panel layout byte " << at;
        EXPECT_EQ(wireInt(layout, at + 4), 2) << "panel layout byte " << at + 4;
    }
    const auto next = restored();
    EXPECT_EQ(editorItems(*next), onVox);
    for (int32_t panel : {kPanelDelay, kPanelFilters, kPanelDynamics, kPanelVirtual})
        EXPECT_EQ(next->panelFrame.panels[panel].shown, 1) << panel;
    EXPECT_EQ(next->panelFrame.panels[kPanelFilters].subtitle, "SOURCE - VOX");
}

} // namespace
