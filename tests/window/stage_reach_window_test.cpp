// Drags by real pointer input on stages at the int32 range's ends (the probes of
// tests/fixtures/stage_reach): a group carries its members as in a small room, a room edge
// dragged leaves the far edges where they were, and a click where an item is drawn finds it.
// What the drags leave is read from the saved patch.
#include <string>
#include <vector>

#include "gui_window.h"
#include "panels/frame/panel_ids.h"
#include "real_keys.h"
#include "unit/stage_reach_probes.h"

namespace {

using real_keys::xdotool;

class StageReachWindow : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "no xdotool";
        render(); // the graphics start-up, after which presses reach the stage
        xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
    }
    void load(const std::string& probe, const std::string& roomLine = "") {
        const std::vector<std::string> failed =
            patch_test::runLines(*gui, stage_reach::probeLines(probe, roomLine));
        ASSERT_TRUE(failed.empty()) << failed.front();
        gui->view.viewZoom = 1.0f;
        gui->view.viewPanX = gui->view.viewPanY = 0.0f;
        render();
    }
    std::vector<std::string> moveTo(int x, int y) const { return real_keys::moveTo(xWindow, x, y); }
    // A hand's drag from stage (x, y) by (dx, dy) pixels, in four steps.
    bool dragFrom(float x, float y, int dx, int dy) {
        const ScreenPoint p = gui->stageToScreen(x, y);
        std::vector<std::string> words = moveTo(p.x, p.y);
        words.insert(words.end(), {"mousedown", "1", "sleep", "0.05"});
        for (int step = 1; step <= 4; ++step) {
            const std::vector<std::string> to = moveTo(p.x + dx * step / 4, p.y + dy * step / 4);
            words.insert(words.end(), to.begin(), to.end());
        }
        words.insert(words.end(), {"mouseup", "1"});
        return xdotool(words);
    }
    // The POS line of `item` in the patch the stage saves now.
    std::string savedPosition(const std::string& item) {
        return patch_test::savedPositionLine(*gui, scratch.path + "/SAVED.txt", item);
    }

    patch_test::ScratchFolder scratch{"stage_reach_window"};
    std::string xWindow;
};

TEST_F(StageReachWindow, AGroupInARoomSpanningTheRangeCarriesItsMembersAsInASmallRoom) {
    if (!opened()) return;
    std::vector<std::vector<std::string>> saved;
    for (const std::string& room : {stage_reach::kSmallRoomLine, stage_reach::kSpanningRoomLine}) {
        SCOPED_TRACE(room);
        load(stage_reach::kGroupInASpanningRoom, room);
        ASSERT_TRUE(dragFrom(0.0f, 0.0f, 62, 40));
        EXPECT_TRUE(real_keys::pumpUntil([this] { return gui->sources[3].x == 122.0f; }));
        saved.push_back({});
        for (const char* item : {"S1", "S2", "S3", "S4"})
            saved.back().push_back(savedPosition(item));
    }
    EXPECT_EQ(saved[0][2], "POS S3 X:2.00 y:100.00");
    EXPECT_EQ(saved[0][3], "POS S4 X:122.00 y:100.00");
    EXPECT_EQ(saved[1], saved[0]) << "the same drag in the room spanning the range";

    // A click where S1 is drawn, at a zoom and pan a far corner would shift, finds S1.
    gui->sources[0].colourRed = 1.0f, gui->sources[0].colourGreen = 0.0f;
    gui->sources[0].colourBlue = 1.0f;
    gui->view.viewZoom = 5.0f;
    gui->view.viewPanX = gui->view.viewPanY = 0.8f;
    gui->currentSource = -1;
    render();
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (at(x, y) == Rgb{255, 0, 255}) sumX += x, sumY += y, ++count;
    ASSERT_GT(count, 0) << "S1 is drawn";
    std::vector<std::string> click = moveTo(sumX / count, sumY / count);
    click.insert(click.end(), {"click", "1"});
    ASSERT_TRUE(xdotool(click));
    EXPECT_TRUE(real_keys::pumpUntil([this] { return gui->currentSource == 0; }))
        << "the press finds S1";
}

TEST_F(StageReachWindow, ARoomEdgeDraggedLeavesTheFarEdgesWhereTheyWere) {
    if (!opened()) return;
    load(stage_reach::kRoomsPastTheRange);
    const RoomRecord& r2 = gui->rooms[1];
    const RoomRecord& r3 = gui->rooms[2];
    const std::string r3Before = savedPosition("R3");
    ASSERT_EQ(r3Before, "POS R3 X:-16777216.00 y:-100.00 w:16777472.00 h:300.00");

    ASSERT_TRUE(dragFrom(256.0f, 50.0f, 44, 0));
    EXPECT_TRUE(real_keys::pumpUntil([&r3] { return r3.x + r3.width == 300.0f; }));
    EXPECT_EQ(savedPosition("R3"), "POS R3 X:-16777216.00 y:-100.00 w:16777516.00 h:300.00");

    const float r2Bottom = r2.y + r2.height;
    ASSERT_TRUE(dragFrom(-100.0f, 300.0f, 50, 0));
    EXPECT_TRUE(real_keys::pumpUntil([&r2] { return r2.x == -50.0f; }));
    EXPECT_EQ(r2.y + r2.height, r2Bottom);
    EXPECT_EQ(savedPosition("R2"), "POS R2 X:-50.00 y:-100.00 w:16777266.00 h:16777316.00");
}

// Lines typed into the CLI as a person types them (the semicolon key gives a colon, SHIFT+2 a
// double quote): a room sent to the reach and back keeps its size, a note past the reach saves
// the centre that loads back as itself, over two loads and saves, and a mixer level too low
// for a gain saves as -inf, the level of a gain of zero.
TEST_F(StageReachWindow, TypedLinesCarryARoomAndANoteThatSaveAsThemselves) {
    if (!opened()) return;
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", xWindow}));
    ASSERT_TRUE(xdotool({"keydown", "shift", "sleep", "0.05", "keydown", "C", "sleep", "0.05",
                         "keyup", "C", "sleep", "0.05", "keyup", "shift"}));
    ASSERT_TRUE(real_keys::pumpUntil([this] { return gui->panelFrame.panels[kPanelCli].focused; }));
    const std::vector<std::string> doubleQuote = {"keydown", "shift", "sleep", "0.05",  "keydown",
                                                  "2",       "sleep", "0.05",  "keyup", "2",
                                                  "sleep",   "0.05",  "keyup", "shift"};
    const struct {
        const char* typed;
        bool quoted; // a note's text follows, between double quotes
        const char* text;
    } lines[] = {
        {"set num_room 1", false, ""},
        {"pos r1 x;0 y;0 w;100 h;100", false, ""},
        {"pos r1 y;16777200", false, ""},
        {"pos r1 y;0", false, ""},
        {"note x;16777200 y;100 s;20 ", true, "farnote"},
        {"set num_target 1", false, ""},
        {"output_mixer t1 add_pin 1", false, ""},
        {"output_mixer t1 level_pin 1 -1e30", false, ""},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.typed);
        ASSERT_TRUE(xdotool({"type", "--delay", "30", line.typed}));
        if (line.quoted) {
            ASSERT_TRUE(xdotool(doubleQuote));
            ASSERT_TRUE(xdotool({"type", "--delay", "30", line.text}));
            ASSERT_TRUE(xdotool(doubleQuote));
        }
        const int notes = gui->noteCount;
        const std::string typed = gui->consolePanel.cliLine;
        ASSERT_TRUE(real_keys::press("Return"));
        ASSERT_TRUE(real_keys::pumpUntil([&] { return gui->consolePanel.cliLine.empty(); }))
            << typed;
        if (line.quoted) {
            EXPECT_EQ(gui->noteCount, notes + 1);
        }
    }
    EXPECT_EQ(savedPosition("R1"), "POS R1 X:0.00 y:0.00 w:100.00 h:100.00");
    const std::string path = scratch.path + "/TYPED.txt";
    ASSERT_EQ(gui->writePatchFile(path, 0), 0);
    const std::string first = patch_test::readFile(path);
    EXPECT_NE(first.find("\nNOTE X:16776886.00 Y:100.00 S:20.00 "), std::string::npos)
        << first.substr(first.find("# ANNOTATIONS"));
    EXPECT_NE(first.find("\nOUTPUT_MIXER T1 LEVEL_PIN 1 -inf\n"), std::string::npos)
        << first.substr(first.find("# OUTPUT POST-MIXERS"));
    const patch_test::LoadedText second = patch_test::loadAndSave(first);
    EXPECT_TRUE(second.failed.empty());
    EXPECT_EQ(patch_test::firstDifferingLines(first, second.saved).number, 0);
    const patch_test::LoadedText third = patch_test::loadAndSave(second.saved);
    EXPECT_EQ(patch_test::firstDifferingLines(first, third.saved).number, 0);
}

} // namespace
