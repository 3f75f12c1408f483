// A drag of one selected item moves every listed item by the pointer's travel, each kept in the
// room it lies in at the press (free with SHIFT), through the mouse and the key state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_fixture.h"
#include "view/input/interaction_modes.h"

namespace {

using Lines = std::vector<std::string>;

// Two rooms apart at zoom 2: R1 holds S1, R2 holds S2 and T1; the pointer's 10 pixels are 5
// stage units.
struct TwoRoomStage : ScreenFixture {
    static constexpr float kZoom = 2.0f;
    static constexpr int32_t kTravel = 10;

    TwoRoomStage() {
        gui->graphicsReady = 1;
        gui->view.viewZoom = kZoom;
        room(0, -300.0f, -100.0f, 100.0f, 100.0f);
        room(1, 100.0f, -100.0f, 100.0f, 100.0f);
        gui->rooms[0].name = "R1";
        gui->rooms[1].name = "R2";
        gui->setSourceCount(0);
        gui->setTargetCount(0);
        source(0, -250.0f, -50.0f);
        source(1, 150.0f, -50.0f);
        target(0, 150.0f, -20.0f);
        gui->sources[0].name = "S1";
        gui->sources[1].name = "S2";
        gui->targets[0].name = "T1";
        commit();
        lines.clear();
    }
    // Presses S1 and drags it `kTravel` pixels right with `keys` held; the lines of the drag.
    Lines dragFirstSource(const std::vector<int>& keys) {
        advanceClock(1000); // no double click
        for (int k : keys) qxplatform::setKeyDown(k, true);
        lines.clear();
        const ScreenPoint p = stageToPixel(gui->sources[0].x, gui->sources[0].y);
        drag(p.x, p.y, p.x + kTravel, p.y);
        letGoAll();
        return takeLines();
    }
};

TEST(SelectionDrag, EveryListedItemMovesByTheDragWithinItsOwnRoom) {
    constexpr float kStep = TwoRoomStage::kTravel / TwoRoomStage::kZoom;
    struct Case {
        const char* what;
        std::vector<int> keys;
        float s2x;      // S2 before the drag
        float s2xAfter; // S2 after it
        int32_t s2Room; // S2's room after it
    } cases[] = {
        {"inside R2", {}, 150.0f, 150.0f + kStep, 1},
        {"stops on R2's edge", {}, 198.0f, 200.0f, 1},
        {"SHIFT frees it from R2", {VK_SHIFT}, 198.0f, 198.0f + kStep, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoRoomStage f;
        f.gui->sources[1].x = c.s2x;
        f.commit();
        f.run("SELECT S1 S2 T1");
        const float s1x = f.gui->sources[0].x;
        const float t1x = f.gui->targets[0].x;
        const Lines got = f.dragFirstSource(c.keys);
        TwoRoomStage alone; // the same drag of S1 with nothing selected
        EXPECT_EQ(got, alone.dragFirstSource(c.keys));
        EXPECT_FLOAT_EQ(f.gui->sources[0].x, s1x + kStep);
        EXPECT_EQ(f.gui->sources[0].room, 0);
        EXPECT_FLOAT_EQ(f.gui->sources[1].x, c.s2xAfter);
        EXPECT_FLOAT_EQ(f.gui->sources[1].y, -50.0f);
        EXPECT_EQ(f.gui->sources[1].room, c.s2Room);
        EXPECT_FLOAT_EQ(f.gui->targets[0].x, t1x + kStep);
        EXPECT_FLOAT_EQ(f.gui->targets[0].y, -20.0f);
        EXPECT_EQ(f.gui->targets[0].room, 1);
    }
}

} // namespace
