// A patch file in a scratch folder, for tests of the first save after a load or a restore: the
// backups the test makes beside the module are removed when it ends, boxes are quiet and the
// clock is set by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_file.h"
#include "patch_round_trip_support.h"
#include "qxplatform/test_hooks.h"

struct FileKeptBeforeSave : ::testing::Test {
    static constexpr const char* kKept = "THE FILE BEFORE THE SAVE IS KEPT AS ";
    patch_test::ScratchFolder scratch{"file_kept_before_save"};
    std::string file = scratch.path + "/SHOW.txt";
    // The unit tests' module folder is the test binary's: the backups made there are removed.
    NewBackups backups;

    void SetUp() override {
        qxplatform::setMessageBoxesQuiet(true);
        qxplatform::setManualClock(1000);
    }
    void TearDown() override { qxplatform::releaseManualClock(); }

    // Writes the stage the lines make as the writer does (a backup when asked); its text.
    std::string writePatch(const std::vector<std::string>& lines, uint8_t isBackup = 0) {
        auto writer = std::make_unique<QX_GUI>();
        EXPECT_EQ(patch_test::runLines(*writer, lines), std::vector<std::string>());
        EXPECT_EQ(writer->writePatchFile(file, isBackup), 0);
        return patch_test::readFile(file);
    }
    // The text of the one backup made, which the status line names; "" when none was made.
    std::string keptText(const QX_GUI& gui) const {
        const std::vector<std::string> added = backups.added();
        if (added.size() != 1) return "";
        EXPECT_EQ(gui.console.shownStatus, kKept + std::string("BACKUPS\\") + added[0]);
        return patch_test::readFile(backups.folder + "/" + added[0]);
    }
};
