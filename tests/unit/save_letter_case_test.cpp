// A save writes the file it names. A file whose name differs only in letter case is another
// file, left as it is: SAVE AS writes exactly the name chosen. SAVE_NOW writes the stage's own
// file, the one its load read, whatever spelling the load named it by. The console names the
// file written.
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

    // A patch in mix.txt and no MIX.txt beside it; the text of mix.txt.
    std::string writeLower() {
        std::remove(upper.c_str());
        auto writer = std::make_unique<QX_GUI>();
        EXPECT_EQ(runLines(*writer, {"SET NUM_SOURCE 2", "MUTE S2"}), std::vector<std::string>());
        EXPECT_EQ(writer->writePatchFile(lower, 0), 0);
        return readFile(lower);
    }
};

// The file name in the console line "-> path" that comes before SAVE COMPLETE.
std::string fileNamedBySave(const QX_GUI& gui) {
    const std::vector<std::string> lines = command_test::consoleLines(gui);
    std::string named;
    for (const std::string& line : lines) {
        if (line == "SAVE COMPLETE") return named;
        if (line.rfind("-> ", 0) == 0) named = line.substr(line.find_last_of("/\\") + 1);
    }
    return "(no save completed)";
}

TEST_F(SaveLetterCase, SaveAsWritesTheNameChosenSaveNowTheFileRead) {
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
        {"a patch loaded as mix.txt, saved as MIX.txt", Took::LoadedLower, Save::AsUpper, false},
        {"a patch loaded as MIX.txt, saved as MIX.txt", Took::LoadedAsUpper, Save::AsUpper, false},
        {"a patch loaded as mix.txt, saved", Took::LoadedLower, Save::Now, true},
        {"a patch loaded as MIX.txt, saved", Took::LoadedAsUpper, Save::Now, true},
    };
    for (const Case& c : cases) {
        const std::string theirs = writeLower();
        auto gui = std::make_unique<QX_GUI>();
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
        EXPECT_EQ(fileNamedBySave(*gui), c.replacesLower ? "mix.txt" : "MIX.txt") << c.what;
    }
}

// The stage's own file is the one its load read: a MIX.txt that another program writes after
// a load by that name read mix.txt is not the patch, and SAVE_NOW leaves it alone.
TEST_F(SaveLetterCase, SaveNowWritesTheFileTheLoadReadNotOneMadeSince) {
    const std::string theirs = writeLower();
    auto gui = std::make_unique<QX_GUI>();
    loadPatch(*gui, upper);
    const std::string other = "# RESET EVERYTHING\nHARD_RESET\n";
    writeFile(upper, other);
    ASSERT_EQ(gui->executeCommandString("SET NUM_SOURCE 3"), 0);
    EXPECT_EQ(gui->executeCommandString("SAVE_NOW"), 0) << gui->console.lastError;
    EXPECT_EQ(readFile(lower), gui->composePatchText(0));
    EXPECT_EQ(readFile(upper), other);
    EXPECT_EQ(fileNamedBySave(*gui), "mix.txt");
}

// A patch path that names the stage's file in another spelling (a record the host kept from a
// run that stored the name as it was typed) still saves to that file.
TEST_F(SaveLetterCase, SaveNowFindsThePatchsFileNamedInAnotherSpelling) {
    writeLower();
    auto gui = std::make_unique<QX_GUI>();
    loadPatch(*gui, lower);
    gui->setPatchPath(upper);
    ASSERT_EQ(gui->executeCommandString("SET NUM_SOURCE 3"), 0);
    EXPECT_EQ(gui->executeCommandString("SAVE_NOW"), 0) << gui->console.lastError;
    EXPECT_EQ(readFile(lower), gui->composePatchText(0));
    EXPECT_FALSE(exists(upper));
    EXPECT_EQ(fileNamedBySave(*gui), "mix.txt");
}

} // namespace
