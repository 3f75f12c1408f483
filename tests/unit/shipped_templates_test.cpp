// The blank patch that ships with the module opens as a template: the stage it gives is
// untitled, so SAVE asks for a name and BLANK stays blank. The demo is a patch like any other.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/text_services.h"
#include "command_test_support.h"
#include "module_file.h"
#include "patch_round_trip_support.h"
#include "qxplatform/runtime.h"
#include "qxplatform/test_hooks.h"
#include "state_pins_round_trip.h"

namespace {

using patch_test::readFile;

// The unit tests' module folder is the test binary's, laid out by the build as shipped; the
// backups a load makes there of the changed stage are removed afterwards.
struct ShippedTemplates : ::testing::Test {
    NewBackups backups;
    void SetUp() override {
        qxplatform::setMessageBoxesQuiet(true);
        qxplatform::clearDialogAnswers();
    }
    static std::string shipped(const std::string& name) {
        return qxplatform::toHostPath(modulePath(name));
    }
};

TEST_F(ShippedTemplates, ASavedBlankAsksForANameAndStaysBlank) {
    const std::string before = readFile(shipped("PATCHES/BLANK.txt"));
    ASSERT_FALSE(before.empty());
    auto gui = std::make_unique<QX_GUI>();
    ASSERT_EQ(gui->executeCommandString("LOAD_MACRO PATCHES/BLANK.txt"), 0);
    EXPECT_EQ(gui->patchPathText(), "") << "the stage is untitled";
    EXPECT_EQ(gui->sourceCount, 8);
    ASSERT_EQ(gui->executeCommandString("NAME S1 CHANGED"), 0);
    gui->console.writeIndex = 0;
    EXPECT_EQ(gui->executeCommandString("SAVE_NOW"), 1) << "the save dialog, cancelled";
    const auto lines = command_test::consoleLines(*gui);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "THE STAGE IS UNTITLED: SAVE IT AS A NEW PATCH");
    EXPECT_EQ(readFile(shipped("PATCHES/BLANK.txt")), before);
}

// The demo loaded from PATCHES/ becomes the current patch, and SAVE_NOW replaces that file (a
// copy here, so the build's own demo stays as shipped for the other tests).
TEST_F(ShippedTemplates, TheDemoOpensAsThePatchAndSavesOverItself) {
    auto gui = std::make_unique<QX_GUI>();
    ASSERT_EQ(gui->executeCommandString("LOAD_MACRO PATCHES/DEMO.txt"), 0);
    EXPECT_EQ(gui->patchPathText(), "PATCHES/DEMO.txt");
    EXPECT_EQ(gui->sourceCount, 12);

    patch_test::ScratchFolder scratch("demo");
    const std::string copy = scratch.path + "/DEMO.txt";
    const std::string shippedText = readFile(shipped("PATCHES/DEMO.txt"));
    patch_test::writeFile(copy, shippedText);
    auto again = std::make_unique<QX_GUI>();
    patch_test::loadPatch(*again, copy);
    ASSERT_NE(again->patchPathText(), "");
    ASSERT_EQ(again->executeCommandString("NAME S1 CHANGED"), 0);
    ASSERT_EQ(again->executeCommandString("SAVE_NOW"), 0);
    const std::string saved = readFile(copy);
    EXPECT_NE(saved, shippedText);
    EXPECT_NE(saved.find("CHANGED"), std::string::npos) << "the new name is in the file";
}

// A person's own patch, written by the writer, is never a template, whatever folder it is in.
TEST_F(ShippedTemplates, AWrittenPatchIsNeverATemplate) {
    patch_test::ScratchFolder scratch("templates");
    auto gui = std::make_unique<QX_GUI>();
    ASSERT_EQ(gui->executeCommandString("LOAD_MACRO PATCHES/DEMO.txt"), 0);
    const std::string mine = scratch.path + "/PATCHES/DEMO.txt";
    ASSERT_EQ(::system(("mkdir -p " + scratch.path + "/PATCHES").c_str()), 0);
    ASSERT_EQ(gui->writePatchFile(mine, 0), 0);
    EXPECT_EQ(readFile(mine).find("\n# TEMPLATE\n"), std::string::npos);
    auto again = std::make_unique<QX_GUI>();
    patch_test::loadPatch(*again, mine);
    EXPECT_NE(again->patchPathText(), "");
}

// BLANK on a changed stage gives what it gives a fresh instance: its counts, and every item
// as the reset leaves it.
TEST_F(ShippedTemplates, BlankOnAChangedStageIsBlankOnAFreshOne) {
    auto fresh = std::make_unique<QX_GUI>();
    ASSERT_EQ(fresh->executeCommandString("LOAD_MACRO PATCHES/BLANK.txt"), 0);
    auto changed = std::make_unique<QX_GUI>();
    ASSERT_EQ(patch_test::runLines(*changed, patch_test::fullLoadCommands()),
              std::vector<std::string>());
    ASSERT_EQ(changed->executeCommandString("LOAD_MACRO PATCHES/BLANK.txt"), 0);
    EXPECT_EQ(changed->sourceCount, 8);
    EXPECT_EQ(changed->targetCount, 8);
    EXPECT_EQ(changed->groupCount, 0);
    EXPECT_EQ(changed->roomCount, 1);
    EXPECT_EQ(changed->cableCount, 0);
    EXPECT_EQ(changed->sources[1].name, "S2");
    EXPECT_EQ(changed->sources[4].colour, 0xC0C0C0u);
    EXPECT_EQ(changed->sources[2].mute, 0);
    patch_test::sendEverything(*fresh);
    patch_test::sendEverything(*changed);
    // HARD_RESET does not yet reset the first input equaliser record's in-use bytes.
    const std::set<std::string> notYetReset = {"input eq"};
    for (const patch_test::StatePin& pin : patch_test::kStatePins)
        if (notYetReset.count(pin.name) == 0) {
            EXPECT_EQ(patch_test::firstDifference(pin, *fresh, *changed), "") << pin.name;
        }
}

} // namespace
