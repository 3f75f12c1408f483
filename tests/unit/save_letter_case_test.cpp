// A save writes the file it names. A file whose name differs only in letter case is another
// file, left as it is, unless the stage was loaded from it or saved to it under that spelling:
// then it is the patch's own file and the save replaces it.
#include <gtest/gtest.h>

#include "command_test_support.h"
#include "patch_round_trip_support.h"
#include "qxplatform/runtime.h"
#include "qxplatform/test_hooks.h"

using namespace patch_test;

namespace {

struct SaveLetterCase : ::testing::Test {
    ScratchFolder scratch{"save_letter_case"};
    std::string lower = scratch.path + "/mix.txt";
    std::string upper = scratch.path + "/MIX.txt";
    void SetUp() override {
        qxplatform::setMessageBoxesQuiet(true);
        qxplatform::clearDialogAnswers();
    }
    void TearDown() override { qxplatform::clearDialogAnswers(); }
    static bool exists(const std::string& path) { return std::ifstream(path).good(); }
};

TEST_F(SaveLetterCase, ASaveReachesOnlyTheFileNamedOrThePatchsOwn) {
    enum class Took { Nothing, LoadedLower, LoadedAsUpper };
    enum class Save { AsUpper, Now };
    struct Case {
        const char* what;
        Took took;
        Save save;
        bool replacesLower; // else MIX.txt is written beside it
    };
    const Case cases[] = {
        {"an untitled stage saved as MIX.txt", Took::Nothing, Save::AsUpper, false},
        {"a patch loaded as mix.txt, saved as MIX.txt", Took::LoadedLower, Save::AsUpper, true},
        {"a patch loaded as MIX.txt, saved", Took::LoadedAsUpper, Save::Now, true},
    };
    for (const Case& c : cases) {
        std::remove(upper.c_str());
        auto gui = std::make_unique<QX_GUI>();
        ASSERT_EQ(runLines(*gui, {"SET NUM_SOURCE 2", "MUTE S2"}), std::vector<std::string>());
        ASSERT_EQ(gui->writePatchFile(lower, 0), 0);
        const std::string theirs = readFile(lower);
        gui = std::make_unique<QX_GUI>();
        if (c.took != Took::Nothing) loadPatch(*gui, c.took == Took::LoadedLower ? lower : upper);
        ASSERT_FALSE(exists(upper)) << c.what;
        ASSERT_EQ(gui->executeCommandString("SET NUM_SOURCE 3"), 0);
        if (c.save == Save::AsUpper)
            qxplatform::queueDialogAnswer(qxplatform::DialogKind::Save, upper);
        EXPECT_EQ(gui->executeCommandString(c.save == Save::AsUpper ? "SAVE_PATCH" : "SAVE_NOW"), 0)
            << c.what;
        const std::string ours = gui->composePatchText(0);
        EXPECT_EQ(readFile(lower), c.replacesLower ? ours : theirs) << c.what;
        EXPECT_EQ(exists(upper), !c.replacesLower) << c.what;
        EXPECT_EQ(readFile(upper), c.replacesLower ? "" : ours) << c.what;
    }
}

} // namespace
