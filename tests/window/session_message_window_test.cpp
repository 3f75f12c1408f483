// What the session says that a person must act on reaches them at a desktop in a box of
// qxhost's own, beside standard error and the console file: a damaged session, and a second run
// on a desk that another run holds, whose window also says in its title that it keeps no desk.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "qxhost_desktop_fixture.h"

namespace {

class SessionMessage : public QxhostOnDesktop {
protected:
    void SetUp() override {
        if (!dd::installed("zenity")) GTEST_SKIP() << "zenity is not installed: no box to see";
        QxhostOnDesktop::SetUp();
    }
};

TEST_F(SessionMessage, ADamagedSessionIsToldInABoxOnStandardErrorAndInTheConsoleFile) {
    const std::string session = absoluteFolder + "/session";
    std::FILE* file = std::fopen(session.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("QXHOST SESSION 1 junk\n", file);
    std::fclose(file);
    // As a person starts it: no time limit, ended by its close box.
    qxhost = dd::startQxhost({"--session", session, "--console", console()}, folder + "/stderr.txt",
                             kNoPortal);
    const std::string box = dd::awaitWindow("qxhost", 15);
    ASSERT_FALSE(box.empty()) << "no box on the desktop: " << stderrText();
    dd::typeInto(box, "", {"Return"});
    ASSERT_TRUE(dd::awaitNoWindow("qxhost"));
    editor = qxhost_driver::findEditorWindow(display, {});
    ASSERT_NE(editor, 0u);
    EXPECT_EQ(close(), 0) << stderrText();
    const std::string told = "the session file " + session + " cannot be used: ";
    EXPECT_NE(stderrText().find("[qxhost] The session file " + session), std::string::npos)
        << stderrText();
    EXPECT_NE(stderrText().find("qxhost: " + told), std::string::npos) << stderrText();
    EXPECT_TRUE(consoleHas("qxhost: " + told));
    EXPECT_FALSE(consoleHas("0 qxhost: ")) << "qxhost's lines are not the instance's";
}

// The patch that a headless run on the session saves.
std::string patchOfSession(const std::string& session, const std::string& patch) {
    const pid_t run = dd::startQxhost({"--headless", "--session", session, "--save", patch},
                                      patch + ".stderr", {});
    EXPECT_EQ(dd::awaitExit(run, 60), 0) << dd::fileText(patch + ".stderr");
    return dd::fileText(patch);
}

TEST_F(SessionMessage, ASecondRunOnAHeldDeskSaysSoInABoxAndInItsTitle) {
    const std::string session = absoluteFolder + "/session";
    for (const char* name : {"ALPHA", "BRAVO"})
        std::ofstream(folder + "/" + name + ".txt")
            << "HARD_RESET\nSET NUM_SOURCE 3\nNAME S1 " << name << "\n";
    const auto before = qxhost_driver::childrenOf(display, DefaultRootWindow(display));
    const pid_t first = dd::startQxhost(
        {"--session", session, "--load", folder + "/ALPHA.txt", "--exit-after", "60000"},
        folder + "/first.stderr", kNoPortal);
    ASSERT_NE(qxhost_driver::awaitEditorWindow(display, before), 0u);
    // As a person starts it: no time limit, ended by its close box.
    const auto withFirst = qxhost_driver::childrenOf(display, DefaultRootWindow(display));
    qxhost = dd::startQxhost(
        {"--session", session, "--load", folder + "/BRAVO.txt", "--console", console()},
        folder + "/stderr.txt", kNoPortal);
    const std::string box = dd::awaitWindow("qxhost", 15);
    ASSERT_FALSE(box.empty()) << "no box on the desktop: " << stderrText();
    const std::string told = "he session " + session + " is held by another qxhost (process " +
                             std::to_string(first) + ")";
    EXPECT_NE(stderrText().find("[qxhost] T" + told +
                                ", so this window keeps no desk: its work is not kept when it "
                                "closes"),
              std::string::npos)
        << stderrText();
    dd::typeInto(box, "", {"Return"});
    ASSERT_TRUE(dd::awaitNoWindow("qxhost"));
    editor = qxhost_driver::findEditorWindow(display, withFirst);
    ASSERT_NE(editor, 0u);
    EXPECT_FALSE(dd::windowTitled("qxhost - instance 0 - keeps no desk").empty());
    EXPECT_FALSE(dd::windowTitled("qxhost - instance 0").empty()) << "the first run's window";
    EXPECT_EQ(close(), 0) << stderrText();
    EXPECT_TRUE(consoleHas("qxhost: t" + told + "; starting fresh, and this run keeps no session"));
    ::kill(first, SIGTERM);
    EXPECT_EQ(dd::awaitExit(first, 30), 0) << dd::fileText(folder + "/first.stderr");
    const std::string patch = patchOfSession(session, absoluteFolder + "/kept.txt");
    EXPECT_NE(patch.find("NAME S1 ALPHA"), std::string::npos) << "the first run's desk is kept";
    EXPECT_EQ(patch.find("BRAVO"), std::string::npos);
}

} // namespace
