// The keys after a panel's popup menu, with real pointer and key events: a right click in the
// FILTERS graph or in the DYNAMICS editor, COPY clicked where it is drawn, then F2 opens the
// DELAY panel, and SHIFT+C gives the CLI a line that ENTER runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawn_popups.h"
#include "gui_window.h"
#include "panels/frame/panel_ids.h"
#include "real_keys.h"

namespace {

struct Point {
    int x, y;
};

// FILTERS at (100, 100) and DYNAMICS at (800, 100); content point (cx, cy) of a panel at
// (X, Y) is window pixel (X + 2 + cx, Y + 9 + cy).
constexpr Point kFiltersGraph{152, 159};    // no band near
constexpr Point kDynamicsEditor{1002, 259}; // inside the plot

class PopupKeysByHand : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
        gui->setSourceCount(1);
        gui->setTargetCount(0);
        gui->groupCount = 0;
        gui->roomCount = 0;
        gui->sources[0].setPosition(0.0f, 250.0f); // below both panels
        run("PANEL_SETUP FILTERS X:100 Y:100 S:1");
        run("PANEL_SETUP DYNAMICS X:800 Y:100 S:1");
        run("SHOW_PANEL FILTERS");
        run("SHOW_PANEL DYNAMICS");
        gui->loadFiltersPanel(1, 0);
        gui->loadDynamicsPanel(1, 0);
        gui->executedLineTap = &lines;
        real_keys::pump(100);
        xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
        ASSERT_TRUE(real_keys::xdotool({"windowfocus", "--sync", xWindow}));
        render();
    }
    void TearDown() override {
        if (gui) gui->executedLineTap = nullptr;
        GuiWindow::TearDown();
        qxplatform::releaseAllKeys();
    }

    // A right click at `at`, the pointer moved onto the row drawn as `label`, a left click
    // there; the lines that click ran.
    std::vector<std::string> chooseFromMenuAt(Point at, const std::string& label) {
        EXPECT_TRUE(real_keys::xdotool({"mousemove", "--window", xWindow, std::to_string(at.x),
                                        std::to_string(at.y), "click", "3"}));
        EXPECT_EQ(gui->chrome.popupLayerOpen, 1);
        render();
        const RecordingDrawLayer drawn = drawnPopupMenus(*gui);
        const RecordedDraw* text = drawn.findText(label);
        EXPECT_NE(text, nullptr) << label;
        if (!text) return {};
        const int x = static_cast<int>(text->xy[0]), y = static_cast<int>(text->xy[1]) + 2;
        EXPECT_TRUE(real_keys::xdotool(
            {"mousemove", "--window", xWindow, std::to_string(x), std::to_string(y)}));
        render();
        lines.clear();
        EXPECT_TRUE(real_keys::xdotool({"click", "1"}));
        EXPECT_EQ(gui->chrome.popupLayerOpen, 0);
        render();
        return lines;
    }
    bool ran(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // F2 opens DELAY; SHIFT+C gives the CLI the keys and a typed line runs at ENTER.
    void expectKeysTaken() {
        lines.clear();
        ASSERT_TRUE(real_keys::press("F2"));
        EXPECT_TRUE(ran("TOGGLE_PANEL DELAY"));
        EXPECT_EQ(gui->panelFrame.panels[kPanelDelay].shown, 1);
        ASSERT_TRUE(
            real_keys::xdotool({"keydown", "shift", "sleep", "0.05", "keydown", "C", "sleep",
                                "0.05", "keyup", "C", "sleep", "0.05", "keyup", "shift"}));
        EXPECT_EQ(gui->panelFrame.panels[kPanelCli].focused, 1);
        // Small letters: a capital C would be SHIFT+C again, which takes the keys back.
        ASSERT_TRUE(real_keys::xdotool({"type", "--delay", "40", "cls"}));
        EXPECT_EQ(gui->consolePanel.cliLine, "CLS");
        lines.clear();
        ASSERT_TRUE(real_keys::press("Return"));
        EXPECT_TRUE(ran("CLS"));
    }

    std::string xWindow;
    std::vector<std::string> lines;
};

TEST_F(PopupKeysByHand, CopyFromTheFiltersGraphMenuThenF2OpensDelay) {
    const std::vector<std::string> chosen = chooseFromMenuAt(kFiltersGraph, "COPY");
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.front(), "COPY_FILTER");
    expectKeysTaken();
}

TEST_F(PopupKeysByHand, CopyFromTheDynamicsMenuThenF2OpensDelay) {
    const std::vector<std::string> chosen = chooseFromMenuAt(kDynamicsEditor, "COPY");
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.front(), "COPY_DYNAMICS");
    expectKeysTaken();
}

} // namespace
