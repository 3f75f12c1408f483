// The C-key chain with real pointer and key events: a cable made with C leaves both its ends
// waiting, so the next C press on a source or a target wires it to the waiting partner; C on
// the bare stage ends the chain; X on a source removes its cables, and the pair they joined is
// no longer drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_window.h"
#include "real_keys.h"
#include "render/recording_draw_layer.h"
#include "unit/recorded_curves.h"

namespace {

class StageCableChain : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
        run("TOGGLE GRID_VISIBILITY");
        gui->roomCount = 0;
        gui->groupCount = 0;
        gui->setSourceCount(2);
        gui->setTargetCount(2);
        for (int i = 0; i < 2; ++i) {
            gui->sources[i].setPosition(-200.0f + 200.0f * i, -100.0f);
            gui->targets[i].setPosition(-200.0f + 200.0f * i, 150.0f);
        }
        gui->view.viewZoom = 1.0f;
        gui->view.viewPanX = gui->view.viewPanY = 0.0f;
        gui->executedLineTap = &lines;
        real_keys::pump(100);
        xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
        ASSERT_TRUE(real_keys::xdotool({"windowfocus", "--sync", xWindow}));
        lines.clear();
    }
    void TearDown() override {
        if (gui) gui->executedLineTap = nullptr;
        GuiWindow::TearDown();
        qxplatform::releaseAllKeys();
    }

    ScreenPoint source(int i) const {
        return gui->stageToScreen(gui->sources[i].x, gui->sources[i].y);
    }
    ScreenPoint target(int i) const {
        return gui->stageToScreen(gui->targets[i].x, gui->targets[i].y);
    }
    ScreenPoint bareStage() const { return gui->stageToScreen(300.0f, 250.0f); }

    // Clicks at each point in turn with `key` held, as a hand does: key down, the clicks apart
    // by more than a double click's time, key up.
    void clicksWithKeyHeld(const std::string& key, const std::vector<ScreenPoint>& points) {
        std::vector<std::string> a{"keydown", key, "sleep", "0.05"};
        for (const ScreenPoint& p : points) {
            for (const std::string& word :
                 {std::string("mousemove"), std::string("--window"), xWindow, std::to_string(p.x),
                  std::to_string(p.y), std::string("sleep"), std::string("0.05"),
                  std::string("click"), std::string("1"), std::string("sleep"), std::string("0.3")})
                a.push_back(word);
        }
        a.insert(a.end(), {"keyup", key});
        ASSERT_TRUE(real_keys::xdotool(a));
    }
    // The lines run that begin with one of the cable verbs.
    std::vector<std::string> cableLines() const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            for (const char* verb : {"CABLE ", "UNCABLE ", "SIDECHAIN "})
                if (l.rfind(verb, 0) == 0) out.push_back(l);
        return out;
    }
    int curvesBetweenFirstPair() {
        RecordingDrawLayer recording;
        gui->drawLayer = &recording;
        gui->drawStagePage();
        gui->drawLayer = &gui->glDrawLayer;
        return curvesBetween(recording, source(0), target(0));
    }

    std::string xWindow;
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST_F(StageCableChain, CFromASourceGoesOnToTheNextSource) {
    clicksWithKeyHeld("c", {source(0), target(0), source(1)});
    EXPECT_EQ(cableLines(), (Lines{"CABLE S1 T1", "CABLE S2 T1"}));
    EXPECT_EQ(gui->cableCount, 2);
}

TEST_F(StageCableChain, CFromTheBareStageThenATargetGoesOnToTheNextTarget) {
    clicksWithKeyHeld("c", {bareStage(), target(0), source(0), target(1)});
    EXPECT_EQ(cableLines(), (Lines{"CABLE S1 T1", "CABLE S1 T2"}));
    EXPECT_EQ(gui->cableCount, 2);
}

TEST_F(StageCableChain, XOnTheCabledPairLeavesNothingDrawnBetweenThem) {
    clicksWithKeyHeld("c", {source(0), target(0)});
    ASSERT_EQ(cableLines(), (Lines{"CABLE S1 T1"}));
    EXPECT_EQ(curvesBetweenFirstPair(), 3) << "the cable, and the waiting pair by both its steps";
    lines.clear();
    clicksWithKeyHeld("x", {source(0)});
    EXPECT_EQ(cableLines(), (Lines{"UNCABLE S1"}));
    EXPECT_EQ(gui->cableCount, 0);
    EXPECT_EQ(curvesBetweenFirstPair(), 0);
    // Nothing waits any more: C on S2 only makes it wait.
    lines.clear();
    clicksWithKeyHeld("c", {source(1)});
    EXPECT_TRUE(cableLines().empty());
}

} // namespace
