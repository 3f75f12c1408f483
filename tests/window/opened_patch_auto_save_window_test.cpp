// A patch opened in qxhost's window with the auto save on and then left alone: past the auto
// save's interval, a file that holds a comment written by hand is in BACKUPS byte for byte, and
// the console and the status line say where; a patch the writer made is saved over with no copy.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The module's headers come before Xlib's macros (None, Bool ...).
#include "unit/patch_round_trip_support.h"

#include "kept_file.h"
#include "qxhost_driver.h"
#include "qxhost_picture.h"
#include "qxplatform/test_hooks.h"
#include "unit/restore_losses.h"

namespace {

using namespace qxhost_driver;
using patch_test::readFile;

struct OpenedPatchWindow : ::testing::Test {
    std::string folder, patch, writers;
    std::vector<std::string> backupsMade;
    void SetUp() override {
        if (!qxplatform::hasDisplay()) GTEST_SKIP() << "no X display";
        char pattern[] = "/tmp/qx-opened-patch-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::ofstream(path("stage.txt")) << "HARD_RESET\nSET NUM_SOURCE 3\nSET NUM_TARGET 2\n"
                                            "CABLE S1 T1\nNAME S2 KICK\nAUTO_SAVE ON\n";
        patch = path("SHOW.txt");
        ASSERT_EQ(run({"--headless", "--load", path("stage.txt"), "--save", patch}), 0);
        writers = readFile(patch);
        ASSERT_NE(writers.find("AUTO_SAVE ON"), std::string::npos) << writers;
    }
    void TearDown() override {
        for (const std::string& backup : backupsMade) std::remove(backup.c_str());
        if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }
    static int run(const std::vector<std::string>& arguments) {
        return waitFor(startQxhost(arguments));
    }
    // Opens the patch and touches nothing for longer than the auto save's interval of 5 s.
    void openAndLeaveAlone() {
        ASSERT_EQ(run({"--load", patch, "--exit-after", "7000", "--console", path("c.txt"),
                       "--screenshot", path("shot.png")}),
                  0);
    }
    std::vector<std::string> consoleLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : restore_losses::linesOf(readFile(path("c.txt"))))
            if (line.rfind("0 ", 0) == 0) lines.push_back(line.substr(2));
        return lines;
    }
    std::string keptFile() {
        const std::string name = kept_file::keptFileNamed(consoleLines());
        if (!name.empty()) backupsMade.push_back(name);
        return name;
    }
    // Orange pixels of the status line's row, bottom left, in the last frame.
    int statusLinePixels() const {
        Picture picture;
        if (!readPng(path("shot.png"), picture)) return -1;
        int count = 0;
        for (int y = picture.height - 22; y <= picture.height - 15; ++y)
            for (int x = 3; x < picture.width / 2; ++x) {
                const std::vector<int> c = picture.at(x, y);
                count += c[0] > 200 && c[1] > 80 && c[1] < 170 && c[2] < 60;
            }
        return count;
    }
};

TEST_F(OpenedPatchWindow, TheAutoSaveKeepsAHandWrittenFileAndReplacesAWritersPatch) {
    const std::string comment = "# the kick drum mic is the old one\n";
    for (const bool byHand : {true, false}) {
        std::string text = writers;
        if (byHand) text.insert(text.find('\n') + 1, comment);
        std::ofstream(patch, std::ios::binary) << text;
        openAndLeaveAlone();
        const char* what = byHand ? "a comment written by hand" : "the writer's patch";
        const std::vector<std::string> lines = consoleLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "[AUTO SAVE]"), lines.end()) << what;
        EXPECT_EQ(readFile(patch).find(comment), std::string::npos) << what;
        const std::string kept = keptFile();
        if (byHand) {
            ASSERT_FALSE(kept.empty()) << readFile(path("c.txt"));
            EXPECT_EQ(readFile(kept), text) << "byte for byte";
            EXPECT_GT(statusLinePixels(), 200) << "the status line names the copy";
        } else {
            EXPECT_EQ(kept, "") << "no copy of a patch the writer made";
            EXPECT_EQ(readFile(patch), text);
            EXPECT_EQ(statusLinePixels(), 0);
        }
    }
}

} // namespace
