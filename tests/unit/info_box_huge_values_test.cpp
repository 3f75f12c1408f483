// The info boxes at stored values no gesture gives (a line, a patch or a host's pin sets them):
// every press, drag and drawing of a box stays defined, and the movement pad's handle is drawn
// and taken where the value puts it, held at the pad's edge.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/global_radius.h"
#include "model/level_arithmetic.h"
#include "screen_fixture.h"
#include "view/input/interaction_modes.h"
#include "view/stage/info_box_layout.h"

namespace {

namespace ib = info_box;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Two sources, a target, a room and group G1 of both sources at the stage's centre, pixel
// (688, 400) of the 1376 x 800 window at zoom 1.
struct BoxStage : ScreenFixture {
    BoxStage() {
        gui->graphicsReady = 1;
        gui->buildFixedVertexTables();
        runAll({"HARD_RESET", "SET NUM_SOURCE 2", "SET NUM_TARGET 1", "SET NUM_GROUP 1",
                "SET NUM_ROOM 1", "POS S1 X:-100 Y:100", "POS S2 X:100 Y:100", "GROUPIFY S1 S2 G1",
                "POS G1 X:0 Y:0"});
    }
    // A right click on G1 opens its box.
    void openGroupBox() {
        advanceClock(1000);
        click(688, 400, Button::Right);
        ASSERT_EQ(gui->stage.groupInfoBoxOpen, 1);
        ASSERT_EQ(gui->currentGroup, 0);
        gui->interaction.stageInteractionMode = kModeIdle;
    }
    // The group's movement handle as drawn: the square of the group's colour, 11 pixels wide.
    std::array<float, 4> drawnHandle() {
        const RecordingDrawLayer r = drawStage();
        const GroupRecord& g = gui->groups[0];
        const std::array<float, 4> colour = {g.colourRed, g.colourGreen, g.colourBlue, 1.0f};
        std::vector<std::array<float, 4>> found;
        for (const RecordedDraw& d : r.draws) {
            if (d.kind != RecordedDraw::Kind::Vertices || d.colour != colour) continue;
            const std::array<float, 4> b = d.bounds();
            if (b[2] - b[0] == 11.0f && b[3] - b[1] == 11.0f) found.push_back(b);
        }
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? std::array<float, 4>{} : found.front();
    }
};

bool sameValue(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The movement pad in window pixels, as drawn (box coordinates from the item at (688, 400)).
const std::array<float, 4> kPad = {688.0f + ib::kChannelGridOrigin.x + ib::kMovementPad.x0,
                                   400.0f + ib::kChannelGridOrigin.y + ib::kMovementPad.y0,
                                   688.0f + ib::kChannelGridOrigin.x + ib::kMovementPad.x1,
                                   400.0f + ib::kChannelGridOrigin.y + ib::kMovementPad.y1};

// Where the handle sits along one axis: at the low edge of the pad, in its middle, at its high
// edge.
enum class At { Low, Middle, High };

float expectedHandleStart(At at, float padStart, float padEnd) {
    switch (at) {
    case At::Low:
        return padStart;
    case At::High:
        return padEnd - 11.0f;
    default:
        return (padStart + padEnd - 11.0f) * 0.5f;
    }
}

// The movement stored by SET_MOVEMENT (or a pin, for the infinities and NaN): the handle is
// drawn on the pad, at the edge the value points to; a press on it starts the movement drag and
// leaves the value as stored; a drag from there sets the value the drag gives, within +/- 4.
TEST(InfoBoxHugeValues, TheMovementHandleIsHeldAtThePadsEdgeAndDragsFromThere) {
    struct Case {
        const char* line; // null: the values are stored straight into the group
        float x, y;
        At atX, atY;
        float draggedX, draggedY; // after a drag of (-10, +10) pixels; NaN: unchecked
    } const cases[] = {
        {"SET_MOVEMENT G1 X:99999999999 Y:-99999999999 OFF", 99999999999.0f, -99999999999.0f,
         At::High, At::Low, 4.0f, -4.0f},
        {"SET_MOVEMENT G1 X:-99999999999 Y:99999999999 ON", -99999999999.0f, 99999999999.0f,
         At::Low, At::High, -4.0f, 4.0f},
        {"SET_MOVEMENT G1 X:300000000000000000000000000000000000000 "
         "Y:-300000000000000000000000000000000000000",
         3e38f, -3e38f, At::High, At::Low, 4.0f, -4.0f},
        {"SET_MOVEMENT G1 X:-250 Y:0 OFF", -250.0f, 0.0f, At::Low, At::Middle, -4.0f, 0.2f},
        {nullptr, kInf, -kInf, At::High, At::Low, 4.0f, -4.0f},
        {nullptr, kNaN, kNaN, At::Middle, At::Middle, kNaN, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "stored " + std::to_string(c.x));
        BoxStage f;
        if (c.line) {
            ASSERT_EQ(f.run(c.line), 0);
        } else {
            f.gui->groups[0].movementX = c.x;
            f.gui->groups[0].movementY = c.y;
        }
        ASSERT_TRUE(sameValue(f.gui->groups[0].movementX, c.x));
        ASSERT_TRUE(sameValue(f.gui->groups[0].movementY, c.y));
        f.openGroupBox();

        const std::array<float, 4> h = f.drawnHandle();
        EXPECT_EQ(h[0], expectedHandleStart(c.atX, kPad[0], kPad[2]));
        EXPECT_EQ(h[1], expectedHandleStart(c.atY, kPad[1], kPad[3]));

        // A press in the pad's middle, then one on the drawn handle's middle.
        f.advanceClock(1000);
        f.press(790, 400);
        f.release(790, 400);
        ASSERT_EQ(f.gui->stage.groupInfoBoxOpen, 1);
        f.advanceClock(1000);
        const int32_t px = static_cast<int32_t>((h[0] + h[2]) * 0.5f);
        const int32_t py = static_cast<int32_t>((h[1] + h[3]) * 0.5f);
        f.gui->onLButtonDown(MK_LBUTTON, px, py);
        EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeInfoBoxMovement);
        EXPECT_TRUE(sameValue(f.gui->groups[0].movementX, c.x)) << "the press keeps the value";
        EXPECT_TRUE(sameValue(f.gui->groups[0].movementY, c.y));
        f.move(px, py);
        f.move(px - 10, py + 10);
        f.release(px - 10, py + 10);
        if (std::isnan(c.draggedX)) continue;
        EXPECT_FLOAT_EQ(f.gui->groups[0].movementX, c.draggedX);
        EXPECT_FLOAT_EQ(f.gui->groups[0].movementY, c.draggedY);
    }
}

// A box stays open while the view moves under it: at zoom 4 a pan at its bound puts the box's
// corner past the int range. A press anywhere then misses the box, which closes, and the stage
// with the box open draws.
TEST(InfoBoxHugeValues, ABoxCarriedPastTheIntRangeClosesOnAPress) {
    struct Case {
        int32_t x, y; // the item's pixel at zoom 1, where a right click opens its box
        uint8_t StageState::*open;
        const char* pan;
    } const cases[] = {
        {688, 400, &StageState::groupInfoBoxOpen, "DISPLACE_STAGE X:4000000000 Y:4000000000"},
        {688, 400, &StageState::groupInfoBoxOpen, "DISPLACE_STAGE X:-4000000000 Y:-4000000000"},
        {588, 500, &StageState::sourceInfoBoxOpen, "DISPLACE_STAGE X:4000000000 Y:-4000000000"},
        {588, 500, &StageState::sourceInfoBoxOpen, "DISPLACE_STAGE X:-4000000000 Y:4000000000"},
        {788, 300, &StageState::targetInfoBoxOpen, "DISPLACE_STAGE X:4000000000 Y:4000000000"},
        {788, 300, &StageState::targetInfoBoxOpen, "DISPLACE_STAGE X:-4000000000 Y:-4000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << ": " << c.pan);
        BoxStage f;
        ASSERT_EQ(f.run("POS T1 X:100 Y:-100"), 0);
        f.advanceClock(1000);
        f.click(c.x, c.y, ScreenFixture::Button::Right);
        ASSERT_EQ(f.gui->stage.*c.open, 1);
        f.runAll({"ZOOM_LEVEL 4", c.pan});
        ASSERT_EQ(f.gui->view.viewZoom, 4.0f);
        ASSERT_EQ(std::fabs(f.gui->view.viewPanX), kPanLimit);
        ASSERT_EQ(std::fabs(f.gui->view.viewPanY), kPanLimit);
        f.drawStage();
        f.advanceClock(1000);
        f.click(688, 400);
        EXPECT_EQ(f.gui->stage.*c.open, 0);
    }
}

// Keys held through a press.
enum class Held { None, Ctrl, CtrlShift, E };

void hold(ScreenFixture& f, Held keys) {
    switch (keys) {
    case Held::Ctrl:
        return f.hold({VK_CONTROL});
    case Held::CtrlShift:
        return f.hold({VK_CONTROL, VK_SHIFT});
    case Held::E:
        return f.hold({'E'});
    default:
        return;
    }
}

// The other controls at stored values past their drags' ranges, either way: the item's box is
// drawn with the value, the control's press starts its drag, the stage draws in flight, and a
// drag of (-10, +10) pixels sets a value within the drag's range.
TEST(InfoBoxHugeValues, OtherControlsPastTheirRangesDragBackIntoThem) {
    using Value = float (*)(const QX_GUI&);
    const Value speed = [](const QX_GUI& g) { return g.groups[0].rotationSpeed; };
    const Value groupLevel = [](const QX_GUI& g) { return g.groups[0].level; };
    const Value sourceLevel = [](const QX_GUI& g) { return g.sources[0].level; };
    const Value spread = [](const QX_GUI& g) { return g.sources[0].size; };
    const Value targetLevel = [](const QX_GUI& g) { return g.targets[0].level; };
    const Value radius = [](const QX_GUI& g) {
        return usesGlobalRadiusWhenOne(g.targets[0]) ? g.viewSettings.globalRadius
                                                     : g.targets[0].ownRadius;
    };
    const ScreenPoint g1 = {688, 400}, s1 = {588, 500}, t1 = {788, 300};
    const ScreenPoint slider = {700, 470}; // the group box's rotation slider
    struct Case {
        const char* line;
        ScreenPoint item; // a right click on it opens its box
        bool boxStays;    // else a second right click closes the box before the press
        Held keys;
        ScreenPoint press;
        int32_t mode;
        Value value;
        float dragged;
        const char* before = nullptr; // a line run before `line`
    } const cases[] = {
        // The group box's rotation slider, and the same with CTRL, which zeroes the speed.
        {"SET_ROTATION G1 S:99999999999 ON", g1, true, Held::None, slider, kModeInfoBoxSpin, speed,
         0.1f},
        {"SET_ROTATION G1 S:-99999999999 ON", g1, true, Held::None, slider, kModeInfoBoxSpin, speed,
         -0.1f},
        {"SET_ROTATION G1 S:-99999999999 ON", g1, true, Held::Ctrl, slider, kModeIdle, speed, 0.0f},
        // The group's spin and level on the stage; the spin is held at +/- 0.05 from the first
        // move on, then follows the pointer's steps.
        {"SET_ROTATION G1 S:99999999999 ON", g1, false, Held::E, g1, kModeGroupSpin, speed, 0.049f},
        {"SET_ROTATION G1 S:-99999999999 ON", g1, false, Held::E, g1, kModeGroupSpin, speed,
         -0.05f},
        {"LEVEL G1 300", g1, false, Held::Ctrl, g1, kModeGroupLevel, groupLevel, kMaxDragLevel},
        // A source's level and spread, a target's level and radius.
        {"LEVEL S1 300", s1, false, Held::Ctrl, s1, kModeSourceLevel, sourceLevel, kMaxDragLevel},
        {"SET_SIZE S1 99999999999", s1, false, Held::CtrlShift, s1, kModeSourceSize, spread, 3.0f},
        {"SET_SIZE S1 -99999999999", s1, false, Held::CtrlShift, s1, kModeSourceSize, spread, 0.0f},
        {"LEVEL T1 300", t1, false, Held::Ctrl, t1, kModeTargetLevel, targetLevel, kMaxDragLevel},
        {"SET_ZERO 99999999999", t1, false, Held::CtrlShift, t1, kModeTargetRadius, radius,
         1000.0f},
        {"SET_ZERO T1 99999999999", t1, false, Held::CtrlShift, t1, kModeTargetRadius, radius,
         1000.0f, "USE_GLOBAL T1 OWN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.line << ", keys " << static_cast<int>(c.keys));
        BoxStage f;
        ASSERT_EQ(f.run("POS T1 X:100 Y:-100"), 0);
        if (c.before) {
            ASSERT_EQ(f.run(c.before), 0);
        }
        ASSERT_EQ(f.run(c.line), 0);
        const float stored = c.value(*f.gui);
        ASSERT_GT(std::fabs(stored), 1000.0f);

        f.advanceClock(1000);
        f.click(c.item.x, c.item.y, ScreenFixture::Button::Right);
        f.drawStage();
        if (!c.boxStays) f.click(c.item.x, c.item.y, ScreenFixture::Button::Right);
        EXPECT_EQ(c.value(*f.gui), stored) << "opening the box keeps the value";

        f.advanceClock(1000);
        hold(f, c.keys);
        f.gui->onLButtonDown(f.keyFlags() | MK_LBUTTON, c.press.x, c.press.y);
        EXPECT_EQ(f.gui->interaction.stageInteractionMode, c.mode);
        f.move(c.press.x, c.press.y);
        f.drawStage();
        f.move(c.press.x - 10, c.press.y + 10);
        f.drawStage();
        f.release(c.press.x - 10, c.press.y + 10);
        f.letGoAll();
        EXPECT_FLOAT_EQ(c.value(*f.gui), c.dragged);
    }
}

} // namespace
