// Sources and targets named with numbers keep every mixer line that holds those numbers: a
// mixer line reads its items from the words before the sub-verb, and its pins and levels after.
#include <gtest/gtest.h>

#include "saved_names_support.h"

namespace {

const std::vector<std::string> kNumberNamedMixers = {
    "HARD_RESET",
    "SET NUM_SOURCE 4",
    "SET NUM_TARGET 4",
    "INPUT_MIXER S1 ADD_PIN 3",
    "INPUT_MIXER S1 LEVEL_PIN 3 -6",
    "INPUT_MIXER S1 ADD_PIN 2",
    "INPUT_MIXER S1 PHASE_PIN 2 -1",
    "INPUT_MIXER S2 ADD_PIN 4",
    "INPUT_MIXER S2 LEVEL_PIN 4 -6",
    "INPUT_MIXER S2 MUTE_PIN 4",
    "INPUT_MIXER S2 LEVEL_MASTER -6",
    "OUTPUT_MIXER T1 ADD_PIN 4",
    "OUTPUT_MIXER T1 LEVEL_PIN 4 -6",
    "OUTPUT_MIXER T2 ADD_PIN 3",
    "OUTPUT_MIXER T2 ADD_PIN 2",
    "OUTPUT_MIXER T2 PHASE_PIN 2 -1",
    "NAME S3 3",
    "NAME S2 -6.0000",
    "NAME T1 2",
    "NAME T4 4",
};

TEST(MixerNumberNames, MixerLinesKeepTheirNumbersThroughSaveReloadAndSave) {
    auto gui = std::make_unique<QX_GUI>();
    ASSERT_EQ(patch_test::runLines(*gui, kNumberNamedMixers), std::vector<std::string>());
    std::unique_ptr<QX_GUI> loaded;
    const saved_names::RoundTrip trip = saved_names::throughFile(*gui, &loaded);
    EXPECT_NE(trip.saved.find("INPUT_MIXER -6.0000 LEVEL_PIN 4 -6.0000\n"), std::string::npos);
    EXPECT_EQ(trip.loadErrors, 0) << loaded->failedLines[0];
    const patch_test::DifferingLines lines =
        patch_test::firstDifferingLines(trip.saved, trip.reloaded);
    EXPECT_EQ(lines.left + " / " + lines.right, " / ");
    for (int m = 0; m < 64; ++m) {
        EXPECT_EQ(loaded->inputMixers[m].pinCount, gui->inputMixers[m].pinCount) << m;
        EXPECT_EQ(loaded->outputMixers[m].pinCount, gui->outputMixers[m].pinCount) << m;
    }
}

// The mixers are the items named before the sub-verb; a number there with no item so named is
// the mixer's number, and an item named like a sub-verb is still a mixer before it.
TEST(MixerNumberNames, TheMixersAreTheWordsBeforeTheSubVerb) {
    const struct {
        std::vector<std::string> lines;
        int mixer;    // the input mix that holds the new pin
        int pinCount; // its slots afterwards
    } rows[] = {
        {{"NAME S3 3", "INPUT_MIXER S1 ADD_PIN 3"}, 0, 2},
        {{"NAME S3 3", "INPUT_MIXER 3 ADD_PIN 1"}, 2, 2},
        {{"INPUT_MIXER 2 ADD_PIN 1"}, 3, 2}, // no item named 2: mixer 2 + 1
        {{"NAME S2 ADD_PIN", "INPUT_MIXER ADD_PIN ADD_PIN 5"}, 1, 2},
        {{"NAME S2 MID", "INPUT_MIXER MID MID 5 6"}, 1, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines.back());
        auto gui = std::make_unique<QX_GUI>();
        std::vector<std::string> lines = {"HARD_RESET", "SET NUM_SOURCE 4"};
        lines.insert(lines.end(), row.lines.begin(), row.lines.end());
        EXPECT_EQ(patch_test::runLines(*gui, lines), std::vector<std::string>());
        EXPECT_EQ(gui->inputMixers[row.mixer].pinCount, row.pinCount);
    }
}

} // namespace
