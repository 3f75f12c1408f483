// The STAGE page's mouse: the head of the left press, double clicks, the wheel, hover, the
// drags from the state a press leaves, and the hit tests, driven through the mouse operations
// with the key state and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/stage_reach.h"
#include "screen_fixture.h"
#include "view/input/interaction_modes.h"

namespace {

using Lines = std::vector<std::string>;
// The F9 key's virtual-key code, given as a number and held through hold() the same way as the VK_
// names.
constexpr int kKeyF9 = 0x78;

// Each case builds its own screen with the graphics marked ready and no sources, targets or
// groups, so a hit test finds only the items the case adds.
struct StageScreen : ScreenFixture {
    StageScreen() {
        gui->graphicsReady = 1;
        gui->setSourceCount(0);
        gui->setTargetCount(0);
        gui->groupCount = 0;
    }
    // Room 0's left edge taken, as a press on it leaves it, and the pointer moved to (x, y).
    void dragRoomLeftEdgeTo(float x, float y) {
        // The resize state is set by hand rather than by a press, so no press hit test runs and
        // the one move below drives the resize from room 0's edge.
        gui->stage.roomResizing = 1;
        gui->stage.stageHoverIndex = 0;
        gui->stage.hoveredRoomHandle = 2;
        // Converts stage units to the pixel the move handler takes, so targets can be written in
        // stage coordinates.
        const ScreenPoint to = stageToPixel(x, y);
        move(to.x, to.y);
    }
};

// ---- The head of the left press ------------------------------------------------------------

TEST(StagePress, TheSelectionStripAndTheSyndicationMenuTakeTheTopOfTheStage) {
    // Each case gives a press point and the lines expected first in the output. An empty list
    // means the press misses the strip and falls through to the stage. The strip's hits run from x
    // 111 to 311 at y 8: x 110 and 340 miss, and y 12 is already below it.
    struct Case {
        int32_t x, y;
        Lines lines;
    } cases[] = {
        {125, 8, {"SWITCH_SELECT 1"}},
        {111, 8, {"SWITCH_SELECT 1"}},
        {290, 8, {"SWITCH_SELECT 10"}},
        {310, 8, {"SWITCH_SELECT 10"}},
        {311, 8, {"SWITCH_SELECT 10"}},
        {340, 8, {}},
        {110, 8, {}},
        {125, 12, {}},
    };
    // A fresh screen per case keeps one press's state and output from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        StageScreen f;
        f.gui->onLButtonDown(0, c.x, c.y);
        const Lines lines = f.takeLines();
        // Only the expected head of the output is compared, since a hit may emit more lines after
        // it. The next check makes sure that a miss emits nothing at all.
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + std::min(lines.size(), c.lines.size())),
                  c.lines);
        EXPECT_EQ(lines.empty(), c.lines.empty());
        // Only a press that reaches the stage leaves pageMouseHold at 1; a strip hit consumes the
        // press.
        EXPECT_EQ(f.gui->interaction.pageMouseHold, c.lines.empty() ? 1 : 0) << "press record";
    }
}

TEST(StagePress, TheSyndicationSpotOpensItsMenuUnderTheStrip) {
    StageScreen f;
    // The popup's items come from the user menu named SYNDICATION_MODE; with one item given, the
    // popup's itemCount is 1.
    f.gui->userMenus[0].name = "SYNDICATION_MODE";
    f.gui->userMenus[0].items[0] = "NONE|SYN_MODE NONE";
    f.gui->userMenus[0].itemCount = 1;
    f.gui->userMenuCount = 1;
    // A nonzero submenu level is set first, so the check below shows that opening this menu resets
    // it to 0.
    f.gui->chrome.popupSubmenuLevel = 3;
    f.gui->onLButtonDown(0, 385, 6);
    const PopupMenu& menu = f.gui->chrome.popupMenus[0];
    EXPECT_EQ(menu.open, 1);
    // The menu opens at (384, 13), one pixel left of the press at (385, 6) and under the strip.
    EXPECT_EQ(menu.x, 384);
    EXPECT_EQ(menu.y, 13);
    EXPECT_EQ(menu.itemCount, 1);
    EXPECT_EQ(f.gui->chrome.popupLayerOpen, 1);
    EXPECT_EQ(f.gui->chrome.popupSubmenuLevel, 0);
    EXPECT_EQ(f.gui->console.statusMessage, "GET SYNDICATION MODE MENU");
}

TEST(StagePress, TheSlicesStripDriftsAtTheDigitsStepOrStores) {
    // The held keys pick the drift step. One digit gives that many hundredths, and CONTROL makes
    // it a tenth as large: '3' gives 0.03 and '3' with CONTROL gives 0.003. With two digits, the
    // table expects 7 over 2, and 0 (read as 0.1) over 4. No key gives 0.05, SHIFT stores the
    // slice instead, and CONTROL alone does neither.
    struct Case {
        std::initializer_list<int> keys;
        bool drifts;
        float step;
        bool stores;
    } cases[] = {
        {{'3'}, true, 0.03f, false},        {{'3', VK_CONTROL}, true, 0.003f, false},
        {{'2', '7'}, true, 0.07f, false},   {{'0', '4'}, true, 0.1f, false},
        {{}, true, 0.05f, false},           {{VK_SHIFT}, false, 0.0f, true},
        {{VK_CONTROL}, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step);
        StageScreen f;
        // The source at (40, 40) lies inside the 0..100 marquee, so a store takes it as the
        // slice's one member.
        f.source(0, 40.0f, 40.0f);
        f.gui->marqueeRect[0] = f.gui->marqueeRect[1] = 0;
        f.gui->marqueeRect[2] = f.gui->marqueeRect[3] = 100;
        // Drifting needs slice 2 already stored. The SHIFT case leaves it empty so that its store
        // shows as memberCount 1.
        if (!c.stores) f.gui->storeSlice(2);
        f.hold(c.keys);
        f.gui->onLButtonDown(0, 572, 793);
        EXPECT_EQ(f.gui->sliceDrift.drifting, c.drifts ? 1 : 0);
        if (c.drifts) {
            EXPECT_EQ(f.gui->sliceDrift.driftSlice, 2);
            EXPECT_FLOAT_EQ(f.gui->sliceDrift.driftStep, c.step);
        }
        if (c.stores) {
            EXPECT_EQ(f.gui->slices[2].memberCount, 1);
        }
        // A drift or a store consumes the press, and only the plain CONTROL case falls through to
        // the stage.
        EXPECT_EQ(f.gui->interaction.pageMouseHold, c.drifts || c.stores ? 0 : 1);
    }
}

TEST(StagePress, F9StartsTheZoomDragEvenOnASourceAndTheZoomStaysInItsRange) {
    StageScreen f;
    f.source(0, 0.0f, 0.0f);
    f.hold({kKeyF9});
    f.press(688, 400);
    // F9 takes the press before the source's hit test, so no source mode starts even though the
    // press lands on the source.
    EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeIdle);
    EXPECT_EQ(f.gui->interaction.pageMouseHold, 1);
    f.move(688, 700); // 300 pixels down: half a unit of zoom
    // Going from zoom 1.0, the 300 pixels give +0.5, which is 600 pixels per unit of zoom.
    EXPECT_NEAR(f.gui->view.viewZoom, 1.5f, 1e-4f);
    // Far moves in either direction clamp the zoom at its upper bound of 5.0 and its lower bound
    // of 0.1.
    f.move(688, 5000);
    EXPECT_FLOAT_EQ(f.gui->view.viewZoom, 5.0f);
    f.move(688, -5000);
    EXPECT_FLOAT_EQ(f.gui->view.viewZoom, 0.1f);
}

// ---- Double clicks -------------------------------------------------------------------------

TEST(StageRelease, TwoReleasesUnder200TicksOverAShownSourceOpenItsNamingEntry) {
    // The gap between the two clicks must be strictly under 200 ticks: 199 names the source, and
    // 200 does not.
    struct Case {
        int32_t gap;
        bool names;
    } cases[] = {{199, true}, {200, false}, {1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        StageScreen f;
        f.source(0, 0.0f, 0.0f);
        f.gui->sources[0].name = "KICK";
        f.gui->textEntry.textEntryId = 0;
        // The clock starts at 5000, so only the advance between the clicks differs from case to
        // case.
        f.setClock(5000);
        f.click(688, 400);
        f.advanceClock(c.gap);
        // The second click lands two pixels off the first and still counts as over the same
        // source.
        f.click(690, 402);
        EXPECT_EQ(f.gui->textEntry.textEntryId, c.names ? 1 : 0);
        EXPECT_EQ(f.gui->textEntry.textEntryPrompt == "NAME SOURCE", c.names);
        if (c.names) {
            EXPECT_EQ(f.gui->textEntry.textEntryTitle, "KICK");
            EXPECT_EQ(f.gui->currentSource, 0);
            EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeIdle);
        }
    }
}

TEST(StageRelease, ADoubleClickInsideTheMarqueeSelectsItAndLeavesNoEntryOpen) {
    struct Case {
        bool shift;
        const char* line;
    } cases[] = {{false, "SELECT MARQUEE"}, {true, "ADDSELECT MARQUEE"}};
    for (const Case& c : cases) {
        StageScreen f;
        // The marquee spans -50..50 around the stage origin at pixel (688, 400), so both clicks
        // fall inside it.
        f.gui->marqueeRect[0] = f.gui->marqueeRect[1] = -50;
        f.gui->marqueeRect[2] = f.gui->marqueeRect[3] = 50;
        if (c.shift) f.hold({VK_SHIFT});
        f.click(688, 400);
        f.advanceClock(100);
        // The first click's lines are dropped, so that only what the double click emits is
        // checked.
        f.takeLines();
        f.click(688, 400);
        const Lines lines = f.takeLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.line);
        EXPECT_EQ(f.gui->textEntry.textEntryId, 0);
    }
}

TEST(StageRelease, AnyLeftReleaseEndsTheDragAndOrdersTheMarqueeCorners) {
    StageScreen f;
    // The source-level mode is set directly, with no source under the press.
    f.pressed(kModeSourceLevel, 688, 400);
    f.gui->marqueeRubberBand = 1;
    f.gui->marqueeRect[0] = 30;
    f.gui->marqueeRect[2] = -20;
    f.gui->marqueeRect[1] = 10;
    f.gui->marqueeRect[3] = -40;
    f.release(688, 400);
    EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeIdle);
    EXPECT_EQ(f.gui->interaction.pageMouseHold, 0);
    EXPECT_EQ(f.gui->marqueeRubberBand, 0);
    // The corners are reordered so that the first pair is the minimum: x 30 and -20 become -20 and
    // 30, and y 10 and -40 become -40 and 10.
    EXPECT_EQ((std::array<int32_t, 4>{f.gui->marqueeRect[0], f.gui->marqueeRect[1],
                                      f.gui->marqueeRect[2], f.gui->marqueeRect[3]}),
              (std::array<int32_t, 4>{-20, -40, 30, 10}));
}

// ---- Right and middle buttons, wheel -------------------------------------------------------

TEST(StageRightButton, AGroupTogglesItsBoxAndSpinsASourceOrTargetOnlyTogglesTheirs) {
    // The group is at x 100 and the source at x -100, far enough apart that each press hits only
    // one of them.
    StageScreen f;
    f.gui->groupCount = 1;
    f.gui->groups[0].x = 100.0f;
    f.source(0, -100.0f, 0.0f);
    const ScreenPoint group = f.stageToPixel(100.0f, 0.0f);
    const ScreenPoint source = f.stageToPixel(-100.0f, 0.0f);
    f.click(group.x, group.y, ScreenFixture::Button::Right);
    EXPECT_EQ(f.gui->stage.groupInfoBoxOpen, 1);
    EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeAfterRightRelease)
        << "a right release ends in -1";
    // A second right press on the group closes its open box and starts the spin, instead of
    // toggling the box back open.
    f.gui->onRButtonDown(0, group.x, group.y);
    EXPECT_EQ(f.gui->stage.groupInfoBoxOpen, 0);
    EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeGroupSpin);
    f.gui->onRButtonUp(0, group.x, group.y);
    // On a source, a right press only opens its box: no mode starts and no popup opens.
    f.gui->onRButtonDown(0, source.x, source.y);
    EXPECT_EQ(f.gui->stage.sourceInfoBoxOpen, 1);
    EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeIdle);
    EXPECT_EQ(f.gui->chrome.popupLayerOpen, 0);
}

TEST(StageWheel, ZoomsOutOnAPositiveDeltaAndStopsAtItsLimitsOrTheViewLock) {
    // The wheel emits command lines rather than setting the zoom. No line is emitted when zooming
    // out from 0.25 or zooming in from 4.0. The table pairs view lock 2 with a zoom out and lock 1
    // with a zoom in, and both give no line.
    struct Case {
        int32_t notches;
        float zoom;
        uint8_t lock;
        Lines lines;
    } cases[] = {
        {1, 1.0f, 0, {"ZOOM_OUT"}}, {-1, 1.0f, 0, {"ZOOM_IN"}}, {1, 0.25f, 0, {}},
        {-1, 4.0f, 0, {}},          {1, 1.0f, 2, {}},           {-1, 1.0f, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.notches << " at " << c.zoom << " lock " << int(c.lock));
        StageScreen f;
        f.gui->view.viewZoom = c.zoom;
        f.gui->view.stageLock = c.lock;
        f.wheel(c.notches);
        EXPECT_EQ(f.takeLines(), c.lines);
    }
}

TEST(StageMiddleButton, APanAtZoomTwoMovesHalfTheMouseTravelUnlessTheViewLockIsOne) {
    struct Case {
        uint8_t lock;
        float panX;
    } cases[] = {{0, 50.0f}, {2, 50.0f}, {1, 0.0f}};
    // At zoom 2, the 100-pixel move pans 50 stage units. View lock 2 still pans, and lock 1 holds
    // the pan at 0.
    for (const Case& c : cases) {
        StageScreen f;
        f.gui->view.viewZoom = 2.0f;
        f.gui->view.stageLock = c.lock;
        // The pointer is moved to the press point first, so the pan measures its travel from
        // there.
        f.move(600, 400);
        f.press(600, 400, ScreenFixture::Button::Middle);
        f.move(700, 400);
        f.release(700, 400, ScreenFixture::Button::Middle);
        EXPECT_FLOAT_EQ(f.gui->view.viewPanX, c.panX);
        EXPECT_FLOAT_EQ(f.gui->view.viewPanY, 0.0f);
        EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeIdle);
    }
}

// ---- Drags ---------------------------------------------------------------------------------

float levelAfter(float start, int32_t dy, bool shift) {
    // Sets up a level drag on source 0, then returns its level after one vertical move of dy
    // pixels, where a negative dy is upward.
    StageScreen f;
    f.source(0, 0.0f, 0.0f);
    f.pressed(kModeSourceLevel, 688, 400);
    f.gui->stage.pickedSource = 0;
    // The drag is measured from dragStartValue, not from the source's current level.
    f.gui->interaction.dragStartValue = start;
    if (shift) f.hold({VK_SHIFT});
    f.move(688, 400 + dy);
    return f.gui->sources[0].level;
}

TEST(StageDrags, ALevelDragSnapsAroundUnityAndStaysInZeroToFour) {
    // Ten pixels up raise the fader position by 0.06, about x1.514 in gain.
    const float up10 = std::exp(6.91f * 0.06f);
    // A result within about 0.01 of unity snaps to exactly 1.0. A result of 1.06 is too far away
    // and is kept as is.
    EXPECT_FLOAT_EQ(levelAfter(1.01f / up10, -10, false), 1.0f);
    EXPECT_NEAR(levelAfter(1.06f / up10, -10, false), 1.06f, 1e-3f);
    EXPECT_NEAR(levelAfter(0.5f, -10, false), 0.5f * up10, 1e-3f);
    // A large rise clamps at 4.0. A large fall ends at or just above 0 and never goes below it.
    EXPECT_FLOAT_EQ(levelAfter(1.0f, -2000, false), 4.0f);
    const float low = levelAfter(1.0f, 2000, false);
    EXPECT_GE(low, 0.0f);
    EXPECT_LT(low, 1e-6f);
    // A level of exactly 0 stays at 0 after a rise of 300 pixels.
    EXPECT_FLOAT_EQ(levelAfter(0.0f, -300, false), 0.0f);
    // SHIFT: the same travel moves the fader position a quarter as far.
    const FaderLaw law;
    // The two drags are compared in fader positions through FaderLaw, where SHIFT's ratio is
    // linear. For 40 pixels, the plain drag moves the position 0.24 and the SHIFT drag 0.06.
    const float plain = law.gainToPosition(levelAfter(0.5f, -40, false)) - law.gainToPosition(0.5f);
    const float fine = law.gainToPosition(levelAfter(0.5f, -40, true)) - law.gainToPosition(0.5f);
    EXPECT_NEAR(plain, 4.0f * fine, 1e-4f);
}

TEST(StageDrags, ARoomsLeftEdgeStopsTwentyUnitsBeforeItsRightEdge) {
    StageScreen f;
    // The room spans -100..100. Its left edge, dragged to x 500, stops at 80, leaving a width of
    // 20 with the right edge still at 100.
    f.room(0, -100.0f, -100.0f, 200.0f, 200.0f);
    f.dragRoomLeftEdgeTo(500.0f, 0.0f);
    EXPECT_FLOAT_EQ(f.gui->rooms[0].x, 80.0f);
    EXPECT_FLOAT_EQ(f.gui->rooms[0].width, 20.0f);
    EXPECT_FLOAT_EQ(f.gui->rooms[0].x + f.gui->rooms[0].width, 100.0f);
    EXPECT_FLOAT_EQ(f.gui->rooms[0].height, 200.0f);
}

// These are used as marquee corners at the two ends of the int32 range.
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

// A marquee whose corners reach the ends of the int32 range moves within it; its sides are kept
// where the range holds them (a corner that far out moves in steps of 256, the float's).
TEST(StageDrags, AMarqueeAtTheEndsOfTheIntRangeMovesWithinIt) {
    const struct {
        std::array<int32_t, 4> marquee;
        float travel; // to the right, in stage units
        std::array<int32_t, 4> moved;
    } rows[] = {
        {{-50, -50, 50, 50}, 10.0f, {-40, -50, 60, 50}},
        {{0, 0, kHighest, kHighest}, 10.0f, {10, 0, kHighest, kHighest}},
        {{kLowest, kLowest, kHighest, kHighest}, 10.0f, {kLowest, kLowest, kHighest, kHighest}},
        {{kLowest, -50, 50, 50}, 10.0f, {kLowest, -50, 50, 50}},
        {{kLowest, -50, 50, 50}, -300.0f, {kLowest, -50, 50, 50}}, // the corner held at the end
    };
    for (const auto& row : rows) {
        StageScreen f;
        std::copy(row.marquee.begin(), row.marquee.end(), f.gui->marqueeRect);
        // Stage point (20, 20) lies inside every row's marquee, so the press starts a marquee drag
        // in each row.
        const ScreenPoint from = f.stageToPixel(20.0f, 20.0f);
        const ScreenPoint to = f.stageToPixel(20.0f + row.travel, 20.0f);
        f.move(from.x, from.y);
        f.press(from.x, from.y);
        f.move(to.x, to.y);
        f.release(to.x, to.y);
        const std::array<int32_t, 4> moved = {f.gui->marqueeRect[0], f.gui->marqueeRect[1],
                                              f.gui->marqueeRect[2], f.gui->marqueeRect[3]};
        // In the rows whose left corner is kLowest, neither x corner changes, whichever way the
        // drag goes.
        EXPECT_EQ(moved, row.moved) << row.marquee[0] << " " << row.marquee[2] << " " << row.travel;
    }
}

// Such a marquee takes along an item that lies past the range's end.
TEST(StageDrags, AMarqueeAtTheEndsOfTheIntRangeTakesAnItemPastThem) {
    StageScreen f;
    f.source(0, 0.0f, 0.0f);
    // At x 1e10 the source lies beyond kHighest, yet the press still counts it among the marquee's
    // sources.
    f.gui->sources[0].x = 1e10f;
    std::copy_n(std::array<int32_t, 4>{kLowest, kLowest, kHighest, kHighest}.begin(), 4,
                f.gui->marqueeRect);
    const ScreenPoint at = f.stageToPixel(20.0f, 20.0f);
    f.move(at.x, at.y);
    f.press(at.x, at.y);
    EXPECT_EQ(f.gui->stage.marqueeSourceCount, 1);
    f.release(at.x, at.y);
}

// A room set up from such a marquee reaches the stage's reach, where the line holds it; its left
// edge dragged in leaves the right edge there.
TEST(StageDrags, ARoomSetUpFromAMarqueeToTheIntRangesEndResizesWithinTheReach) {
    StageScreen f;
    f.room(0, -100.0f, -100.0f, 200.0f, 200.0f);
    std::copy_n(std::array<int32_t, 4>{0, 0, kHighest, kHighest}.begin(), 4, f.gui->marqueeRect);
    // The room takes the marquee's extent, held to kStageReach. The checks below show its height
    // as exactly kStageReach.
    ASSERT_EQ(f.gui->executeCommandString("ROOM_TO_MARQUEE 0"), 0);
    f.dragRoomLeftEdgeTo(100.0f, 50.0f);
    EXPECT_FLOAT_EQ(f.gui->rooms[0].x, 100.0f);
    EXPECT_EQ(f.gui->rooms[0].width, kStageReach - 100.0f);
    EXPECT_EQ(f.gui->rooms[0].height, kStageReach);

    // A source pressed in the room is kept within its edges as it is dragged.
    f.gui->stage.roomResizing = 0;
    f.source(0, 200.0f, 50.0f);
    const ScreenPoint at = f.stageToPixel(200.0f, 50.0f);
    const ScreenPoint past = f.stageToPixel(40.0f, 60.0f);
    f.move(at.x, at.y);
    f.press(at.x, at.y);
    f.move(past.x, past.y);
    f.release(past.x, past.y);
    // The source, dragged to x 40, stops at the room's left edge at x 100, while y follows the
    // pointer to 60.
    EXPECT_EQ(f.gui->sources[0].x, 100.0f);
    EXPECT_EQ(f.gui->sources[0].y, 60.0f);
}

TEST(StageDrags, ASourceDraggedPastItsRoomStaysOnTheBoundAndSnapsToTens) {
    StageScreen f;
    f.room(0, -100.0f, -100.0f, 200.0f, 200.0f);
    f.source(0, 0.0f, 0.0f);
    f.gui->guiSnap = 1;
    // The source drag is begun with a grab offset of (3, 2) before the mode is set.
    f.gui->beginDragSource(0, 3.0f, 2.0f);
    f.pressed(kModeSourceMove, 688, 400);
    f.gui->stage.pickedSource = 0;
    const ScreenPoint out = f.stageToPixel(400.0f, 37.0f);
    f.move(out.x, out.y);
    // With snapping on, x stops on the room's right bound at 100 and y lands on 30.
    EXPECT_FLOAT_EQ(f.gui->sources[0].x, 100.0f);
    EXPECT_FLOAT_EQ(f.gui->sources[0].y, 30.0f);
}

TEST(StageDrags, GroupScalingWithoutVerticalMotionShrinksByThreePercentPerEvent) {
    StageScreen f;
    f.gui->groupCount = 1;
    f.source(0, 100.0f, 50.0f);
    f.join(0, 0);
    f.pressed(kModeGroupScale, 688, 400);
    f.gui->stage.pickedGroup = 0;
    // Each move without vertical travel scales the member by 0.97, so two moves give 100 × 0.97² ≈
    // 94.09.
    f.move(700, 400);
    f.move(710, 400);
    EXPECT_NEAR(f.gui->sources[0].x, 100.0f * 0.97f * 0.97f, 1e-3f);
    EXPECT_NEAR(f.gui->sources[0].y, 50.0f * 0.97f * 0.97f, 1e-3f);
    f.move(710, 390); // ten pixels up: grows
    // 1.0309278 is 1/0.97, so one move upward undoes one shrink.
    EXPECT_NEAR(f.gui->sources[0].x, 100.0f * 0.97f * 0.97f * 1.0309278f, 1e-3f);
}

TEST(StageDrags, ADragWhosePickedItemLeftItsTableChangesNothing) {
    const int32_t modes[] = {
        kModeSourceMove,  kModeGroupMove,    kModeTargetMove, kModeAnnotationMove, kModeCableLevel,
        kModeSourceLevel, kModeSourceSize,   kModeGroupScale, kModeTargetRadius,   kModeGroupLevel,
        kModeTargetLevel, kModeFeedbackGain, kModeGroupSpin,  kModeGroupRotate,    kModeGroupNudge};
    for (int32_t mode : modes) {
        SCOPED_TRACE(mode);
        StageScreen f;
        f.source(0, 0.0f, 0.0f);
        f.pressed(mode, 688, 400);
        StageState& m = f.gui->stage;
        // The picked indices lie past every table in use, because only one source exists here.
        m.pickedSource = m.pickedTarget = m.pickedGroup = 7;
        m.pickedCable = 3;
        m.pickedFeedbackEntry = 70;
        // The flags are cleared first, so a set flag could only come from the move.
        std::fill(std::begin(f.gui->sendFlags), std::end(f.gui->sendFlags), 0);
        f.move(600, 300);
        EXPECT_EQ(f.gui->sendFlags[kSendSources] + f.gui->sendFlags[kSendTargets] +
                      f.gui->sendFlags[kSendGroups] + f.gui->sendFlags[kSendCables],
                  0);
    }
}

// ---- Hover ---------------------------------------------------------------------------------

TEST(StageHover, TheToolsRowsOfGroupRotationAndMovementLightTheirSwitches) {
    struct Case {
        int32_t y;
        uint8_t rotation, movement;
    } cases[] = {{469, 1, 0}, {480, 0, 1}, {447, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        StageScreen f;
        f.gui->chrome.toolboxX = f.gui->chrome.toolboxY = 0.0f;
        f.gui->chrome.toolboxTextCount = 60; // as the graphics start-up sets it
        f.move(30, c.y);
        EXPECT_EQ(f.gui->stage.toolsHoverRotation, c.rotation);
        EXPECT_EQ(f.gui->stage.toolsHoverMovement, c.movement);
    }
}

TEST(StageHover, AMoveOverItemsLeavesAnOpenTextEntryAndTheHighlightAlone) {
    StageScreen f;
    f.source(0, 0.0f, 0.0f);
    f.gui->textEntry.textEntryId = 1;
    f.gui->stageView.highlightSize = 50;
    // Moving over nothing and then over the source leaves both the entry and the highlight as they
    // were.
    f.move(900, 100); // over nothing
    f.move(688, 400); // over the source
    EXPECT_EQ(f.gui->textEntry.textEntryId, 1);
    EXPECT_EQ(f.gui->stageView.highlightSize, 50);
}

// ---- Hit tests and selectors ---------------------------------------------------------------

TEST(StageHitTests, TheLowerIndexWinsAndTheReachIsStrict) {
    StageScreen f;
    f.source(0, 0.0f, 0.0f);
    f.source(1, 5.0f, 0.0f);
    struct Case {
        float x, y;
        int32_t hit;
    } cases[] = {{3.0f, 0.0f, 0},   {9.0f, 0.0f, 0},   {12.0f, 0.0f, 1}, {10.0f, 0.0f, 1},
                 {15.0f, 0.0f, -1}, {0.0f, 10.0f, -1}, {0.0f, -9.9f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(f.gui->hitSource(c.x, c.y), c.hit) << c.x << ", " << c.y;
    }
    f.gui->textEntry.textEntryId = 4;
    // The NoReset form leaves the open entry alone, while a miss through hitSource clears
    // textEntryId to 0.
    EXPECT_EQ(f.gui->hitSourceNoReset(100.0f, 0.0f), -1);
    EXPECT_EQ(f.gui->textEntry.textEntryId, 4);
    EXPECT_EQ(f.gui->hitSource(100.0f, 0.0f), -1);
    EXPECT_EQ(f.gui->textEntry.textEntryId, 0);
    f.gui->groupCount = 1;
    f.gui->groups[0].x = 50.0f;
    // The group at x 50 is hit 14 units away and missed 15 away. The test then expects
    // highlightSize to read 10.
    EXPECT_EQ(f.gui->hitGroup(64.0f, 0.0f), 0);
    EXPECT_EQ(f.gui->hitGroup(65.0f, 0.0f), -1);
    EXPECT_EQ(f.gui->stageView.highlightSize, 10);
}

TEST(StageSelectors, EachSyndicationModeAddressesThePressedItem) {
    StageScreen f;
    f.source(0, 0.0f, 0.0f);
    f.source(1, 500.0f, 0.0f);
    f.gui->sources[0].name = "S1";
    f.gui->sources[1].name = "S2";
    f.gui->marqueeRect[0] = f.gui->marqueeRect[1] = -50;
    f.gui->marqueeRect[2] = f.gui->marqueeRect[3] = 50;
    f.gui->selectedNames[0] = "S1";
    f.gui->selectedCount = 1;
    struct Case {
        int32_t mode, index;
        const char* name;
        const char* word;
    } cases[] = {
        {0, 0, "S1", "S1"},          {1, 0, "S1", "MARQUEE"}, {1, 1, "S2", "S2"},
        {2, 0, "S1", "SYNDICATION"}, {2, 1, "S2", "S2"},      {3, 0, "S1", "SYNDICATIONMARQUEE"},
        {3, 1, "S2", "S2"},
    };
    for (const Case& c : cases) {
        f.gui->syndicationMode = c.mode;
        EXPECT_EQ(f.gui->chooseSyndicationMode(c.name, kKindSource, c.index, 0), c.word)
            << "mode " << c.mode << " " << c.name;
    }
    f.gui->syndicationMode = 2;
    EXPECT_EQ(f.gui->selectSyndicationFromType("S2", kKindSource, 1, 0), "S2");
    // The selected name comes back with a trailing space, and the unselected one without.
    EXPECT_EQ(f.gui->selectSyndicationFromType("S1", kKindSource, 0, 0), "S1 ");
}

} // namespace
