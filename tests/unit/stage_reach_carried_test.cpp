// What a line carries to the stage's reach keeps its size: a room moved by a verb that gives no
// size stops whole where its far edge meets the reach, and a note or a stage button past the
// reach is carried whole, so a note saves as itself on every round.
#include <gtest/gtest.h>

#include <regex>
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

// A room moved without its size stops whole at the reach, saves as itself, and the console
// names it (as it names a source or a note held there) whenever the line held it.
TEST(StageReachCarried, ARoomMovedWithoutItsSizeKeepsItAndSavesAsItself) {
    const std::vector<std::string> head = {"HARD_RESET", "SET NUM_SOURCE 2", "SET NUM_ROOM 1"};
    const struct {
        const char* what;
        std::vector<std::string> lines;
        const char* roomLine;
        bool named; // the console says R1 was held
    } rows[] = {
        {"ALIGN to an item at the reach",
         {"POS R1 X:0 Y:0 W:1000 H:1000", "POS S1 X:16777216 Y:0", "ALIGN S1 R1 RIGHT"},
         "POS R1 X:16776216.00 y:0.00 w:1000.00 h:1000.00",
         true},
        {"POS with Y alone, there and back",
         {"POS R1 X:0 Y:0 W:100 H:100", "POS R1 Y:16777200", "POS R1 Y:0"},
         "POS R1 X:0.00 y:0.00 w:100.00 h:100.00",
         true},
        {"POS with X alone stops at the reach",
         {"POS R1 X:0 Y:0 W:100 H:100", "POS R1 X:99999999999"},
         "POS R1 X:16777116.00 y:0.00 w:100.00 h:100.00",
         true},
        {"POS with X alone on the reach itself",
         {"POS R1 X:0 Y:0 W:1000 H:1000", "POS R1 X:16777216"},
         "POS R1 X:16776216.00 y:0.00 w:1000.00 h:1000.00",
         true},
        {"SWAP_POS with an item at the reach",
         {"POS R1 X:0 Y:0 W:300 H:100", "POS S1 X:-16777216 Y:16777216", "SWAP_POS R1 S1"},
         "POS R1 X:-16777216.00 y:16777116.00 w:300.00 h:100.00",
         true},
        {"CIRCLE laying the room by the reach",
         {"POS R1 X:0 Y:16776000 W:500 H:500", "POS S1 X:0 Y:16777216", "CIRCLE S1 R1"},
         "POS R1 X:-0.000026576525 y:16776716.00 w:500.00 h:500.00",
         true},
        {"CIRCLE about items at both ends, within the reach",
         {"POS R1 X:0 Y:0 W:500 H:500", "POS S1 X:-16777216 Y:-16777216",
          "POS S2 X:16777216 Y:16777216", "CIRCLE R1 S1 S2"},
         "POS R1 X:0.00 y:-16777216.00 w:500.00 h:500.00",
         false},
        {"EXPAND past the reach",
         {"POS R1 X:16000000 Y:0 W:400 H:400", "POS S1 X:0 Y:0", "EXPAND R1 S1"},
         "POS R1 X:16776816.00 y:0.00 w:400.00 h:400.00",
         true},
        {"a size given has its edges held apart",
         {"POS R1 X:16777200 Y:0 W:100 H:100"},
         "POS R1 X:16777200.00 y:0.00 w:16.00 h:100.00",
         true},
        {"TRANSPORT of a room of a fractional size",
         {"POS R1 X:-9999999 Y:0 W:1000.5 H:10", "TRANSPORT R1 X:20000000"},
         "POS R1 X:16776216.00 y:0.00 w:1000.50 h:10.00",
         true},
        {"MOVE of a room inside the reach, a float's step from it",
         {"POS R1 X:16777215 Y:0 W:1.5 H:10", "MOVE R1 Y:5"},
         "POS R1 X:16777215.00 y:5.00 w:1.50 h:10.00",
         false},
        {"a room as wide as the reach stays",
         {"POS R1 X:-16777216 Y:0 W:33554432 H:10", "POS R1 X:5"},
         "POS R1 X:-16777216.00 y:0.00 w:33554432.00 h:10.00",
         true},
    };
    const std::string held = "R1 HELD WITHIN THE STAGE : -16777216 TO 16777216";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        StageFixture f;
        for (const std::string& line : head) ASSERT_EQ(f.run(line), 0) << line;
        for (const std::string& line : row.lines) ASSERT_EQ(f.run(line), 0) << line;
        const std::string saved = f.gui->composePatchText(0);
        EXPECT_TRUE(holdsLines(saved, row.roomLine)) << saved.substr(0, saved.find("LEVEL R1"));
        EXPECT_EQ(f.consoleHas(held), row.named);
        const auto reloaded = loadAndSave(saved);
        EXPECT_TRUE(reloaded.failed.empty());
        EXPECT_EQ(reloaded.saved, saved);
    }
}

// A stage button a line takes past the reach is carried whole and named, as a room is.
TEST(StageReachCarried, AStageButtonCarriedToTheReachIsNamed) {
    StageFixture f;
    ASSERT_EQ(f.run("BUTTON X:16777200 Y:0 W:60 H:20 \"TOGGLE_MUTE S1\""), 0);
    const AnnotationButton& b = f.gui->annotations.stageAnnotations.buttons[0];
    EXPECT_EQ(b.x, kReach - 60.0f);
    EXPECT_EQ(b.width, 60.0f);
    EXPECT_TRUE(f.consoleHas("BUTTON 1 HELD WITHIN THE STAGE : -16777216 TO 16777216"));
}

// The NOTE line's centre, as the writer gives it: X and Y each with two decimals.
bool centreHasTwoDecimals(const std::string& saved) {
    static const std::regex line(R"(\nNOTE X:-?[0-9]+\.[0-9]{2} Y:-?[0-9]+\.[0-9]{2} S:)");
    return std::regex_search(saved, line);
}

TEST(StageReachCarried, ANoteAtTheReachSavesAsItselfOverThreeRounds) {
    const char* const notes[] = {
        "NOTE X:16777200 Y:100 S:20 \"FARNOTE\"",
        "NOTE X:16777216 Y:0 S:1 \"N\"",
        "NOTE X:-16777216 Y:-16777216 S:3 RED:1 GREEN:1 BLUE:1 L:1 \"LOW CORNER\"",
        "NOTE X:99999999999 Y:99999999999 S:7 \"FAR OUT\"",
        "NOTE X:16777000 Y:16777215 S:13 \"W\"",
        "NOTE X:8388608 Y:-8388607 S:11 \"ACROSS A BINADE\"",
    };
    for (const char* note : notes) {
        SCOPED_TRACE(note);
        const std::string first = savedAfter({"HARD_RESET", note});
        EXPECT_TRUE(centreHasTwoDecimals(first)) << first.substr(first.find("\nNOTE"));
        const auto second = loadAndSave(first);
        EXPECT_TRUE(second.failed.empty());
        EXPECT_EQ(second.saved, first);
        const auto third = loadAndSave(second.saved);
        EXPECT_EQ(third.saved, first);
    }
}

// Every size of note at each end of the reach, and past it: the NOTE line the writer gives for
// it, run again, gives the same line, with its centre at two decimals.
TEST(StageReachCarried, ANoteOfAnySizeAtTheReachSavesTheCentreThatGivesItBack) {
    StageFixture f;
    const char* const places[] = {"X:16777216 Y:16777216", "X:-16777216 Y:-16777216",
                                  "X:99999999999 Y:-99999999999", "X:16777100 Y:-16777100",
                                  "X:8388608 Y:8388607"};
    for (const char* place : places) {
        for (int size = 1; size <= 40; ++size) {
            for (const char* text : {"N", "FARNOTE", "A LONGER NOTE, 1 2 3"}) {
                const std::string line = std::string("NOTE ") + place +
                                         " S:" + std::to_string(size) + " \"" + text + "\"";
                SCOPED_TRACE(line);
                f.run("HARD_RESET");
                ASSERT_EQ(f.run(line), 0);
                const std::string saved = f.gui->writeNoteLines();
                ASSERT_TRUE(centreHasTwoDecimals(saved)) << saved;
                const size_t at = saved.find("NOTE X:");
                const std::string savedLine = saved.substr(at, saved.find('\n', at) - at);
                f.run("HARD_RESET");
                ASSERT_EQ(f.run(savedLine), 0);
                ASSERT_EQ(f.gui->writeNoteLines(), saved);
            }
        }
    }
}

// A note dragged far out keeps a corner that its saved centre gives back.
TEST(StageReachCarried, ANoteDraggedFarOutSavesTheCentreThatGivesItBack) {
    StageFixture f;
    ASSERT_EQ(f.run("NOTE X:0 Y:0 S:1 \"A\""), 0);
    f.gui->stage.pickedTarget = 0;
    for (float pointer = 8388600.0f; pointer <= 8388620.0f; pointer += 1.0f) {
        for (float grab : {0.0f, 0.5f, -1.25f}) {
            SCOPED_TRACE(std::to_string(pointer) + " " + std::to_string(grab));
            f.gui->stage.pointerStageX = f.gui->stage.pointerStageY = pointer;
            f.gui->stage.grabOffsetX = f.gui->stage.grabOffsetY = grab;
            f.gui->dragAnnotation();
            const std::string saved = f.gui->writeNoteLines();
            ASSERT_TRUE(centreHasTwoDecimals(saved)) << saved;
            const NoteRecord dragged = f.gui->notes[0];
            const size_t at = saved.find("NOTE X:");
            ASSERT_EQ(f.run(saved.substr(at, saved.find('\n', at) - at)), 0);
            EXPECT_EQ(f.gui->notes[1].x, dragged.x);
            EXPECT_EQ(f.gui->notes[1].y, dragged.y);
            f.gui->noteCount = 1;
        }
    }
}

// A note larger than the whole stage spans it from edge to edge, wherever its centre was, so
// it saves the origin as its centre on every round (held edge by edge, an off-centre one saved
// a centre that moved on every load).
TEST(StageReachCarried, ANoteLargerThanTheStageSpansItAndSavesAsItself) {
    const char* const notes[] = {
        "NOTE X:0 Y:12000000 S:7000000 RED:1 GREEN:1 BLUE:1 L:1 \"I\"",
        "NOTE X:100 Y:7 S:99999999999 \"HI\"",
        "NOTE X:-16777000 Y:-16777000 S:7000000 \"WIDE NOTE\"",
    };
    for (const char* note : notes) {
        SCOPED_TRACE(note);
        StageFixture f;
        ASSERT_EQ(f.run(note), 0);
        const NoteRecord& held = f.gui->notes[0];
        EXPECT_EQ(held.y, -kReach);
        EXPECT_EQ(held.height, 2.0f * kReach);
        const std::string first = f.gui->composePatchText(0);
        EXPECT_TRUE(centreHasTwoDecimals(first));
        const auto second = loadAndSave(first);
        EXPECT_TRUE(second.failed.empty());
        EXPECT_EQ(second.saved, first);
        EXPECT_EQ(loadAndSave(second.saved).saved, first);
    }
}

TEST(StageReachCarried, ANoteOrButtonPastTheReachKeepsItsSize) {
    StageFixture f;
    ASSERT_EQ(f.run("NOTE X:16777200 Y:100 S:20 \"FARNOTE\""), 0);
    ASSERT_EQ(f.run("NOTE X:0 Y:0 S:20 \"FARNOTE\""), 0);
    ASSERT_EQ(f.run("BUTTON X:16777200 Y:-16777220 W:100 H:12 \"PAGE MATRIX\""), 0);
    const NoteRecord& note = f.gui->notes[0];
    EXPECT_EQ(note.width, f.gui->notes[1].width);
    EXPECT_EQ(note.height, 100.0f);
    EXPECT_LE(note.x + note.width, kReach);
    EXPECT_GT(note.x + note.width, kReach - 1.0f); // a float's step there
    const AnnotationButton& button = f.gui->annotations.stageAnnotations.buttons[0];
    EXPECT_EQ(button.x, kReach - 100.0f);
    EXPECT_EQ(button.width, 100.0f);
    EXPECT_EQ(button.y, -kReach);
    EXPECT_EQ(button.height, 12.0f);
}

} // namespace
