// A restart as a person makes one: qxhost loads a patch, the run ends, a plain start brings the
// desk back from the session. A save then writes the file as it was, apart from what the pins do
// not carry, and keeps the file as it was in BACKUPS first; each stored selection is found; a
// desk left alone longer than the auto save's interval leaves its file as it was, and a file
// edited between two runs survives the first save in BACKUPS.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The module's own headers before X's, whose None is a macro.
#include "unit/number_addressed_probes.h"
#include "unit/patch_round_trip_support.h"
#include "unit/random_names.h"

#include "kept_file.h"
#include "qxhost_driver.h"
#include "qxplatform/test_hooks.h"
#include "unit/restore_losses.h"

namespace {

using namespace qxhost_driver;
using restore_losses::linesOf;
using restore_losses::withoutWhatARestoreLoses;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A stage with what a restore brings back (cables, a filter, dynamics, names, a note, stored
// selections) and what it does not (the pan, the syndication mode, a panel's size).
const char kRichMacro[] = "HARD_RESET\n"
                          "SET NUM_SOURCE 4\n"
                          "SET NUM_TARGET 3\n"
                          "POS S2 X:120 Y:-80\n"
                          "CABLE S1 T1\n"
                          "CABLE S2 T2 T3\n"
                          "FILTER S1 BAND:2 ENABLE TYPE:PEAK F:400 G:4.5 BW:1.25\n"
                          "FILTER S1 ON\n"
                          "DYNAMICS T2 GATE ON\n"
                          "NAME S2 KICK\n"
                          "NAME T1 LEFT\n"
                          "NOTE X:100 Y:50 S:2 RED:1 GREEN:0.5 BLUE:0 L:1 \"STAGE LEFT\"\n"
                          "DISPLACE_STAGE X:30 Y:-15\n"
                          "SHOW_PANEL DELAY\n"
                          "PANEL_SETUP DELAY X:100 Y:120 W:300 H:200 S:1\n"
                          "SEL X:2 S1 KICK\n"
                          "SEL X:5 LEFT T2\n"
                          "SYN_MODE MARQ\n"
                          "SEL X:3 S3 S4\n"
                          "AUTO_SAVE ON\n";

// Each test has a state folder of its own: XDG_STATE_HOME of every qxhost it starts. The
// module folder is the build's, where the backups go; those a test makes are removed.
struct RestartWindow : ::testing::Test {
    std::string folder, previousState, patch;
    std::vector<std::string> backupsMade;
    void SetUp() override {
        if (!qxplatform::hasDisplay()) GTEST_SKIP() << "no X display";
        char pattern[] = "/tmp/qx-restart-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        if (const char* state = std::getenv("XDG_STATE_HOME")) previousState = state;
        setenv("XDG_STATE_HOME", path("state").c_str(), 1);
        std::ofstream(path("rich.txt")) << kRichMacro;
        patch = path("SHOW.txt");
        // The patch as the writer makes it, from a run that keeps no session.
        ASSERT_EQ(run({"--headless", "--load", path("rich.txt"), "--save", patch}), 0);
        ASSERT_NE(readFile(patch).find("SEL X:5 LEFT T2"), std::string::npos) << readFile(patch);
    }
    void TearDown() override {
        for (const std::string& backup : backupsMade) std::remove(backup.c_str());
        if (folder.empty()) return;
        setenv("XDG_STATE_HOME", previousState.c_str(), 1);
        std::system(("rm -rf '" + folder + "'").c_str());
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }
    int run(const std::vector<std::string>& arguments) { return waitFor(startQxhost(arguments)); }
    // Load, quit: the session holds the desk with the patch.
    void loadAndQuit() { ASSERT_EQ(run({"--load", patch, "--exit-after", "800"}), 0); }
    // A plain start on the session, with its actions, ended after `milliseconds`.
    void startAgain(std::vector<std::string> actions, int milliseconds) {
        actions.insert(actions.end(), {"--exit-after", std::to_string(milliseconds), "--console",
                                       path("restart.console")});
        ASSERT_EQ(run(actions), 0);
    }
    std::vector<std::string> consoleLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : linesOf(readFile(path("restart.console"))))
            if (line.rfind("0 ", 0) == 0) lines.push_back(line.substr(2));
        return lines;
    }
    bool said(const std::string& line) const {
        for (const std::string& l : consoleLines())
            if (l == line) return true;
        return false;
    }
    // The macro saved headless as the patch, loaded, the run ended and started again on the
    // session: its first save writes the patch byte for byte, and keeps no backup.
    void expectTheSameFileAfterARestart(const std::string& macro) {
        std::ofstream(path("macro.txt"), std::ios::binary) << macro;
        ASSERT_EQ(run({"--headless", "--load", path("macro.txt"), "--save", patch}), 0);
        const std::string before = readFile(patch);
        loadAndQuit();
        startAgain({"--send", "SAVE_NOW"}, 1500);
        EXPECT_EQ(readFile(patch), before);
        EXPECT_EQ(keptFile(), "") << "the file holds the restored stage";
    }
    // The file the console names as kept, as a path of this machine; "" when none is named.
    std::string keptFile() {
        const std::string name = kept_file::keptFileNamed(consoleLines());
        if (!name.empty()) backupsMade.push_back(name);
        return name;
    }
};

TEST_F(RestartWindow, ASaveAfterARestartWritesTheFileAndFindsEachSelection) {
    const std::string before = readFile(patch);
    loadAndQuit();
    startAgain({"--send", "SAVE_NOW", "--send", "SWITCH_SELECT 2", "--send", "SWITCH_SELECT 5"},
               1500);
    const std::string after = readFile(patch);
    EXPECT_EQ(withoutWhatARestoreLoses(after), withoutWhatARestoreLoses(before)) << after;
    EXPECT_NE(after, before) << "the pan, the mode and the panel's size are not restored";
    const std::string kept = keptFile();
    ASSERT_FALSE(kept.empty()) << readFile(path("restart.console"));
    EXPECT_EQ(readFile(kept), before) << "the file as it was is in BACKUPS";
    EXPECT_TRUE(said("-> SELECT  S1 KICK"));
    EXPECT_TRUE(said("-> SELECT  LEFT T2"));
}

TEST_F(RestartWindow, ARestoredDeskLeftAloneLeavesItsFileAndAnEditedFileIsKept) {
    const std::string before = readFile(patch);
    loadAndQuit();
    struct stat was {};
    ::stat(patch.c_str(), &was);
    startAgain({}, 7000); // past the auto save's interval of 5 s
    struct stat is {};
    ::stat(patch.c_str(), &is);
    EXPECT_EQ(readFile(patch), before) << "byte for byte";
    EXPECT_EQ(is.st_mtim.tv_sec, was.st_mtim.tv_sec);
    EXPECT_EQ(is.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    EXPECT_EQ(keptFile(), "");

    // Edited in a text editor while no run holds it, then a change in the next run.
    const std::string edited = before + "MUTE S3\n";
    std::ofstream(patch, std::ios::binary) << edited;
    startAgain({"--send", "MUTE S4"}, 7000);
    EXPECT_TRUE(said("[AUTO SAVE]"));
    EXPECT_NE(readFile(patch).find("MUTE S4"), std::string::npos) << readFile(patch);
    const std::string kept = keptFile();
    ASSERT_FALSE(kept.empty()) << readFile(path("restart.console"));
    EXPECT_EQ(readFile(kept), edited);
}

// Names given at random, as NAME accepts them, come back through a restart.
TEST_F(RestartWindow, RandomNamesComeBackThroughARestart) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        auto namer = std::make_unique<QX_GUI>(); // too large for the stack
        std::string macro;
        for (const std::string& line : random_names::stageLines()) {
            ASSERT_EQ(namer->executeCommandString(line), 0) << line;
            macro += line + "\n";
        }
        for (const std::string& handle : random_names::kHandles) {
            const std::string name = random_names::nameItem(*namer, handle, random);
            ASSERT_FALSE(name.empty()) << handle;
            macro += "NAME " + handle + " " + name + "\n";
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + macro);
        ASSERT_NO_FATAL_FAILURE(expectTheSameFileAfterARestart(macro));
    }
}

// A mixer no item routes to is saved by its number while items are named by numbers: the
// restored desk saves the file the load read, each mixer under its own heading.
TEST_F(RestartWindow, MixersSavedByNumberComeBackThroughARestart) {
    for (const number_addressed::Probe& probe : number_addressed::kProbes) {
        SCOPED_TRACE(probe.name);
        ASSERT_NO_FATAL_FAILURE(
            expectTheSameFileAfterARestart(readFile(number_addressed::probePath(probe))));
        EXPECT_TRUE(patch_test::holdsLines(readFile(patch), probe.held)) << readFile(patch);
    }
}

} // namespace
