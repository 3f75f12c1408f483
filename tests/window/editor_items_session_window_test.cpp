// qxhost run twice on one session: in the first run DELAY, FILTERS and DYNAMICS are open on GTR
// and a real click on VOX points them at VOX; the second run starts on the kept session and a
// click on each editor's switch switches VOX's delay, filter and dynamics, as the person
// expects of editors that came back on VOX.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/qx_gui.h"
#include "panels/frame/panel_ids.h"
#include "qxhost_desktop_fixture.h"

namespace {

const std::vector<std::string> kSetUp = {"HARD_RESET",
                                         "SET NUM_SOURCE 3",
                                         "NAME S1 GTR",
                                         "NAME S3 VOX",
                                         "POS GTR X:-200 Y:-100",
                                         "POS VOX X:0 Y:-100",
                                         "PANEL_SETUP DELAY X:900 Y:60 S:1",
                                         "PANEL_SETUP FILTERS X:900 Y:150 S:1",
                                         "PANEL_SETUP DYNAMICS X:900 Y:430 S:1",
                                         "SHOW_PANEL DELAY",
                                         "SHOW_PANEL FILTERS",
                                         "SHOW_PANEL DYNAMICS",
                                         "TOUCH GTR"};

struct Pixel {
    int x, y;
};

// Where the window shows VOX and each editor's switch, worked out by an instance of our own
// with the window's size and the same lines.
struct Places {
    Pixel vox{}, delaySwitch{}, filtersSwitch{}, dynamicsSwitch{};
    Places() {
        auto gui = std::make_unique<QX_GUI>();
        gui->windowWidth = 1376.0f;
        gui->windowHeight = 800.0f;
        gui->initPanelWindows();
        for (const std::string& line : kSetUp) gui->executeCommandString(line);
        const ScreenPoint p = gui->stageToScreen(gui->sources[2].x, gui->sources[2].y);
        vox = {p.x, p.y};
        const auto content = [&gui](int32_t id, float cx, float cy) {
            const PanelWindow& w = gui->panelFrame.panels[id];
            return Pixel{static_cast<int>(w.positionX + w.margin + cx * w.scale),
                         static_cast<int>(w.positionY + w.titleBarHeight + cy * w.scale)};
        };
        delaySwitch = content(kPanelDelay, 16.0f, 7.0f);
        filtersSwitch = content(kPanelFilters, 16.0f, 6.0f);
        dynamicsSwitch = content(kPanelDynamics, 70.0f, 31.0f);
    }
};

class EditorItemsSessionWindow : public QxhostOnDesktop {
protected:
    std::string path(const std::string& name) const { return absoluteFolder + "/" + name; }
    // A click at an editor pixel, wherever the window is placed.
    void click(const Pixel& p) {
        dd::output({"xdotool", "mousemove", "--window", std::to_string(editor), std::to_string(p.x),
                    std::to_string(p.y), "sleep", "0.05", "click", "1"});
        dd::pause(400);
    }
    // Waits until the console file holds `text`; false after ten seconds.
    bool awaitConsole(const std::string& text) {
        for (int i = 0; i < 200; ++i) {
            if (consoleHas(text)) return true;
            dd::pause(50);
        }
        return false;
    }
};

TEST_F(EditorItemsSessionWindow, TheEditorsComeBackOnTheSourceClickedInTheRunBefore) {
    if (!dd::installed("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    const Places places;
    std::ofstream macro(path("m.txt"));
    for (const std::string& line : kSetUp) macro << line << "\n";
    macro.close();
    const std::string session = path("session");

    start({"--session", session, "--load", path("m.txt")});
    ASSERT_TRUE(awaitConsole("-> TOUCH GTR")) << dd::fileText(console()).substr(0, 2000);
    dd::pause(300);
    click(places.vox);
    ASSERT_EQ(close(), 0) << stderrText();

    start({"--session", session});
    ASSERT_TRUE(awaitConsole("qxhost: session restored from " + session));
    dd::pause(500);
    for (const Pixel& p : {places.delaySwitch, places.filtersSwitch, places.dynamicsSwitch})
        click(p);
    ASSERT_EQ(close(), 0) << stderrText();

    // The kept desk, saved by a headless run on it.
    const pid_t save =
        dd::startQxhost({"--headless", "--session", session, "--save", path("p.txt")},
                        folder + "/save-stderr.txt", kNoPortal);
    ASSERT_EQ(dd::awaitExit(save), 0) << dd::fileText(folder + "/save-stderr.txt");
    const std::string patch = dd::fileText(path("p.txt"));
    std::string processing; // the delay, filter and dynamics lines, for a failure's message
    for (size_t at = patch.find("# INPUT DELAY"); at < patch.find("# OUTPUT DELAY");) {
        const size_t end = patch.find('\n', at);
        processing += patch.substr(at, end - at + 1);
        at = end + 1;
    }
    for (const char* line : {"DELAY VOX ON TIME:0.00\n", "FILTER VOX ON\n", "DYNAMICS VOX ON "})
        EXPECT_NE(patch.find(line), std::string::npos) << line << " in\n" << processing;
    for (const char* line : {"DELAY GTR", "FILTER GTR", "DYNAMICS GTR"})
        EXPECT_EQ(patch.find(line), std::string::npos) << line << " in\n" << processing;
}

} // namespace
