// The stage's main menu opened low in the window with a real right click: the pointer moved
// onto PATCH and then onto SAVE, as a hand does, finds the submenu inside the window, and the
// click on SAVE where it is drawn runs SAVE's line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drawn_popups.h"
#include "gui_window.h"
#include "real_keys.h"

namespace {

class PopupInWindowByHand : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
        gui->setSourceCount(0);
        gui->setTargetCount(0);
        gui->groupCount = 0;
        gui->roomCount = 0;
        gui->executedLineTap = &lines;
        real_keys::pump(100);
        xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
        ASSERT_TRUE(real_keys::xdotool({"windowfocus", "--sync", xWindow}));
    }
    void TearDown() override {
        if (gui) gui->executedLineTap = nullptr;
        GuiWindow::TearDown();
        qxplatform::clearDialogAnswers();
    }

    // Moves the real pointer onto the drawn label and paints a frame; false when none is drawn.
    bool moveOnto(const std::string& label) {
        const RecordingDrawLayer drawn = drawnPopupMenus(*gui);
        const RecordedDraw* text = drawn.findText(label);
        if (!text) return false;
        const int x = static_cast<int>(text->xy[0]), y = static_cast<int>(text->xy[1]) + 2;
        if (!real_keys::xdotool(
                {"mousemove", "--window", xWindow, std::to_string(x), std::to_string(y)}))
            return false;
        render();
        return true;
    }

    std::string xWindow;
    std::vector<std::string> lines;
};

TEST_F(PopupInWindowByHand, ThePatchSubmenuOpenedLowOnTheStageIsInsideAndSaveRunsItsLine) {
    ASSERT_TRUE(real_keys::xdotool({"mousemove", "--window", xWindow, "600", "760", "click", "3"}));
    ASSERT_EQ(gui->chrome.popupLayerOpen, 1);
    render();
    ASSERT_TRUE(moveOnto("PATCH"));
    ASSERT_TRUE(moveOnto("SAVE"));

    const RecordingDrawLayer drawn = drawnPopupMenus(*gui);
    for (const char* row : {"OPEN", "SAVE", "SAVE AS", "BLANK", "TUTORIAL"}) {
        const RecordedDraw* text = drawn.findText(row);
        ASSERT_NE(text, nullptr) << row;
        EXPECT_GE(text->xy[1], 0.0f) << row;
        EXPECT_LE(text->xy[1] + 7.0f, static_cast<float>(kHeight)) << row << ": the row's box";
        // The row's box in the real frame: the highlight under the pointer on SAVE, the dark
        // backing elsewhere, never the black of a bare stage.
        const Rgb box = at(static_cast<int>(text->xy[0]) - 25, static_cast<int>(text->xy[1]) + 3);
        EXPECT_GT(box.r + box.g + box.b, 20) << row << " " << box;
    }

    // SAVE on an untitled stage asks for a name: the answer is a scratch file.
    const std::string scratch = "/tmp/qx_popup_save_" + std::to_string(getpid()) + ".txt";
    qxplatform::queueDialogAnswer(qxplatform::DialogKind::Save, scratch);
    lines.clear();
    ASSERT_TRUE(real_keys::xdotool({"click", "1"}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "SAVE_NOW");
    EXPECT_EQ(gui->chrome.popupLayerOpen, 0);
    std::remove(scratch.c_str());
}

} // namespace
