// No level, size or slice value is NaN or infinite: a reader refuses a value that is not a
// finite number, naming the line; a level of zero saves as -inf, which reads back; and every save
// loads back, with no failed line, to the same file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dsp_link/state_pins.h"
#include "dsp_link_recording_gui.h"
#include "patch_round_trip_support.h"
#include "stage_fixture.h"
#include "view/pages/mixer/fader_drag.h"

namespace {

using patch_test::holdsLines;
using patch_test::loadAndSave;

// Whether the saved text spells a number that is not finite, other than -inf: the dB of a
// level of zero, which every level line reads back as zero.
bool holdsNonFinite(const std::string& saved) {
    for (size_t at = saved.find("inf"); at != std::string::npos; at = saved.find("inf", at + 1))
        if (at == 0 || saved[at - 1] != '-') return true;
    return saved.find("nan") != std::string::npos;
}

// A save loads back, with no failed line, to the same file.
void expectReloadsAsItself(const std::string& saved) {
    EXPECT_FALSE(holdsNonFinite(saved));
    const auto reloaded = loadAndSave(saved);
    EXPECT_TRUE(reloaded.failed.empty()) << reloaded.failed.front();
    const auto differ = patch_test::firstDifferingLines(saved, reloaded.saved);
    EXPECT_EQ(differ.number, 0) << differ.left << " | " << differ.right;
}

const std::vector<std::string> kFourSources = {
    "HARD_RESET",       "SET NUM_SOURCE 4", "SET NUM_ROOM 1",   "POS S1 X:0 Y:0",
    "POS S2 X:10 Y:10", "POS S3 X:20 Y:20", "POS S4 X:30 Y:30", "SLICE_M S:1 X:4\tS1\tS2\tS3\tS4"};

// Runs the drift to slice 1 to its end, as the timer does.
void driftToSliceOne(StageFixture& f) {
    ASSERT_EQ(f.run("WAKE_NOW"), 0);
    ASSERT_EQ(f.run("DRIFT_TO_SLICE S:0.05 0"), 0);
    for (int tick = 0; tick < 100 && f.gui->sliceDrift.drifting; ++tick) f.gui->onTimer();
    ASSERT_EQ(f.gui->sliceDrift.drifting, 0);
}

TEST(NonFiniteValues, ASliceRowWithAValueThatIsNoNumberIsRefusedWhole) {
    const struct {
        const char* row;
        const char* message;
    } rows[] = {
        {"SLICE_X S:1 X:4\t2147483647\tinf\tnan\t1e30",
         "SLICE INPUT -> VALUE 2 (inf) IS NOT A NUMBER"},
        {"SLICE_Y S:1 X:4\t-1e30\t-inf\t16777217\t-2147483648",
         "SLICE INPUT -> VALUE 2 (-inf) IS NOT A NUMBER"},
        {"SLICE_S S:1 X:4\tinf\tnan\t1e30\t3", "SLICE INPUT -> VALUE 1 (inf) IS NOT A NUMBER"},
        {"SLICE_L S:1 X:4\tnan\tinf\t-inf\t1", "SLICE INPUT -> VALUE 1 (nan) IS NOT A NUMBER"},
        {"SLICE_S S:1 X:4\t1\t2\t1e39\t3", "SLICE INPUT -> VALUE 3 (1e39) IS NOT A NUMBER"},
        {"SLICE_L S:1 X:4\t1\t0.5\t-0.25\t1", "SLICE INPUT -> VALUE 3 (-0.25) IS A LEVEL BELOW 0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        StageFixture f;
        for (const std::string& line : kFourSources) ASSERT_EQ(f.run(line), 0) << line;
        const SliceRecord before = f.gui->slices[0];
        EXPECT_EQ(f.run(row.row), 1);
        EXPECT_EQ(f.gui->console.lastError, row.message);
        // Nothing of the row is stored.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(f.gui->slices[0].x[k], before.x[k]);
            EXPECT_EQ(f.gui->slices[0].size[k], before.size[k]);
            EXPECT_EQ(f.gui->slices[0].level[k], before.level[k]);
        }
    }
}

// The probe of the report: rows with values that are no number, then a drift. The rows are
// refused, the drift lands on what was stored, and the desk saves and reloads as itself.
TEST(NonFiniteValues, ADriftAfterRefusedRowsSavesNoNonFiniteNumber) {
    StageFixture f;
    for (const std::string& line : kFourSources) ASSERT_EQ(f.run(line), 0) << line;
    for (const char* row :
         {"SLICE_X S:1 X:4\t2147483647\tinf\tnan\t1e30",
          "SLICE_Y S:1 X:4\t-1e30\t-inf\t16777217\t-2147483648",
          "SLICE_S S:1 X:4\tinf\tnan\t1e30\t3", "SLICE_L S:1 X:4\tnan\tinf\t-inf\t1"})
        EXPECT_EQ(f.run(row), 1) << row;
    driftToSliceOne(f);
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(std::isfinite(f.gui->sources[s].size)) << s;
        EXPECT_TRUE(std::isfinite(f.gui->sources[s].level)) << s;
    }
    expectReloadsAsItself(f.gui->composePatchText(0));
}

// Finite values, however large, stay as the rows read them: the drift lands positions on the
// reach, and sizes and levels save as numbers that load back.
TEST(NonFiniteValues, LargeFiniteSliceValuesDriftAndSaveAsNumbers) {
    StageFixture f;
    for (const std::string& line : kFourSources) ASSERT_EQ(f.run(line), 0) << line;
    // S2's size at the float range's low end: a drift from it to the high end is no overflow.
    ASSERT_EQ(f.run("SET_SIZE S2 -3e38"), 0);
    for (const char* row :
         {"SLICE_X S:1 X:4\t2147483647\t1e30\t-1e30\t16777217",
          "SLICE_Y S:1 X:4\t-1e30\t-2147483648\t16777217\t3", "SLICE_S S:1 X:4\t1e30\t3e38\t0.5\t3",
          "SLICE_L S:1 X:4\t1e30\t0\t0.5\t1"})
        ASSERT_EQ(f.run(row), 0) << row;
    const SliceRecord& slice = f.gui->slices[0];
    EXPECT_EQ(slice.x[1], 1e30f);
    EXPECT_EQ(slice.size[1], 3e38f);
    EXPECT_EQ(slice.level[0], 1e30f);
    f.run("SET_SIZE S2 -3e38"); // the start of S2's drift
    driftToSliceOne(f);
    EXPECT_EQ(f.gui->sources[1].x, 16777216.0f);
    EXPECT_EQ(f.gui->sources[1].size, 3e38f);
    EXPECT_EQ(f.gui->sources[0].level, 1e30f);
    EXPECT_EQ(f.gui->sources[1].level, 0.0f);
    const std::string saved = f.gui->composePatchText(0);
    EXPECT_TRUE(holdsLines(saved, "LEVEL S2 -inf")) << "a level of zero";
    expectReloadsAsItself(saved);
}

TEST(NonFiniteValues, AMixerLevelThatIsNoFiniteGainIsRefused) {
    const struct {
        const char* line;
        const char* message;
    } rows[] = {
        {"INPUT_MIXER S1 LEVEL_PIN 1 nan", "LEVEL_PIN - LEVEL OUT OF RANGE"},
        {"INPUT_MIXER S1 LEVEL_PIN 1 inf", "LEVEL_PIN - LEVEL OUT OF RANGE"},
        {"INPUT_MIXER S1 LEVEL_PIN 1 1000", "LEVEL_PIN - LEVEL OUT OF RANGE"},
        {"OUTPUT_MIXER T1 LEVEL_CHANNEL 1 NAN", "LEVEL_CHANNEL - LEVEL OUT OF RANGE"},
        {"INPUT_MIXER S1 LEVEL_MASTER inf", "LEVEL_MASTER - LEVEL OUT OF RANGE"},
        {"OUTPUT_MIXER T1 LEVEL_MASTER nan", "LEVEL_MASTER - LEVEL OUT OF RANGE"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        StageFixture f;
        for (const char* line : {"HARD_RESET", "SET NUM_SOURCE 1", "SET NUM_TARGET 1"}) f.run(line);
        const std::string before = f.gui->composePatchText(0);
        EXPECT_EQ(f.run(row.line), 1);
        EXPECT_EQ(f.gui->console.lastError, row.message);
        EXPECT_EQ(f.gui->composePatchText(0), before);
    }
}

// A level of zero, from -INF, saves as -inf, which every level line reads back as zero; a
// silent feedback path, which FEEDBACK would read as no number, saves in dB low enough to come
// back as zero.
TEST(NonFiniteValues, ALevelOfZeroComesBackAsZero) {
    StageFixture f;
    for (const char* line :
         {"HARD_RESET", "SET NUM_SOURCE 2", "SET NUM_TARGET 2", "CABLE S1 T1", "LEVEL S1 -INF",
          "CABLE_LEVEL S1 T1 -INF", "SET_MASTER -INF", "OUTPUT_MIXER T1 LEVEL_PIN 1 -INF",
          "INPUT_MIXER S2 LEVEL_MASTER -INF", "FEEDBACK S2 T2", "FEEDBACK_LEVEL S2 T2 -2000"})
        ASSERT_EQ(f.run(line), 0) << line;
    const std::string saved = f.gui->composePatchText(0);
    for (const char* line : {"LEVEL S1 -inf", "CABLE S1 T1 X:-inf", "SET_MASTER -inf",
                             "OUTPUT_MIXER T1 LEVEL_PIN 1 -inf", "INPUT_MIXER S2 LEVEL_MASTER -inf",
                             "FEEDBACK T2 S2 -1000.0000"})
        EXPECT_TRUE(holdsLines(saved, line)) << line;
    expectReloadsAsItself(saved);
}

// A finite level too low for a float's gain gives the gain 0, as -INF does: the same pins are
// sent, and the save writes -inf, the patch files' zero, which reads back as itself.
TEST(NonFiniteValues, AFiniteLevelTooLowForAGainIsZeroAsMinusInfIs) {
    const struct {
        const char* line;
        const char* zeroLine; // the same level given as -INF
        const char* saved;
    } rows[] = {
        {"OUTPUT_MIXER T1 LEVEL_PIN 1 -1e30", "OUTPUT_MIXER T1 LEVEL_PIN 1 -INF",
         "OUTPUT_MIXER T1 LEVEL_PIN 1 -inf"},
        {"INPUT_MIXER S1 LEVEL_PIN 1 -1000", "INPUT_MIXER S1 LEVEL_PIN 1 -INF",
         "INPUT_MIXER S1 LEVEL_PIN 1 -inf"},
        {"INPUT_MIXER S2 LEVEL_MASTER -1e30", "INPUT_MIXER S2 LEVEL_MASTER -INF",
         "INPUT_MIXER S2 LEVEL_MASTER -inf"},
        {"LEVEL S1 -1000", "LEVEL S1 -INF", "LEVEL S1 -inf"},
        {"TRIM T2 -1e30", "LEVEL T2 -INF", "LEVEL T2 -inf"},
        {"TRIM T2 -1e39", "LEVEL T2 -INF", "LEVEL T2 -inf"},
        {"CABLE_LEVEL S1 T1 -1e39", "CABLE_LEVEL S1 T1 -INF", "CABLE S1 T1 X:-inf"},
        {"CABLE S2 T2 X:-1000", "CABLE S2 T2 X:-INF", "CABLE S2 T2 X:-inf"},
        {"CABLE_LEVEL S1 T1 -1e30", "CABLE_LEVEL S1 T1 -INF", "CABLE S1 T1 X:-inf"},
    };
    const auto runWith = [](const char* level) {
        auto gui = makeGui();
        for (const char* line :
             {"HARD_RESET", "SET NUM_SOURCE 2", "SET NUM_TARGET 2", "CABLE S1 T1",
              "INPUT_MIXER S1 ADD_PIN 1", "OUTPUT_MIXER T1 ADD_PIN 1", level})
            EXPECT_EQ(gui->executeCommandString(line), 0) << line;
        gui->sendStateToDsp();
        return gui;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const auto typed = runWith(row.line);
        const auto zero = runWith(row.zeroLine);
        for (const StatePin& pin : kStatePinsInRestoreOrder)
            EXPECT_EQ(typed->lastSent(pin.pinId), zero->lastSent(pin.pinId)) << pin.pinId;
        const std::string saved = typed->composePatchText(0);
        EXPECT_TRUE(holdsLines(saved, row.saved));
        EXPECT_EQ(saved, zero->composePatchText(0));
        expectReloadsAsItself(saved);
    }
}

// A feedback gain saves as FEEDBACK reads it back: held to its cap of +12 dB, and one too small
// for the linear text's decimals in dB (before, it read as no number and came back at -6 dB).
TEST(NonFiniteValues, FeedbackGainsSaveAsTheyComeBack) {
    StageFixture f;
    for (const char* line :
         {"HARD_RESET", "SET NUM_SOURCE 2", "SET NUM_TARGET 2", "FEEDBACK S1 T1", "FEEDBACK S2 T2",
          "FEEDBACK_LEVEL S1 T1 13", "FEEDBACK_LEVEL S2 T2 -250"})
        ASSERT_EQ(f.run(line), 0) << line;
    const std::string saved = f.gui->composePatchText(0);
    EXPECT_TRUE(holdsLines(saved, "FEEDBACK T1 S1 4.0000"));
    EXPECT_TRUE(holdsLines(saved, "FEEDBACK T2 S2 -250.0000"));
    expectReloadsAsItself(saved);
}

// Every other reader of a number: a value past a float's range, or whose gain a float cannot
// hold, is refused, naming it, and changes nothing.
TEST(NonFiniteValues, OtherReadersRefuseAValuePastAFloat) {
    const std::string forty(40, '9');
    const struct {
        std::string line;
        std::string message;
    } rows[] = {
        {"NOTE X:0 Y:0 S:" + forty + " \"BIG\"", "NAMED VALUE OUT OF RANGE : S:" + forty},
        {"SET_MOVEMENT G1 X:" + forty + " Y:0 YES", "NAMED VALUE OUT OF RANGE : X:" + forty},
        {"POS S1 X:-" + forty + " Y:0", "NAMED VALUE OUT OF RANGE : X:-" + forty},
        // A key word cut from inside the quotes takes the closing quote with it; L: is still
        // outside them.
        {"NOTE X:0 Y:0 S:20 RED:1 GREEN:1 BLUE:1 \"NOW:1" + forty + "\" L:" + forty,
         "NAMED VALUE OUT OF RANGE : L:" + forty},
        {"SET_SIZE S1 1e39", "NO SIZE PARAMETER SPECIFIED"},
        {"FEEDBACK_LEVEL S1 T1 1000", "FEEDBACK LEVEL OUT OF RANGE"},
        {"FEEDBACK_LEVEL S1 T1 1e39", "FEEDBACK LEVEL OUT OF RANGE"},
        {"CABLE S1 T1 X:800", "CABLE - LEVEL OUT OF RANGE"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        StageFixture f;
        for (const char* line : {"HARD_RESET", "SET NUM_SOURCE 1", "SET NUM_TARGET 1",
                                 "SET NUM_GROUP 1", "FEEDBACK S1 T1"})
            ASSERT_EQ(f.run(line), 0) << line;
        const std::string before = f.gui->composePatchText(0);
        EXPECT_EQ(f.run(row.line), 1);
        EXPECT_EQ(f.gui->console.lastError, row.message);
        EXPECT_EQ(f.gui->composePatchText(0), before);
    }
}

// A value too small for twelve decimals saves with as many as it takes (before, twelve zeros,
// which read back as 0, so the next save differed).
TEST(NonFiniteValues, TinyValuesSaveWithTheDecimalsThatGiveThemBack) {
    StageFixture f;
    for (const std::string& line : kFourSources) ASSERT_EQ(f.run(line), 0) << line;
    for (const char* line : {"SET_ZERO 0.00000000000001", "SLICE_L S:1 X:4\t1e-45\t1e-20\t0.5\t1"})
        ASSERT_EQ(f.run(line), 0) << line;
    const std::string saved = f.gui->composePatchText(0);
    EXPECT_TRUE(holdsLines(saved, "SET_ZERO 0.00000000000001"));
    EXPECT_EQ(saved.find("0.000000000000\n"), std::string::npos);
    expectReloadsAsItself(saved);
}

// A panel placed or sized at a float's end, or at an anchor moved past it, is held there: the
// save holds finite positions (before, X:inf and X:-inf, which read back as 0).
TEST(NonFiniteValues, APanelPlacedAtAFloatsEndSavesAPositionThatReadsBack) {
    const std::string largest = "340282346638528859811704183484516925440"; // a float's largest
    StageFixture f;
    for (const std::string& line :
         {"POSITION_PANEL_AT DELAY X:" + largest + " Y:0",
          "PANEL_SETUP FILTERS X:10 Y:20 W:" + largest + " H:100 S:2",
          std::string("POSITION_PANEL_AT FILTERS X:0 Y:0"), "_AT X:" + largest,
          "_AT+ X:" + largest + " Y:" + largest, std::string("POSITION_PANEL_AT FFT X:0 Y:0")})
        ASSERT_EQ(f.run(line), 0) << line;
    const std::string saved = f.gui->composePatchText(0);
    const auto holdsPanelAt = [&saved](const std::string& head) {
        return saved.find("\nPANEL_SETUP " + head + " Y:") != std::string::npos;
    };
    EXPECT_TRUE(holdsPanelAt("DELAY X:" + largest));
    EXPECT_TRUE(holdsPanelAt("FILTERS X:-" + largest));
    // The anchor moved past a float is held at its end.
    EXPECT_NE(saved.find("\nPANEL_SETUP FFT X:" + largest + " Y:" + largest + " "),
              std::string::npos);
    expectReloadsAsItself(saved);
}

// A key inside a note's words with a number no float holds is no value the line gives: the note
// is kept, with its words, and saves as itself.
TEST(NonFiniteValues, ANoteWhoseWordsHoldAnUnfitKeyIsKept) {
    const std::string words = "HOUR:" + std::string(40, '1') + " AND X:-" + std::string(40, '9');
    StageFixture f;
    ASSERT_EQ(f.run("NOTE X:10 Y:20 S:20 \"" + words + "\""), 0);
    ASSERT_EQ(f.gui->noteCount, 1);
    EXPECT_EQ(std::string(f.gui->notes[0].text), words);
    const std::string saved = f.gui->composePatchText(0);
    EXPECT_TRUE(holdsLines(saved, "NOTE X:10.00 Y:20.00 S:20.00 RED:0.00 GREEN:0.00 BLUE:0.00 "
                                  "L:0.00 \"" +
                                      words + "\""));
    expectReloadsAsItself(saved);
}

} // namespace

namespace {

// A wheel step on a fader never takes a level past a float: the level stays where it was.
TEST(NonFiniteValues, AWheelStepKeepsALevelAFloatHolds) {
    const float top = static_cast<float>(std::pow(10.0, 770.5 * 0.05)); // LEVEL S1 770.5
    EXPECT_EQ(fader_drag::levelAfterWheelStep(top, 0.5f), top);
    EXPECT_FLOAT_EQ(fader_drag::levelAfterWheelStep(1.0f, 0.5f), dbToGain(0.5f));
    EXPECT_EQ(fader_drag::levelAfterWheelStep(0.0f, 0.5f), 0.0f);
}

} // namespace
