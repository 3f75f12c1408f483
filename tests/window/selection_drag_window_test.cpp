// A drag of one of two selected sources, with real pointer input through xdotool: the other
// source moves by the same travel and stays in its own room, not the pressed one's.
#include <string>
#include <vector>

#include "gui_window.h"
#include "real_keys.h"

namespace {

using real_keys::xdotool;

// R1 and R2 apart at zoom 1: S1 inside R1, S2 inside R2, both selected.
class SelectionDragWindow : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "no xdotool";
        render(); // the graphics start-up, after which presses reach the stage
        run("TOGGLE GRID_VISIBILITY");
        gui->groupCount = 0;
        gui->setTargetCount(0);
        gui->setSourceCount(2);
        gui->roomCount = 2;
        placeRoom(0, "R1", -300.0f);
        placeRoom(1, "R2", 100.0f);
        placeSource(0, "S1", -250.0f);
        placeSource(1, "S2", 150.0f);
        gui->view.viewZoom = 1.0f;
        gui->view.viewPanX = gui->view.viewPanY = 0.0f;
        gui->updateRoomMembership();
        run("SELECT S1 S2");
        real_keys::pump(100);
        xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
    }
    void placeRoom(int r, const char* name, float x) {
        gui->rooms[r].name = name;
        gui->rooms[r].x = x;
        gui->rooms[r].y = -100.0f;
        gui->rooms[r].setSize(100.0f, 100.0f);
    }
    void placeSource(int s, const char* name, float x) {
        gui->sources[s].name = name;
        gui->sources[s].setPosition(x, -50.0f);
    }
    std::vector<std::string> moveTo(int x, int y) const { return real_keys::moveTo(xWindow, x, y); }

    std::string xWindow;
};

TEST_F(SelectionDragWindow, TenPixelsOfS1MoveS2TenUnitsInsideR2) {
    if (!opened()) return;
    const ScreenPoint p = gui->stageToScreen(gui->sources[0].x, gui->sources[0].y);
    std::vector<std::string> words = moveTo(p.x, p.y);
    words.insert(words.end(), {"mousedown", "1", "sleep", "0.05"});
    for (const std::vector<std::string>& step : {moveTo(p.x + 5, p.y), moveTo(p.x + 10, p.y)})
        words.insert(words.end(), step.begin(), step.end());
    words.insert(words.end(), {"mouseup", "1"});
    ASSERT_TRUE(xdotool(words));

    EXPECT_FLOAT_EQ(gui->sources[0].x, -240.0f);
    EXPECT_FLOAT_EQ(gui->sources[1].x, 160.0f);
    EXPECT_FLOAT_EQ(gui->sources[1].y, -50.0f);
    EXPECT_EQ(gui->sources[0].room, 0);
    EXPECT_EQ(gui->sources[1].room, 1);
}

} // namespace
