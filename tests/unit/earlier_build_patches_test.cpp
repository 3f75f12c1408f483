// Patches an earlier build saved (tests/fixtures/earlier_build, made with
// tools/save-with-earlier-build.sh) from stages whose names the naming rules now refuse: targets
// named with the handles of sources, beside sources renamed or given names refused for their
// form (SEQ, OFFSTAGE, GATE1, names of 20 characters). Each loads as the same stage given only the
// names this build takes, whole file compared, and a reload of its save gives the same file again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "patch_round_trip_support.h"

namespace {

const std::string kFixtures = std::string(QX_SOURCE_DIR) + "/tests/fixtures/earlier_build/";

struct EarlierPatch {
    const char* name;
    std::vector<std::string> told; // the console's word on each name not taken
};

const EarlierPatch kPatches[] = {
    {"speakers_named_as_handles",
     {"T1 KEEPS ITS NAME : S1 IS KEPT FOR SOURCE 1", "T2 KEEPS ITS NAME : S2 IS KEPT FOR SOURCE 2",
      "T3 KEEPS ITS NAME : S3 IS KEPT FOR SOURCE 3"}},
    {"handles_beside_refused_names",
     {"T1 KEEPS ITS NAME : S5 IS KEPT FOR SOURCE 5", "T2 KEEPS ITS NAME : S3 IS KEPT FOR SOURCE 3",
      "S3 KEEPS ITS NAME : GATE1 HOLDS THE WORD GATE"}},
    {"rich_refused_names",
     {"R1 KEEPS ITS NAME : THE_ROOM_OF_THE... HAS OVER 15 CHARACTERS",
      "T1 KEEPS ITS NAME : S1 IS KEPT FOR SOURCE 1", "T2 KEEPS ITS NAME : S2 IS KEPT FOR SOURCE 2",
      "T3 KEEPS ITS NAME : OFFSTAGE HOLDS THE WORD OFF",
      "S3 KEEPS ITS NAME : SEQ HOLDS THE WORD EQ",
      "S4 KEEPS ITS NAME : OVERHEAD_MIC_LE... HAS OVER 15 CHARACTERS"}},
};

// The patch this build saves once the file has loaded.
std::string savedAfterLoading(const std::string& text, std::unique_ptr<QX_GUI>* loadedOut) {
    patch_test::ScratchFolder scratch("earlier_build");
    const std::string path = scratch.path + "/PATCH.txt";
    patch_test::writeFile(path, text);
    auto gui = std::make_unique<QX_GUI>();
    patch_test::loadPatch(*gui, path);
    EXPECT_EQ(gui->console.errorCount, 0) << gui->failedLines[0];
    const std::string saved = gui->composePatchText(0);
    if (loadedOut != nullptr) *loadedOut = std::move(gui);
    return saved;
}

int timesOnConsole(const QX_GUI& gui, const std::string& line) {
    return static_cast<int>(
        std::count(std::begin(gui.console.lines), std::end(gui.console.lines), line));
}

TEST(EarlierBuildPatches, LoadAsTheStageWithTheNamesThisBuildTakes) {
    const std::string stage = patch_test::readFile(kFixtures + "stage.txt");
    for (const EarlierPatch& patch : kPatches) {
        SCOPED_TRACE(patch.name);
        const std::string base = kFixtures + patch.name;
        const std::string saved = patch_test::readFile(base + ".saved.txt");
        ASSERT_FALSE(saved.empty());
        const std::string taken =
            savedAfterLoading(stage + patch_test::readFile(base + ".taken.txt"), nullptr);

        std::unique_ptr<QX_GUI> loaded;
        const std::string first = savedAfterLoading(saved, &loaded);
        const patch_test::DifferingLines lines = patch_test::firstDifferingLines(taken, first);
        EXPECT_EQ(lines.left + " / " + lines.right, " / ") << "line " << lines.number;
        for (const std::string& told : patch.told) EXPECT_EQ(timesOnConsole(*loaded, told), 1);
        EXPECT_EQ(loaded->console.statusMessage,
                  std::to_string(patch.told.size()) + " NAMES NOT TAKEN : THE CONSOLE LISTS THEM");

        EXPECT_EQ(savedAfterLoading(first, nullptr), first) << "a reload of the save";
    }
}

} // namespace
