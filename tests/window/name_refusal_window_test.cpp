// A person names a speaker by a double click and types a name a source holds: the entry closes,
// the speaker keeps its name and the window says why on the status line, in orange, where the
// notices of backups are drawn. Real X input through xdotool on a QX_GUI in its own window. A
// patch of an earlier build that gives several names the rules refuse says how many there.
#include <gtest/gtest.h>

#include <string>

#include "gui_window.h"
#include "real_keys.h"
#include "unit/patch_round_trip_support.h"

namespace {

using real_keys::xdotool;

class NameRefusalWindow : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
        render(); // the graphics start-up, after which presses reach the stage
        gui->roomCount = 0;
        gui->groupCount = 0;
        gui->setSourceCount(2);
        gui->setTargetCount(2);
        for (int i = 0; i < 2; ++i) {
            gui->sources[i].setPosition(-200.0f + 200.0f * i, -100.0f);
            gui->targets[i].setPosition(-200.0f + 200.0f * i, 150.0f);
        }
        run("NAME S2 KICK");
        gui->view.viewZoom = 1.0f;
        gui->view.viewPanX = gui->view.viewPanY = 0.0f;
        real_keys::pump(100);
        xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", xWindow}));
    }
    std::string xWindow;
};

TEST_F(NameRefusalWindow, ATakenNameTypedForASpeakerIsRefusedOnTheStatusLine) {
    if (!opened()) return;
    EXPECT_EQ(statusLinePixels(), 0);
    const ScreenPoint t2 = gui->stageToScreen(gui->targets[1].x, gui->targets[1].y);
    ASSERT_TRUE(
        xdotool({"mousemove", "--window", xWindow, std::to_string(t2.x), std::to_string(t2.y),
                 "sleep", "0.3", "click", "--repeat", "2", "--delay", "60", "1"}));
    ASSERT_TRUE(gui->isTextEntryOpen());
    EXPECT_EQ(gui->textEntry.textEntryPrompt, "NAME TARGET");
    ASSERT_TRUE(xdotool({"type", "--delay", "60", "KICK"}));
    EXPECT_EQ(gui->textEntry.textEntryText, "KICK");
    ASSERT_TRUE(real_keys::press("Return"));

    EXPECT_FALSE(gui->isTextEntryOpen());
    EXPECT_EQ(gui->targets[1].name, "T2");
    EXPECT_EQ(gui->console.shownStatus, "NAME NOT CHANGED : KICK IS HELD BY S2");
    EXPECT_GT(statusLinePixels(), 200) << "the refusal is drawn on the status line";
}

TEST_F(NameRefusalWindow, APatchKeepingSeveralNamesSaysHowManyOnTheStatusLine) {
    if (!opened()) return;
    patch_test::ScratchFolder scratch("names_not_taken");
    const std::string path = scratch.path + "/SPEAKERS.txt";
    patch_test::writeFile(path, patch_test::readFile(std::string(QX_SOURCE_DIR) +
                                                     "/tests/fixtures/earlier_build/"
                                                     "speakers_named_as_handles.saved.txt"));
    run("LOAD_MACRO " + path);
    gui->runQueuedLinesNow();

    EXPECT_EQ(gui->console.shownStatus, "3 NAMES NOT TAKEN : THE CONSOLE LISTS THEM");
    EXPECT_GT(statusLinePixels(), 200) << "the count is drawn on the status line";
    int listed = 0;
    for (const std::string& line : gui->console.lines)
        listed += line.find(" KEEPS ITS NAME : ") != std::string::npos;
    EXPECT_EQ(listed, 3);
}

} // namespace
