// Any name NAME or the naming entry accepts comes back: a stage named at random, saved and
// loaded into a fresh instance, writes the same patch and sends the same pins, so every cable,
// filter, delay, dynamics record and side chain is on its item again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "patch_round_trip_support.h"
#include "random_names.h"
#include "screen_fixture.h"
#include "state_pins_round_trip.h"

namespace {

using Lines = std::vector<std::string>;

// Names the speakers through the naming entry, as a double click and typing do.
std::string nameTargetByEntry(ScreenFixture& f, int32_t target, std::mt19937& random) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const std::string name = random_names::randomName(random);
        f.gui->currentTarget = target;
        f.gui->openTextEntry(100, 100, -1, -1, "T", QX_GUI::kMaxNameLength, 0, "NAME TARGET", "",
                             0);
        f.gui->textEntry.textEntryId = 2;
        f.gui->textEntry.textEntryText = " " + name;
        f.tap(VK_RETURN);
        if (f.gui->targets[target].name == name) return name;
    }
    return "";
}

TEST(RandomNames, EveryAcceptedNameComesBackThroughAPatchOnItsItem) {
    patch_test::ScratchFolder scratch("random_names");
    const std::string path = scratch.path + "/NAMED.txt";
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        ScreenFixture f;
        ASSERT_EQ(patch_test::runLines(*f.gui, random_names::stageLines()), Lines());
        std::string names;
        for (const std::string& handle : random_names::kHandles) {
            const std::string name = handle[0] == 'T'
                                         ? nameTargetByEntry(f, handle[1] - '1', random)
                                         : random_names::nameItem(*f.gui, handle, random);
            ASSERT_FALSE(name.empty()) << handle;
            names += name + " ";
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + names);

        ASSERT_EQ(f.gui->writePatchFile(path, 0), 0);
        const std::string saved = patch_test::readFile(path);
        auto loaded = std::make_unique<QX_GUI>();
        patch_test::loadPatch(*loaded, path);
        EXPECT_EQ(loaded->console.errorCount, 0) << loaded->failedLines[0];
        EXPECT_EQ(patch_test::firstDifferentLine(loaded->composePatchText(0), saved), "");
        patch_test::expectTheSameStatePinsAfterReload(*f.gui, scratch.path);
    }
}

// Speakers named 1 to 8 (and -1): a saved line that ends in the switch word 1, 0 or -1 after
// its pair reaches that pair alone, not the speaker of that name as well.
TEST(RandomNames, SpeakersNamedAsNumbersKeepTheirCablesAndFeedbackPaths) {
    const Lines stage = {"HARD_RESET",
                         "SET NUM_SOURCE 2",
                         "SET NUM_TARGET 8",
                         "CABLE S1 T1 T2 T3 T8",
                         "CABLE S2 T1",
                         "TOGGLE_CABLE_MUTE S1 T3 1",
                         "TOGGLE_CABLE_PHASE S1 T2 -1",
                         "TOGGLE_CABLE_USE_GROUP S2 T1 0",
                         "FEEDBACK T1 S1 0.5",
                         "FEEDBACK T4 S1 -1000",
                         "FEEDBACK T8 S2 0.25",
                         "TOGGLE_FEEDBACK_MUTE T4 S1 1",
                         "TOGGLE_FEEDBACK_PHASE T4 S1 -1",
                         "NAME T1 1",
                         "NAME T2 2",
                         "NAME T3 3",
                         "NAME T4 4",
                         "NAME T5 5",
                         "NAME T6 0",
                         "NAME T7 -1",
                         "NAME T8 0.25"};
    ScreenFixture f;
    ASSERT_EQ(patch_test::runLines(*f.gui, stage), Lines());
    patch_test::ScratchFolder scratch("number_names");
    patch_test::expectTheSameStatePinsAfterReload(*f.gui, scratch.path);
}

} // namespace
