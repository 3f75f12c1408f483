// The stage's reach: positions and room edges that a line, a drag or a pin takes past +/- 2^24
// are held there, a line and a pin say so on the console, and a drag on a stage at the int32
// range's ends moves only what it drags, drawn where its presses land.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dsp_link_recording_gui.h"
#include "model/stage_reach.h"
#include "render/note_width.h"
#include "screen_fixture.h"
#include "stage_reach_probes.h"
#include "view/input/interaction_modes.h"

namespace {

using command_test::clearConsoleLog;
using command_test::consoleLines;
using command_test::setMarquee;

constexpr float kReach = 16777216.0f;
const std::string kHeldTail = " HELD WITHIN THE STAGE : -16777216 TO 16777216";

TEST(StageReach, AnEdgeInsideStaysAndAnEdgePastItIsHeldThereAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float start, size, heldStart, heldSize;
    } spans[] = {
        {-400.0f, 800.0f, -400.0f, 800.0f},
        {10.25f, 300.5f, 10.25f, 300.5f},
        {0.0f, -5.0f, 0.0f, -5.0f}, // a room out of use
        {kReach, 0.0f, kReach, 0.0f},
        {-kReach, 2.0f * kReach, -kReach, 2.0f * kReach},
        {-2147483648.0f, 4294967296.0f, -kReach, 2.0f * kReach},
        {-100.0f, 3.0e9f, -100.0f, kReach + 100.0f},
        {-3.0e9f, 3000000256.0f, -kReach, kReach + 256.0f}, // the far edge inside stays
        {3.0e9f, -3000000256.0f, kReach, -kReach - 256.0f},
        {-inf, inf, -kReach, 0.0f}, // the sum is no number: the far edge at the start
        {nan, 10.0f, 0.0f, 0.0f},
        {5.0f, nan, 5.0f, 0.0f},
    };
    for (const auto& row : spans) {
        float start = row.start, size = row.size;
        const bool moved = holdSpanWithinReach(start, size);
        EXPECT_EQ(start, row.heldStart) << row.start << " " << row.size;
        EXPECT_EQ(size, row.heldSize) << row.start << " " << row.size;
        EXPECT_EQ(moved, !(start == row.start && size == row.size)) << row.start;
    }
    float x = nan, y = -1.0e30f;
    EXPECT_TRUE(holdPointWithinReach(x, y));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, -kReach);
    x = 12.5f, y = -kReach;
    EXPECT_FALSE(holdPointWithinReach(x, y));
    EXPECT_EQ(x, 12.5f);
}

struct Placed {
    float x, y, width, height;
};

// A line that takes an item past the reach leaves it there and says so once; a line within it
// leaves its numbers exact and says nothing.
TEST(StageReach, ALineTakingAnItemPastTheReachHoldsItAndSaysSo) {
    const struct {
        const char* line;
        const char* item; // empty: nothing held
        Placed placed;
    } rows[] = {
        {"POS R1 X:-2147483648 Y:-2147483648 W:4294967296 H:4294967296",
         "R1",
         {-kReach, -kReach, 2 * kReach, 2 * kReach}},
        {"POS R1 X:-100 Y:-100 W:3000000000 H:3000000000",
         "R1",
         {-100, -100, kReach + 100, kReach + 100}},
        {"POS R1 X:-3000000000 Y:-100 W:3000000200 H:300",
         "R1",
         {-kReach, -100, kReach + 256, 300}},
        {"POS R1 X:-400.5 Y:-300 W:800.25 H:600", "", {-400.5f, -300, 800.25f, 600}},
        {"POS R1 X:-16777216 Y:0 W:33554432 H:10", "", {-kReach, 0, 2 * kReach, 10}},
        {"POS G1 X:2147484672", "G1", {kReach, 0, 0, 0}},
        {"POS S1 X:100000000000000000000000000000000000000 Y:-7.25", "S1", {kReach, -7.25f, 0, 0}},
        {"MOVE T1 X:-99999999999 Y:3", "T1", {-kReach, 3, 0, 0}},
        {"POS T1 X:16777216 Y:-16777216", "", {kReach, -kReach, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        StageFixture f;
        for (const char* line : {"HARD_RESET", "SET NUM_SOURCE 1", "SET NUM_TARGET 1",
                                 "SET NUM_GROUP 1", "SET NUM_ROOM 1"})
            f.run(line);
        clearConsoleLog(*f.gui);
        ASSERT_EQ(f.run(row.line), 0);
        const std::string item = row.item;
        const std::string words = row.line;
        Placed placed{};
        if (words.find(" R1 ") != std::string::npos) {
            const RoomRecord& r = f.gui->rooms[0];
            placed = {r.x, r.y, r.width, r.height};
        } else if (words.find(" G1 ") != std::string::npos) {
            placed = {f.gui->groups[0].x, f.gui->groups[0].y, 0, 0};
        } else if (words.find(" S1 ") != std::string::npos) {
            placed = {f.gui->sources[0].x, f.gui->sources[0].y, 0, 0};
        } else {
            placed = {f.gui->targets[0].x, f.gui->targets[0].y, 0, 0};
        }
        EXPECT_EQ(placed.x, row.placed.x);
        EXPECT_EQ(placed.y, row.placed.y);
        EXPECT_EQ(placed.width, row.placed.width);
        EXPECT_EQ(placed.height, row.placed.height);
        int told = 0;
        for (const std::string& line : consoleLines(*f.gui))
            told += line.find(" HELD WITHIN THE STAGE") != std::string::npos;
        EXPECT_EQ(told, item.empty() ? 0 : 1);
        if (!item.empty()) {
            EXPECT_TRUE(f.consoleHas(item + kHeldTail));
        }
    }
}

// Notes and the stage's buttons are hovered through integer edges: those past the reach are held
// there, so moves over the stage in either button layer stay defined.
TEST(StageReach, NotesAndStageButtonsPastTheReachAreHeldAndHoveredSafely) {
    ScreenFixture f;
    f.gui->graphicsReady = 1;
    for (const char* line : {"NOTE X:99999999999 Y:0 S:3 RED:1 GREEN:1 BLUE:1 L:1 \"FAR\"",
                             "NOTE X:0 Y:0 S:99999999999 RED:1 GREEN:1 BLUE:1 L:1 \"HUGE\"",
                             "NOTE X:10 Y:10 S:3 RED:1 GREEN:1 BLUE:1 L:1 \"NEAR\"",
                             "BUTTON X:-99999999999 Y:20 W:199999999999 H:12 \"PAGE MATRIX\""})
        ASSERT_EQ(f.run(line), 0) << line;
    for (const char* item : {"NOTE 1", "NOTE 2", "BUTTON 1"})
        EXPECT_TRUE(f.consoleHas(item + kHeldTail)) << item;
    EXPECT_FALSE(f.consoleHas("NOTE 3" + kHeldTail));
    // A note larger than the stage spans it.
    const NoteRecord& huge = f.gui->notes[1];
    EXPECT_EQ(huge.x, -kReach);
    EXPECT_EQ(huge.width, 2.0f * kReach);
    // The far note is carried whole; the button, wider than the reach, is held.
    const NoteRecord& far = f.gui->notes[0];
    EXPECT_LE(far.x + far.width, kReach);
    EXPECT_GT(far.x + far.width, kReach - 1.0f); // a float's step there
    EXPECT_EQ(far.width, noteWidth(f.gui->font, far.text, far.size));
    const AnnotationButton& button = f.gui->annotations.stageAnnotations.buttons[0];
    EXPECT_EQ(button.x, -kReach);
    EXPECT_EQ(button.x + button.width, kReach);
    f.gui->stageView.annotationVisibility = 1;
    f.gui->stageView.annotationLocks = 0;
    for (const int32_t layer : {0, 1}) {
        f.gui->annotations.annotationButtonLayer = layer;
        f.move(600, 300);
        f.move(700, 420);
    }
}

// A resize that ends with the pointer over a note is held like any other move.
TEST(StageReach, AResizeEndingOverANoteIsHeld) {
    ScreenFixture f;
    f.gui->graphicsReady = 1;
    for (const char* line : {"SET NUM_ROOM 1", "POS R1 X:16777000 Y:0 W:100 H:100",
                             "NOTE X:16777216 Y:50 S:10 RED:1 GREEN:1 BLUE:1 L:1 \"WIDE\""})
        ASSERT_EQ(f.run(line), 0) << line;
    f.gui->stageView.annotationVisibility = 1;
    f.gui->stageView.annotationLocks = 0;
    f.gui->view.viewPanX = -kReach;
    f.gui->stage.roomResizing = 1;
    f.gui->stage.stageHoverIndex = 0;
    f.gui->stage.hoveredRoomHandle = 4; // the right edge
    const ScreenPoint past = f.stageToPixel(kReach + 2.0f, 50.0f);
    f.move(past.x, past.y);
    ASSERT_EQ(f.gui->stage.annotationHovered, 1);
    EXPECT_EQ(f.gui->rooms[0].x + f.gui->rooms[0].width, kReach);
}

// A restored stage whose rooms, items and notes lie past the reach comes in held, and says which.
TEST(StageReach, StagePinsPastTheReachAreHeldAndSaySo) {
    auto first = makeGui();
    first->roomCount = 1;
    first->rooms[0].name = "R1";
    first->rooms[0].x = -3.0e9f;
    first->rooms[0].setSize(3000000256.0f, 1.0e10f);
    first->sourceCount = 2;
    first->sources[0].name = "S1";
    first->sources[1].name = "S2";
    first->sources[1].setPosition(4.0e9f, 12.0f);
    first->groupCount = 1;
    first->groups[0].name = "G1";
    first->groups[0].x = -1.0e20f;
    first->noteCount = 1;
    first->notes[0].x = 5.0e9f;
    first->notes[0].width = 10.0f;
    first->sendRoomsBlob();
    first->sendSourcesBlob();
    first->sendGroupsBlob();
    first->sendNotesBlob();

    auto second = makeGui();
    second->roomCount = 1;
    clearConsoleLog(*second);
    for (int32_t pin : {7, 9, 10, 28}) second->deliver(pin, first->lastSent(pin));
    const RoomRecord& room = second->rooms[0];
    EXPECT_EQ(room.x, -kReach);
    EXPECT_EQ(room.width, kReach + 256.0f);
    EXPECT_EQ(room.y, 0.0f);
    EXPECT_EQ(room.height, kReach);
    EXPECT_EQ(second->sources[1].x, kReach);
    EXPECT_EQ(second->sources[1].y, 12.0f);
    EXPECT_EQ(second->groups[0].x, -kReach);
    EXPECT_EQ(second->notes[0].x, kReach - 10.0f); // carried whole
    EXPECT_EQ(second->notes[0].width, 10.0f);
    const std::vector<std::string> lines = consoleLines(*second);
    for (const char* item : {"R1", "S2", "G1", "NOTE 1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), item + kHeldTail), lines.end()) << item;
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "S1" + kHeldTail), lines.end());
    // The held rooms go back to the host, so a restore brings them back held.
    const std::vector<uint8_t> sentRooms = second->lastSent(7);
    ASSERT_GE(sentRooms.size(), 12u);
    float sentX = 0.0f;
    std::memcpy(&sentX, sentRooms.data() + 8, 4);
    EXPECT_EQ(sentX, -kReach);
}

// ---- Drags on the probes --------------------------------------------------------------------

struct ProbeStage : ScreenFixture {
    explicit ProbeStage(const std::string& probe, const std::string& roomLine = "") {
        gui->graphicsReady = 1;
        const std::vector<std::string> failed =
            patch_test::runLines(*gui, stage_reach::probeLines(probe, roomLine));
        EXPECT_TRUE(failed.empty()) << failed.front();
        gui->view.viewZoom = 1.0f;
        gui->view.viewPanX = gui->view.viewPanY = 0.0f;
    }
    // A press at stage (x, y), moves along the way to (x + dx, y + dy) in pixels, a release.
    void dragFrom(float x, float y, int32_t dx, int32_t dy) {
        const ScreenPoint at = stageToPixel(x, y);
        move(at.x, at.y);
        drag(at.x, at.y, at.x + dx, at.y + dy);
    }
    std::array<float, 2> sourceAt(int s) const { return {gui->sources[s].x, gui->sources[s].y}; }
    RoomRecord& room(int r) { return gui->rooms[r]; }
};

// G1 pressed at the stage's origin and dragged by (62, 40) carries S3 and S4 along as it does in
// a small room, and leaves S1 and S2 where they were.
TEST(StageReachDrags, AGroupInARoomSpanningTheRangeMovesItsMembersAsInASmallRoom) {
    for (const std::string& roomLine :
         {stage_reach::kSpanningRoomLine, stage_reach::kSmallRoomLine}) {
        SCOPED_TRACE(roomLine);
        ProbeStage f(stage_reach::kGroupInASpanningRoom, roomLine);
        f.dragFrom(0.0f, 0.0f, 62, 40);
        EXPECT_EQ(f.sourceAt(2), (std::array<float, 2>{2.0f, 100.0f}));
        EXPECT_EQ(f.sourceAt(3), (std::array<float, 2>{122.0f, 100.0f}));
        EXPECT_EQ(f.sourceAt(0), (std::array<float, 2>{50.0f, 50.0f}));
        EXPECT_EQ(f.sourceAt(1), (std::array<float, 2>{-150.0f, -150.0f}));
    }
}

// R3's right edge dragged leaves its left edge, held at the reach, where it was; R2's left edge
// dragged leaves its bottom edge at the reach.
TEST(StageReachDrags, ARoomEdgeDraggedLeavesTheFarEdgesWhereTheyWere) {
    ProbeStage f(stage_reach::kRoomsPastTheRange);
    const float r3Left = f.room(2).x;
    ASSERT_EQ(r3Left, -kReach);
    f.dragFrom(256.0f, 50.0f, 44, 0);
    EXPECT_EQ(f.room(2).x, r3Left);
    EXPECT_EQ(f.room(2).x + f.room(2).width, 300.0f);
    EXPECT_EQ(f.room(2).y, -100.0f);
    EXPECT_EQ(f.room(2).height, 300.0f);

    const float r2Bottom = f.room(1).y + f.room(1).height;
    ASSERT_EQ(r2Bottom, kReach);
    f.dragFrom(-100.0f, 300.0f, 50, 0);
    EXPECT_EQ(f.room(1).x, -50.0f);
    EXPECT_EQ(f.room(1).y + f.room(1).height, r2Bottom);
    EXPECT_EQ(f.room(1).x + f.room(1).width, kReach);
    EXPECT_EQ(f.sourceAt(0), (std::array<float, 2>{50.0f, 50.0f}));
    EXPECT_EQ(f.gui->targets[0].x, 100.0f);
}

// A group placed past the range is held at the reach; its scale and rotate drags, alone and
// over the whole marquee, turn its members about it and leave it there.
TEST(StageReachDrags, GroupScaleAndRotateDragsAboutAGroupPastTheRange) {
    for (const int32_t mode :
         {kModeGroupScale, kModeGroupRotate, kModeMarqueeScale, kModeMarqueeRotate}) {
        SCOPED_TRACE(mode);
        ProbeStage f(stage_reach::kGroupInASpanningRoom);
        f.runAll({"POS G1 X:2147484672 Y:-2147484672", "POS S3 X:16777116 Y:-16777216"});
        setMarquee(*f.gui, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                   std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
        f.pressed(mode, 688, 400);
        f.gui->stage.pickedGroup = 0;
        f.move(700, 390);
        f.move(710, 380);
        EXPECT_EQ(f.gui->groups[0].x, kReach);
        EXPECT_EQ(f.gui->groups[0].y, -kReach);
        for (int s : {2, 3}) {
            EXPECT_LE(std::fabs(f.gui->sources[s].x), kReach) << s;
            EXPECT_LE(std::fabs(f.gui->sources[s].y), kReach) << s;
        }
        EXPECT_EQ(f.sourceAt(0), (std::array<float, 2>{50.0f, 50.0f}));
    }
}

// A room carried by a drag, MOVE or TRANSPORT stops with its far edge at the reach and keeps its
// size (TRANSPORT's contents travel with it by the same amount); dragged back, it is as it was.
// A line that carried it there names it on the console.
TEST(StageReachDrags, ARoomCarriedToTheReachKeepsItsSize) {
    ProbeStage f(stage_reach::kGroupInASpanningRoom, "POS R1 X:16776900 Y:0 W:200 H:100");
    f.run("POS S1 X:16777000 Y:50");
    RoomRecord& room = f.room(0);
    f.gui->view.viewPanX = -16777000.0f; // the room in the window's middle
    const ScreenPoint from = f.stageToPixel(16776950.0f, 20.0f);
    f.hold({VK_SHIFT}); // a room with what is in it
    f.move(from.x, from.y);
    f.press(from.x, from.y);
    f.move(from.x + 400, from.y);
    EXPECT_EQ(room.x, kReach - 200.0f);
    EXPECT_EQ(room.width, 200.0f);
    f.move(from.x, from.y);
    EXPECT_EQ(room.x, 16776900.0f);
    EXPECT_EQ(room.width, 200.0f);
    f.release(from.x, from.y);
    f.letGoAll();

    for (const char* line : {"MOVE R1 X:99999999999", "TRANSPORT R1 X:99999999999 Y:0"}) {
        SCOPED_TRACE(line);
        f.run("POS R1 X:16776900 Y:0 W:200 H:100");
        f.run("POS S1 X:16777000 Y:50");
        f.gui->updateRoomMembership();
        clearConsoleLog(*f.gui);
        ASSERT_EQ(f.run(line), 0);
        EXPECT_EQ(room.x, kReach - 200.0f);
        EXPECT_EQ(room.width, 200.0f);
        EXPECT_TRUE(f.consoleHas("R1" + kHeldTail));
    }
    EXPECT_EQ(f.sourceAt(0), (std::array<float, 2>{kReach - 100.0f, 50.0f})) << "TRANSPORT";
}

// Positions a key, a motion tick or a slice's drift moves past the reach are held there too.
TEST(StageReachDrags, NudgesTicksAndSliceDriftsAreHeld) {
    {
        SCOPED_TRACE("SHIFT+RIGHT nudges a source by ten");
        ProbeStage f(stage_reach::kGroupInASpanningRoom);
        f.run("POS S1 X:16777216 Y:0");
        f.gui->keyboard.arrowMode = 1;
        f.gui->keyboard.arrowIndex = 0;
        f.hold({VK_SHIFT});
        f.tap(VK_RIGHT);
        EXPECT_EQ(f.sourceAt(0), (std::array<float, 2>{kReach, 0.0f}));
    }
    {
        SCOPED_TRACE("half a turn of G1 about a point near the reach");
        ProbeStage f(stage_reach::kGroupInASpanningRoom);
        f.runAll({"POS G1 X:16777000 Y:0", "POS S3 X:16776000 Y:0", "POS S4 X:16777000 Y:500"});
        GroupRecord& g1 = f.gui->groups[0];
        g1.rotationOn = 1;
        g1.rotationSpeed = 0.05f;
        f.setClock(1000);
        f.gui->setRotationClock(1);
        f.setClock(1628); // 628 ms at 0.005 a millisecond: pi
        f.gui->advanceGroupMotion();
        EXPECT_EQ(f.gui->sources[2].x, kReach);
        EXPECT_NEAR(f.gui->sources[3].x, 16777000.0f, 2.0f);
        f.gui->setRotationClock(0);
    }
    {
        SCOPED_TRACE("a drift to a slice stored far out");
        ProbeStage f(stage_reach::kGroupInASpanningRoom);
        SliceRecord& slice = f.gui->slices[2];
        slice.memberCount = 1;
        slice.sourceIndex[0] = 0;
        slice.x[0] = 1.0e30f;
        slice.y[0] = -1.0e30f;
        f.gui->sliceDrift.driftSlice = 2;
        f.gui->sliceDrift.driftStart.x[0] = 50.0f;
        f.gui->sliceDrift.driftStart.y[0] = 50.0f;
        f.gui->moveSliceMembers(1.0f);
        EXPECT_EQ(f.sourceAt(0), (std::array<float, 2>{kReach, -kReach}));
    }
}

// Drawn at a zoom and pan whose translation by R1's far corner a float cannot carry, S1's square
// stays centred where stageToScreen (and so a press) places it.
TEST(StageReachDrawing, ItemsAreDrawnWherePressesFindThemBesideAFarRoom) {
    ProbeStage f(stage_reach::kGroupInASpanningRoom);
    SourceRecord& s1 = f.gui->sources[0];
    s1.colourRed = 0.25f, s1.colourGreen = 0.75f, s1.colourBlue = 0.125f;
    for (const float zoom : {1.0f, 5.0f}) {
        SCOPED_TRACE(zoom);
        f.gui->view.viewZoom = zoom;
        f.gui->view.viewPanX = f.gui->view.viewPanY = 0.8f;
        const RecordingDrawLayer drawn = f.drawStage();
        const RecordedDraw* square = nullptr;
        for (const RecordedDraw& d : drawn.draws)
            if (!square && d.primitive == Primitive::TriangleFan && d.colour[0] == 0.25f &&
                d.colour[1] == 0.75f && d.colour[2] == 0.125f)
                square = &d;
        ASSERT_NE(square, nullptr);
        const auto box = square->bounds();
        const ScreenPoint at = f.stageToPixel(50.0f, 50.0f);
        EXPECT_NEAR((box[0] + box[2]) * 0.5f, static_cast<float>(at.x), 1.0f);
        EXPECT_NEAR((box[1] + box[3]) * 0.5f, static_cast<float>(at.y), 1.0f);
    }
}

} // namespace
