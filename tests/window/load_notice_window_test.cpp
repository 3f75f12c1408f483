// A load through the OPEN cell, clicked with real X input, replaces a changed stage: the frame
// then names the backup of that stage on the status line, above the title line, even after
// SHIFT+C has opened the CLI panel; the console's lines stay as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/text_services.h"
#include "gui_window.h"
#include "qxplatform/runtime.h"
#include "real_keys.h"

namespace {

using real_keys::xdotool;

constexpr const char* kKept = "THE STAGE BEFORE THE LOAD IS KEPT AS ";

class LoadNoticeWindow : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
        real_keys::pump(100);
        const std::string xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", xWindow}));
        patch = "load_notice_" + std::to_string(::getpid()) + ".txt";
        std::ofstream(patch) << "# RESET EVERYTHING\nHARD_RESET\nSET NUM_SOURCE 2\n";
    }
    void TearDown() override {
        if (!patch.empty()) std::remove(patch.c_str());
        if (gui && gui->console.shownStatus.rfind(kKept, 0) == 0)
            std::remove(qxplatform::toHostPath(
                            modulePath(gui->console.shownStatus.substr(std::string(kKept).size())))
                            .c_str());
        qxplatform::clearDialogAnswers();
        GuiWindow::TearDown();
    }
    std::string patch;
};

TEST_F(LoadNoticeWindow, TheBackupIsNamedOnTheStatusLineAfterALoad) {
    run("SET NUM_SOURCE 5"); // a change no file holds
    EXPECT_EQ(statusLinePixels(), 0);
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    qxplatform::queueDialogAnswer(qxplatform::DialogKind::Open, std::string(cwd) + "/" + patch);
    ASSERT_TRUE(xdotool({"mousemove", "473", "8", "sleep", "0.05", "click", "1"}));
    real_keys::pump(300);
    ASSERT_EQ(gui->sourceCount, 2) << "the OPEN cell loaded the patch";
    ASSERT_EQ(gui->console.shownStatus.rfind(kKept, 0), 0u) << gui->console.shownStatus;

    ASSERT_TRUE(xdotool({"keydown", "shift", "sleep", "0.05", "keydown", "C", "sleep", "0.05",
                         "keyup", "C", "sleep", "0.05", "keyup", "shift"}));
    EXPECT_GT(statusLinePixels(), 200) << "the status line names the backup";
}

} // namespace
