// A person opens a patch that keeps three names and fails two lines: a click on the OPEN cell
// with real X input, the path typed into the desktop's Open dialog and Enter. The status line
// then says how many and that the CLI panel lists them; the panel is open, and the three names
// and the two failed lines are drawn in it, after more lines than the console's ring holds and
// once the timer would have run the patch's deferred slice lines.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/qx_gui.h"
#include "unit/module_file.h"
#include "unit/patch_round_trip_support.h"

#include "desktop_dialog_driver.h"
#include "gui_window.h"
#include "panels/frame/panel_ids.h"
#include "real_keys.h"
#include "render/recording_draw_layer.h"

namespace {

namespace dd = desktop_driver;

constexpr const char* kPatch = "# RESET EVERYTHING\nHARD_RESET\nSET NUM_SOURCE 3\n"
                               "NAME S1 SEQ\nNAME S2 OFFSTAGE\nNAME S3 FREQ\n"
                               "WOBBLE S1\nWOBBLE S2\n";

// The desktop's own dialog, not a portal's: no session bus for this process's helpers.
const std::vector<std::pair<std::string, std::string>> kDialogEnvironment = {
    {"DBUS_SESSION_BUS_ADDRESS", ""},
    {"XDG_RUNTIME_DIR", ""},
    dd::kLocalToolkit[0],
    dd::kLocalToolkit[1],
    dd::kLocalToolkit[2]};

class LoadReportWindow : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool() || !dd::installed("zenity"))
            GTEST_SKIP() << "xdotool or zenity is not installed: no dialog to drive";
        for (const auto& [name, value] : kDialogEnvironment) {
            const char* was = std::getenv(name.c_str());
            environment.push_back({name, was ? std::optional<std::string>(was) : std::nullopt});
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        qxplatform::clearDialogAnswers();
        std::string text = kPatch;
        for (int i = 0; i < 100; ++i) text += "POS S1 X:" + std::to_string(i) + " Y:0\n";
        // Twelve slices: sixty lines the load defers, which the timer would echo after it.
        for (int k = 1; k <= 12; ++k) {
            const std::string head = " S:" + std::to_string(k) + " X:2";
            text += "SLICE_M" + head + "\tS1\tS2\n";
            for (const char* verb : {"SLICE_X", "SLICE_Y", "SLICE_S", "SLICE_L"})
                text += verb + head + "\t0.50\t1.00\n";
        }
        patch = scratch.path + "/SHOW.txt";
        patch_test::writeFile(patch, text);
        real_keys::pump(100);
        const std::string xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
        ASSERT_TRUE(real_keys::xdotool({"windowfocus", "--sync", xWindow}));
    }
    void TearDown() override {
        for (const auto& [name, was] : environment) {
            if (was)
                setenv(name.c_str(), was->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        GuiWindow::TearDown();
    }
    // The texts of one frame, drawn through the recording layer as the window draws it.
    std::vector<std::string> drawnTexts() {
        RecordingDrawLayer recording;
        gui->drawLayer = &recording;
        gui->renderFrame();
        gui->drawLayer = &gui->glDrawLayer;
        return recording.texts();
    }
    // Orange pixels (the failed lines' colour) inside the CLI panel's content.
    int orangeInCliPanel() {
        render();
        const PanelWindow& cli = gui->panelFrame.panels[kPanelCli];
        int count = 0;
        for (int y = static_cast<int>(cli.positionY); y < cli.positionY + cli.height + 20; ++y)
            for (int x = static_cast<int>(cli.positionX); x < cli.positionX + cli.width; ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const Rgb c = at(x, y);
                count += c.r > 200 && c.g > 80 && c.g < 170 && c.b < 60;
            }
        return count;
    }

    patch_test::ScratchFolder scratch{"load_report_window"};
    NewBackups backups; // a backup of the start-up stage, if the load makes one, is removed
    std::string patch;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};

TEST_F(LoadReportWindow, TheNamesKeptAndTheFailedLinesAreReadInTheCliPanelAfterAnOpen) {
    if (!opened()) return;
    ASSERT_EQ(gui->panelFrame.panels[kPanelCli].shown, 0);
    // The person: types the path into the Open dialog once it shows, and presses Enter.
    std::atomic<bool> answered{false};
    std::thread person([&] {
        const std::string chooser = dd::awaitWindow("Open");
        if (chooser.empty()) {
            dd::endChildrenNamed("zenity");
            return;
        }
        dd::typeInto(chooser, patch, {"Return"});
        answered = true;
    });
    const bool clicked =
        real_keys::xdotool({"mousemove", "473", "8", "sleep", "0.05", "click", "1"});
    // The click's message opens the dialog; the load follows its answer.
    const bool loaded = real_keys::pumpUntil([&] { return gui->sourceCount == 3; });
    person.join();
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(answered) << "the Open dialog did not appear";
    ASSERT_TRUE(loaded) << "the OPEN cell loaded the patch chosen in the dialog";

    // Then the backup of the stage the load replaced, when it kept one.
    EXPECT_EQ(
        gui->console.shownStatus.rfind("2 ERRORS, 3 NAMES NOT TAKEN : THE CLI PANEL LISTS THEM", 0),
        0u)
        << gui->console.shownStatus;
    // Looked at first: it shows for twelve seconds, and a loaded machine paints slowly.
    EXPECT_TRUE(real_keys::pumpUntil([&] { return statusLinePixels() > 200; }))
        << "the status line is drawn";
    ASSERT_EQ(gui->panelFrame.panels[kPanelCli].shown, 1) << "the way the status line names";

    // Whatever lines the timer still has to run, as it runs them.
    EXPECT_TRUE(real_keys::pumpUntil([&] { return !gui->queueActive; }));
    EXPECT_EQ(gui->slices[11].memberCount, 2) << "the deferred slice lines ran";

    // The panel scrolls in one line a frame: at most a ring's worth of frames.
    std::vector<std::string> texts;
    for (int frame = 0; frame <= ConsoleRing::kSlots; ++frame) texts = drawnTexts();
    const auto drawn = [&texts](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_FALSE(drawn("-> LOAD_MACRO_FILE")) << "the load's lines overran the ring";
    for (const char* line : {"<< 2 ERRORS IN MACRO >>",
                             "<< ON LINE 7 >> :: WOBBLE S1 - COMMAND \"WOBBLE\" NOT FOUND - ",
                             "<< ON LINE 8 >> :: WOBBLE S2 - COMMAND \"WOBBLE\" NOT FOUND - ",
                             "S1 KEEPS ITS NAME : SEQ HOLDS THE WORD EQ",
                             "S2 KEEPS ITS NAME : OFFSTAGE HOLDS THE WORD OFF",
                             "S3 KEEPS ITS NAME : FREQ HOLDS THE WORD EQ"})
        EXPECT_TRUE(drawn(line)) << line;
    EXPECT_GT(orangeInCliPanel(), 100) << "the failed lines are drawn in the panel, in orange";
}

} // namespace
