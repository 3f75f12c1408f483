// What a line carries to the stage's reach keeps its size: a room moved by a verb that gives no
// size stops whole where its far edge meets the reach, and a note or a stage button past the
// reach is carried whole, so a note saves as itself on every round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patch_round_trip_support.h"
#include "stage_fixture.h"

namespace {

using patch_test::holdsLines;
using patch_test::loadAndSave;

constexpr float kReach = 16777216.0f;

std::string savedAfter(const std::vector<std::string>& lines) {
    StageFixture f;
    for (const std::string& line : lines) EXPECT_EQ(f.run(line), 0) << line;
    return f.gui->composePatchText(0);
}

TEST(StageReachCarried, ARoomMovedWithoutItsSizeKeepsItAndSavesAsItself) {
    const std::vector<std::string> head = {"HARD_RESET", "SET NUM_SOURCE 2", "SET NUM_ROOM 1"};
    const struct {
        const char* what;
        std::vector<std::string> lines;
        const char* roomLine;
    } rows[] = {
        {"ALIGN to an item at the reach",
         {"POS R1 X:0 Y:0 W:1000 H:1000", "POS S1 X:16777216 Y:0", "ALIGN S1 R1 RIGHT"},
         "POS R1 X:16776216.00 y:0.00 w:1000.00 h:1000.00"},
        {"POS with Y alone, there and back",
         {"POS R1 X:0 Y:0 W:100 H:100", "POS R1 Y:16777200", "POS R1 Y:0"},
         "POS R1 X:0.00 y:0.00 w:100.00 h:100.00"},
        {"POS with X alone stops at the reach",
         {"POS R1 X:0 Y:0 W:100 H:100", "POS R1 X:99999999999"},
         "POS R1 X:16777116.00 y:0.00 w:100.00 h:100.00"},
        {"SWAP_POS with an item at the reach",
         {"POS R1 X:0 Y:0 W:300 H:100", "POS S1 X:-16777216 Y:16777216", "SWAP_POS R1 S1"},
         "POS R1 X:-16777216.00 y:16777116.00 w:300.00 h:100.00"},
        {"CIRCLE about items at both ends",
         {"POS R1 X:0 Y:0 W:500 H:500", "POS S1 X:-16777216 Y:-16777216",
          "POS S2 X:16777216 Y:16777216", "CIRCLE R1 S1 S2"},
         "POS R1 X:0.00 y:-16777216.00 w:500.00 h:500.00"},
        {"EXPAND past the reach",
         {"POS R1 X:16000000 Y:0 W:400 H:400", "POS S1 X:0 Y:0", "EXPAND R1 S1"},
         "POS R1 X:16776816.00 y:0.00 w:400.00 h:400.00"},
        {"a size given has its edges held apart",
         {"POS R1 X:16777200 Y:0 W:100 H:100"},
         "POS R1 X:16777200.00 y:0.00 w:16.00 h:100.00"},
        {"a room as wide as the reach stays",
         {"POS R1 X:-16777216 Y:0 W:33554432 H:10", "POS R1 X:5"},
         "POS R1 X:-16777216.00 y:0.00 w:33554432.00 h:10.00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<std::string> lines = head;
        lines.insert(lines.end(), row.lines.begin(), row.lines.end());
        const std::string saved = savedAfter(lines);
        EXPECT_TRUE(holdsLines(saved, row.roomLine)) << saved.substr(0, saved.find("LEVEL R1"));
        const auto reloaded = loadAndSave(saved);
        EXPECT_TRUE(reloaded.failed.empty());
        EXPECT_EQ(reloaded.saved, saved);
    }
}

} // namespace
