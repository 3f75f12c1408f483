// Real pointer input on a room whose right edge lies 5 units from a source: the click that
// closes the source's info box, or the main menu a right click on the edge opened, leaves the
// room as it was, and a drag from the edge still resizes it. What the room is, is read from
// the saved patch.
#include <string>
#include <vector>

#include "gui_window.h"
#include "real_keys.h"
#include "unit/patch_round_trip_support.h"

namespace {

using real_keys::xdotool;

class RoomEdgePressWindow : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "no xdotool";
        for (const char* line :
             {"HARD_RESET", "SET NUM_SOURCE 1", "SET NUM_TARGET 1", "SET NUM_ROOM 1",
              "POS R1 X:-500 Y:-350 W:490 H:700", "POS T1 X:-400 Y:-300", "POS S1 X:-15 Y:0"})
            run(line);
        gui->view.viewZoom = 1.0f; // stage (x, y) is pixel (688 + x, 400 + y)
        gui->view.viewPanX = gui->view.viewPanY = 0.0f;
        render(); // the graphics start-up, after which presses reach the stage
        xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
    }
    bool clickAt(int x, int y, const char* button) {
        std::vector<std::string> words = real_keys::moveTo(xWindow, x, y);
        words.insert(words.end(), {"click", button, "sleep", "0.3"}); // no double click after
        return xdotool(words);
    }
    bool dragFrom(int x, int y, int dx) {
        std::vector<std::string> words = real_keys::moveTo(xWindow, x, y);
        words.insert(words.end(), {"mousedown", "1", "sleep", "0.05"});
        for (int step = 1; step <= 4; ++step) {
            const std::vector<std::string> to = real_keys::moveTo(xWindow, x + dx * step / 4, y);
            words.insert(words.end(), to.begin(), to.end());
        }
        words.insert(words.end(), {"mouseup", "1"});
        return xdotool(words);
    }
    std::string savedRoom() {
        return patch_test::savedPositionLine(*gui, scratch.path + "/SAVED.txt", "R1");
    }

    patch_test::ScratchFolder scratch{"room_edge_press_window"};
    std::string xWindow;
};

TEST_F(RoomEdgePressWindow, AClickAfterARightClickLeavesTheRoomAndAnEdgeDragResizesIt) {
    if (!opened()) return;
    const std::string kept = "POS R1 X:-500.00 y:-350.00 w:490.00 h:700.00";

    // A right click opens what it opens; the click well inside R1 closes it.
    const struct {
        const char* what;
        int x, y;
        bool (*open)(const QX_GUI&);
    } rightClicks[] = {
        {"on S1: its info box", 673, 400,
         [](const QX_GUI& g) { return g.stage.sourceInfoBoxOpen == 1; }},
        {"on R1's right edge: the main menu", 678, 200,
         [](const QX_GUI& g) { return g.chrome.popupLayerOpen == 1; }},
    };
    for (const auto& row : rightClicks) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(clickAt(row.x, row.y, "3"));
        ASSERT_TRUE(real_keys::pumpUntil([&] { return row.open(*gui); }));
        ASSERT_TRUE(clickAt(388, 600, "1"));
        ASSERT_TRUE(real_keys::pumpUntil([&] { return !row.open(*gui); }));
        EXPECT_EQ(savedRoom(), kept);
    }

    ASSERT_TRUE(dragFrom(678, 200, 60));
    EXPECT_TRUE(real_keys::pumpUntil([this] { return gui->rooms[0].width == 550.0f; }))
        << "a drag of 60 units from the right edge";
    EXPECT_EQ(savedRoom(), "POS R1 X:-500.00 y:-350.00 w:550.00 h:700.00");
}

} // namespace
