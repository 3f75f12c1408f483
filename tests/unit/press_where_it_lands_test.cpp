// A left press on the STAGE acts where it lands. A room edge or a stage button the pointer was
// over before (a right click's hold, a page visited between) starts nothing elsewhere, while a
// press on an edge still resizes the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_fixture.h"
#include "view/input/interaction_modes.h"

namespace {

using Lines = std::vector<std::string>;

struct Box {
    float x, y, width, height;
};

// One source 5 units inside the right edge of a tall room, at zoom 1: stage (x, y) is pixel
// (688 + x, 400 + y).
struct RoomEdgeStage : ScreenFixture {
    RoomEdgeStage() {
        gui->graphicsReady = 1;
        runAll({"HARD_RESET", "SET NUM_SOURCE 1", "SET NUM_TARGET 1", "SET NUM_ROOM 1",
                "POS R1 X:-500 Y:-350 W:490 H:700", "POS T1 X:-400 Y:-300", "POS S1 X:-15 Y:0"});
        gui->view.viewZoom = 1.0f;
        gui->view.viewPanX = gui->view.viewPanY = 0.0f;
        takeLines();
    }
    Box room() const {
        const RoomRecord& r = gui->rooms[0];
        return {r.x, r.y, r.width, r.height};
    }
    // A right click, with the pointer brought there first as a hand brings it.
    void rightClickAt(int32_t x, int32_t y) {
        move(x, y);
        click(x, y, Button::Right);
    }
    void leftClickAt(int32_t x, int32_t y) {
        advanceClock(1000); // no double click
        move(x, y);
        click(x, y);
    }
    void dragFrom(int32_t x, int32_t y, int32_t dx) {
        advanceClock(1000);
        move(x, y);
        drag(x, y, x + dx, y);
    }
};

bool sameBox(const Box& a, const Box& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(PressWhereItLands, OnlyAPressOnARoomEdgeResizesTheRoom) {
    const Box kept{-500.0f, -350.0f, 490.0f, 700.0f};
    const struct {
        const char* what;
        void (*gesture)(RoomEdgeStage&);
        Box room;
    } rows[] = {
        {"a right click on the source by the edge, then a click well inside",
         [](RoomEdgeStage& f) {
             f.rightClickAt(673, 400);
             EXPECT_EQ(f.gui->stage.sourceInfoBoxOpen, 1);
             f.leftClickAt(388, 600);
             EXPECT_EQ(f.gui->stage.sourceInfoBoxOpen, 0) << "the click closes the box";
         },
         kept},
        {"a right click on the edge opens the menu, then a click well inside",
         [](RoomEdgeStage& f) {
             f.rightClickAt(678, 200);
             EXPECT_EQ(f.gui->chrome.popupLayerOpen, 1);
             f.leftClickAt(388, 600);
         },
         kept},
        {"a right click by the edge, then a drag from well inside",
         [](RoomEdgeStage& f) {
             f.rightClickAt(673, 400);
             f.leftClickAt(388, 600);
             f.dragFrom(388, 500, 60);
         },
         kept},
        {"a drag from the right edge",
         [](RoomEdgeStage& f) { f.dragFrom(678, 200, 60); },
         {-500.0f, -350.0f, 550.0f, 700.0f}},
        {"a right click by the right edge, then a drag from the left edge",
         [](RoomEdgeStage& f) {
             f.rightClickAt(673, 400);
             f.dragFrom(188, 200, -60);
         },
         {-560.0f, -350.0f, 550.0f, 700.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RoomEdgeStage f;
        row.gesture(f);
        const Box got = f.room();
        EXPECT_TRUE(sameBox(got, row.room))
            << got.x << " " << got.y << " " << got.width << " " << got.height;
        EXPECT_EQ(f.gui->stage.roomResizing, 0);
        EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeIdle);
    }
}

// Rooms hidden or locked after the pointer left an edge: a press elsewhere resizes nothing, and
// neither does a press on another room's edge while a lock other than 0 (as a pin may set)
// holds the handles back.
TEST(PressWhereItLands, AnEdgeLeftBeforeTheRoomsWereHiddenOrLockedStartsNoResize) {
    const struct {
        const char* what;
        void (*change)(RoomEdgeStage&);
        int32_t pressX, pressY;
    } rows[] = {
        {"hidden", [](RoomEdgeStage& f) { f.run("TOGGLE ROOM_VISIBILITY"); }, 388, 600},
        {"locked", [](RoomEdgeStage& f) { f.run("TOGGLE ROOM_LOCKS"); }, 388, 600},
        {"a lock of 2, then a press on the left edge",
         [](RoomEdgeStage& f) { f.gui->stageView.roomsLocked = 2; }, 188, 200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RoomEdgeStage f;
        f.move(678, 200);
        row.change(f);
        f.leftClickAt(row.pressX, row.pressY);
        EXPECT_TRUE(sameBox(f.room(), {-500.0f, -350.0f, 490.0f, 700.0f}));
        EXPECT_EQ(f.gui->stage.roomResizing, 0);
    }
}

// A stage button the pointer was on before a page was visited runs nothing at a press elsewhere
// that no move came before (the pointer moved while the page was another, or in from another
// window); a press on it still runs its line, in either layer.
TEST(PressWhereItLands, AStageButtonRunsOnlyWhenThePressLandsOnIt) {
    for (const char* layer : {"DRAW_WITH_STAGE", "DRAW_ON_TOP"}) {
        SCOPED_TRACE(layer);
        RoomEdgeStage f;
        f.runAll({layer, "BUTTON X:100 Y:100 W:60 H:20 \"TOGGLE_MUTE S1\""});
        const bool withStage = f.gui->annotations.annotationButtonLayer == 0;
        const ScreenPoint on = withStage ? f.stageToPixel(130.0f, 110.0f) : ScreenPoint{130, 110};
        f.move(on.x, on.y);
        f.runAll({"PAGE INPUTS", "PAGE STAGE"});
        f.takeLines();
        f.advanceClock(1000);
        f.click(388, 600);
        for (const std::string& line : f.takeLines()) EXPECT_NE(line, "TOGGLE_MUTE S1");
        f.leftClickAt(on.x, on.y);
        EXPECT_EQ(f.takeLines(), Lines{"TOGGLE_MUTE S1"});
    }
}

} // namespace
