// Arrangement verbs: shapes of the addressed items (to 1e-4), the view and marquee moves, the
// targets' radius from their spread, and finite positions for one item or items at one point.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "command_test_support.h"
#include "model/stage_reach.h"

using namespace command_test;

namespace {

struct Point {
    float x;
    float y;
};

// Joins the gtest fixture with LineRunner<>, which supplies gui and run. sourcePoints reads the
// first sourceCount sources in stored order, so the expected points follow the order the sources
// were placed in.
struct ArrangementVerbs : ::testing::Test, LineRunner<> {
    std::vector<Point> sourcePoints() const {
        std::vector<Point> points;
        for (int32_t i = 0; i < gui->sourceCount; ++i)
            points.push_back({gui->sources[i].x, gui->sources[i].y});
        return points;
    }
};

// before is placed as the sources, then line is run; after lists the expected positions in the
// same order.
struct ShapeCase {
    std::vector<StageItem> before;
    const char* line;
    std::vector<Point> after;
};

TEST_F(ArrangementVerbs, ShapesOfTheAddressedSources) {
    // CONTRACT scales distances from the centre by 0.8 (0 and 100 around 50 become 10 and 90), and
    // EXPAND undoes it. SNAP cuts toward zero on a grid of 10: 17 to 10, -17 to -10, 39.9 to 30.
    // SPACING sets the addressed items, in the order named, evenly from the smallest to the
    // largest coordinate (x 0, 90, 10 becomes 0, 45, 90). It leaves the other axis alone, and
    // DIAGONAL changes nothing.
    const std::vector<ShapeCase> cases = {
        {{{"S1", 0, 0}, {"S2", 100, 0}}, "CONTRACT S1 S2", {{10, 0}, {90, 0}}},
        {{{"S1", 10, 0}, {"S2", 90, 0}}, "EXPAND S1 S2", {{0, 0}, {100, 0}}},
        {{{"S1", 17, -17}, {"S2", 25, 39.9f}}, "SNAP S1 S2", {{10, -10}, {20, 30}}},
        {{{"S1", 19.9f, 0}}, "SNAP S1", {{10, 0}}},
        {{{"S1", 0, 5}, {"S2", 90, 6}, {"S3", 10, 7}},
         "SPACING S1 S2 S3 HORIZONTAL",
         {{0, 5}, {45, 6}, {90, 7}}},
        {{{"S1", 3, 0}, {"S2", 4, 100}, {"S3", 5, 20}},
         "SPACING S1 S2 S3 VERTICAL",
         {{3, 0}, {4, 50}, {5, 100}}},
        {{{"S1", 0, 5}, {"S2", 90, 6}}, "SPACING S1 S2 DIAGONAL", {{0, 5}, {90, 6}}},
        {{{"S1", 0, 0}, {"S2", 100, 0}, {"S3", 100, 100}, {"S4", 0, 100}},
         "CIRCLE S1 S2 S3 S4",
         {{50, 0}, {100, 50}, {50, 100}, {0, 50}}},
        {{{"S1", -100, -50}, {"S2", 100, 50}, {"S3", 0, 0}, {"S4", 0, 0}},
         "OVAL S1 S2 S3 S4",
         {{0, -50}, {100, 0}, {0, 50}, {-100, 0}}},
        {{{"S1", -10, 0}, {"S2", 0, -50}, {"S3", 0, 50}, {"S4", 10, 0}},
         "OVAL S1 S2 S3 S4",
         {{0, -50}, {10, 0}, {0, 50}, {-10, 0}}},
        {{{"S1", 5, 1}, {"S2", -7, 9}}, "ALIGN S1 S2 LEFT", {{-7, 1}, {-7, 9}}},
        {{{"S1", 5, 1}, {"S2", -7, 9}}, "ALIGN S1 S2 RIGHT", {{5, 1}, {5, 9}}},
        {{{"S1", 5, 1}, {"S2", -7, 9}}, "ALIGN S1 S2 TOP", {{5, 1}, {-7, 1}}},
        {{{"S1", 5, 1}, {"S2", -7, 9}}, "ALIGN S1 S2 BOTTOM", {{5, 9}, {-7, 9}}},
        {{{"S1", 5, 1}, {"S2", -7, 9}}, "ALIGN S1 S2 CENTRE", {{-1, 1}, {-1, 9}}},
        {{{"S1", 5, 1}, {"S2", -7, 9}}, "ALIGN S1 S2 MIDDLE", {{5, 5}, {-7, 5}}},
        {{{"S1", 5, 1}, {"S2", -7, 9}}, "ALIGN S1 S2 UP", {{5, 1}, {-7, 9}}},
    };
    // CIRCLE puts the four corners of a 100 square on a radius of 50 about (50, 50). OVAL uses
    // half the x and y spans as its axes, 100 and 50 or 10 and 50. ALIGN takes the smallest or
    // largest x or y, or the midpoint: -1 from 5 and -7, 5 from 1 and 9. UP changes nothing yet
    // still answers 0.
    for (const ShapeCase& c : cases) {
        // Each case places its sources afresh, so no case depends on the one before it.
        placeSources(*gui, c.before);
        EXPECT_EQ(run(c.line), 0) << c.line;
        const auto points = sourcePoints();
        ASSERT_EQ(points.size(), c.after.size()) << c.line;
        for (size_t i = 0; i < points.size(); ++i) {
            // The 1e-4 tolerance absorbs rounding from the scaling and from points set on a circle
            // or an ellipse.
            EXPECT_NEAR(points[i].x, c.after[i].x, 1e-4) << c.line << " item " << i;
            EXPECT_NEAR(points[i].y, c.after[i].y, 1e-4) << c.line << " item " << i;
        }
    }
}

// With one item, or items all at one point, every verb must leave them at (7, 8): a zero span must
// not turn into a non-finite position.
TEST_F(ArrangementVerbs, OneItemOrItemsAtOnePointStayFinite) {
    placeTargets(*gui, {{"T1", 7, 8}, {"T2", 7, 8}});
    for (const char* verb : {"CONTRACT", "EXPAND", "SPACING", "OVAL", "CIRCLE", "ALIGN"}) {
        for (const char* items : {" S1", " S1 S2 S3"}) {
            placeSources(*gui, {{"S1", 7, 8}, {"S2", 7, 8}, {"S3", 7, 8}});
            // SPACING and ALIGN need a direction word, so each gets one.
            const std::string tail = std::string(verb) == "SPACING" ? " HORIZONTAL"
                                     : std::string(verb) == "ALIGN" ? " CENTRE"
                                                                    : "";
            EXPECT_EQ(run(verb + std::string(items) + tail), 0);
            for (const Point& p : sourcePoints()) {
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << verb << items;
                EXPECT_NEAR(p.x, 7, 1e-4) << verb << items;
                EXPECT_NEAR(p.y, 8, 1e-4) << verb << items;
            }
        }
    }
    // One target keeps its radius of 33. Two targets at one point have no spread and get 0, and
    // the other's radius stays finite.
    gui->targets[0].ownRadius = 33.0f;
    EXPECT_EQ(run("NORMALISE T1"), 0);
    EXPECT_EQ(gui->targets[0].ownRadius, 33.0f) << "one target keeps its radius";
    EXPECT_EQ(run("NORMALISE T1 T2"), 0);
    EXPECT_EQ(gui->targets[0].ownRadius, 0.0f);
    EXPECT_TRUE(std::isfinite(gui->targets[1].ownRadius));
}

TEST_F(ArrangementVerbs, NormaliseSetsTheOwnRadiusOfTheAddressedTargetsOnly) {
    // Targets lie 10 apart on y, with a source far away. The logged 10.00 shows the source at y
    // 500 is not counted. Each addressed target gets a radius of 15 and is switched off the global
    // radius.
    placeTargets(*gui, {{"T1", 0, 0}, {"T2", 0, 10}, {"T3", 0, 20}});
    placeSources(*gui, {{"S1", 0, 500}});
    clearConsoleLog(*gui);
    EXPECT_EQ(run("NORMALISE T1 T2 T3 S1"), 0);
    // at(1) is the second line; that index holds only because the log was cleared just before.
    EXPECT_EQ(consoleLines(*gui).at(1), "DISTANCE TO CENTRE = 10.00 10.00");
    for (int32_t t = 0; t < 3; ++t) {
        EXPECT_FLOAT_EQ(gui->targets[t].ownRadius, 15.0f);
        EXPECT_EQ(gui->targets[t].useGlobalRadius, 0);
    }
}

TEST_F(ArrangementVerbs, FindCentresTheViewOnAnItem) {
    placeSources(*gui, {{"S1", 30, -40}});
    gui->roomCount = 1;
    gui->rooms[0].name = "R1";
    gui->rooms[0].x = 100;
    gui->rooms[0].y = 200;
    gui->rooms[0].width = 50;
    gui->rooms[0].height = 20;
    EXPECT_EQ(run("FIND S1"), 0);
    // The view pans to the negative of the item's position: S1 at (30, -40) gives (-30, 40).
    EXPECT_EQ(gui->view.viewPanX, -30.0f);
    EXPECT_EQ(gui->view.viewPanY, 40.0f);
    EXPECT_EQ(run("FIND R1"), 0);
    // A room is found by the middle of its rectangle: (100 + 25, 200 + 10) gives a pan of (-125,
    // -210).
    EXPECT_EQ(gui->view.viewPanX, -125.0f);
    EXPECT_EQ(gui->view.viewPanY, -210.0f);
    // An unknown name answers 1 with an error and leaves the pan where it was.
    EXPECT_EQ(run("FIND NOBODY"), 1);
    EXPECT_EQ(gui->console.lastError, "NAMED OBJECT NOT FOUND");
    EXPECT_EQ(gui->view.viewPanX, -125.0f);
}

TEST_F(ArrangementVerbs, MarqueeAndRoomExchangeTheirRectangles) {
    placeSources(*gui, {{"S1", 0, 0}});
    gui->roomCount = 2;
    gui->rooms[0].name = "R1";
    gui->rooms[0].x = 100;
    gui->rooms[0].y = 200;
    gui->rooms[0].width = 50;
    gui->rooms[0].height = 20;
    gui->rooms[1].name = "R2";
    EXPECT_EQ(run("MARQUEE_TO_ROOM R1"), 0);
    // The marquee is the room's rectangle grown by 10 on each side: 100..150 by 200..220 gives 90,
    // 190, 160, 230.
    EXPECT_EQ(std::vector<int32_t>(gui->marqueeRect, gui->marqueeRect + 4),
              (std::vector<int32_t>{90, 190, 160, 230}));
    // Only a room can give a marquee; a source is refused with 1.
    EXPECT_EQ(run("MARQUEE_TO_ROOM S1"), 1);
    EXPECT_EQ(gui->console.lastError, "SPECIFIED ITEM MUST BE A ROOM");

    setMarquee(*gui, -10, -20, 30, 40);
    // Corners (-10, -20) and (30, 40) give room 1 an x of -10, a width of 40 and a height of 60,
    // and make it the current room.
    EXPECT_EQ(run("ROOM_TO_MARQUEE 1"), 0);
    EXPECT_EQ(gui->rooms[1].x, -10.0f);
    EXPECT_EQ(gui->rooms[1].height, 60.0f);
    EXPECT_EQ(gui->currentRoom, 1);
    EXPECT_EQ(run("ROOM_TO_MARQUEE R1"), 0);
    EXPECT_EQ(gui->rooms[0].width, 40.0f);
    // Index 2 is past the two rooms, -1 is negative, X names nothing and the last line has no
    // argument; all four answer 1 with the same error.
    for (const char* line :
         {"ROOM_TO_MARQUEE 2", "ROOM_TO_MARQUEE -1", "ROOM_TO_MARQUEE X", "ROOM_TO_MARQUEE"}) {
        EXPECT_EQ(run(line), 1) << line;
        EXPECT_EQ(gui->console.lastError, "NO ROOM SPECIFIED OR INVALID ROOM ID") << line;
    }
}

// The marquee's corners are held within the int32 range and may reach either end of it; the room
// set up from the marquee is held within the stage's reach, each edge apart.
TEST_F(ArrangementVerbs, ARoomSetUpFromAMarqueeAtTheEndsOfTheIntRangeIsHeldWithinTheReach) {
    constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();
    constexpr float R = kStageReach;
    // Each edge is clamped to plus or minus R on its own, and width and height are taken between
    // the clamped edges. Reversed corners therefore give negative extents, and the third row's
    // 0..max by min..0 becomes x 0, y -R, width R, height R.
    const struct {
        std::array<int32_t, 4> marquee;
        std::array<float, 4> room; // x, y, width, height
    } rows[] = {{{kLow, kLow, kHigh, kHigh}, {-R, -R, 2 * R, 2 * R}},
                {{kHigh, kHigh, kLow, kLow}, {R, R, -2 * R, -2 * R}},
                {{0, kLow, kHigh, 0}, {0, -R, R, R}}};
    gui->roomCount = 1;
    gui->rooms[0].name = "R1";
    for (const auto& row : rows) {
        const auto& m = row.marquee;
        setMarquee(*gui, m[0], m[1], m[2], m[3]);
        ASSERT_EQ(run("ROOM_TO_MARQUEE 0"), 0);
        const RoomRecord& room = gui->rooms[0];
        EXPECT_EQ((std::array<float, 4>{room.x, room.y, room.width, room.height}), row.room);
    }
    // Sources added to a room at the far end of the range are placed beyond it, then held.
    setMarquee(*gui, kHigh, kHigh, kHigh, kHigh);
    ASSERT_EQ(run("ROOM_TO_MARQUEE 0"), 0);
    // Setting the count to 0 first removes any sources, so both of the next two are added fresh
    // while room 0 is current.
    ASSERT_EQ(run("SET NUM_SOURCE 0"), 0);
    ASSERT_EQ(run("SET NUM_SOURCE 2"), 0);
    EXPECT_EQ(gui->sources[1].x, R);
    EXPECT_EQ(gui->sources[1].y, R);
}

TEST_F(ArrangementVerbs, AlignReportsOnTheStatusLine) {
    placeSources(*gui, {{"S1", 5, 1}, {"S2", -7, 9}});
    gui->console.verbose = 1; // status lines are copied into the console
    clearConsoleLog(*gui);
    // The result is not checked; only the status lines matter here.
    run("ALIGN S1 S2 TOP");
    const auto lines = consoleLines(*gui);
    // TOP 1.000000 is the smallest y of the two sources, S1's y of 1.
    for (const char* expected :
         {"GENERATE METRICS ...", "2 ITEMS", "ALIGN 2 OBJECTS", "ALIGN TO \"TOP\"", "TOP 1.000000"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

} // namespace
