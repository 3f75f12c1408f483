// A group set turning and moving from the window, as a person does it: Q held and a click on the
// group switches its turning on, SHIFT+Q runs all turning, and its members then turn about it;
// W held and a click switches its movement.
#include <string>
#include <vector>

#include "gui_window.h"
#include "real_keys.h"

namespace {

using real_keys::xdotool;

class GroupMotionKeys : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "no xdotool";
        render();
        xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
        for (const char* line :
             {"SET NUM_SOURCE 2", "SET NUM_GROUP 1", "POS S1 X:-100 Y:0", "POS S2 X:100 Y:0",
              "GROUPIFY S1 S2 G1", "POS G1 X:0 Y:0", "SET_ROTATION G1 S:600 NO"})
            ASSERT_EQ(gui->executeCommandString(line), 0) << line;
        gui->executedLineTap = &lines;
        render();
    }
    void TearDown() override {
        if (gui) gui->executedLineTap = nullptr;
        GuiWindow::TearDown();
    }
    // A click on G1 with `key` held, as a hand makes it.
    bool clickGroupHolding(const std::string& key) {
        const ScreenPoint p = gui->stageToScreen(0.0f, 0.0f);
        std::vector<std::string> words = real_keys::moveTo(xWindow, p.x, p.y);
        words.insert(words.end(), {"keydown", key, "sleep", "0.05", "click", "1", "sleep", "0.05",
                                   "keyup", key});
        return xdotool(words);
    }

    std::string xWindow;
    std::vector<std::string> lines;
};

TEST_F(GroupMotionKeys, QAndWOnAGroupSwitchItsTurningAndMovement) {
    if (!opened()) return;
    const GroupRecord& g1 = gui->groups[0];
    ASSERT_TRUE(clickGroupHolding("q"));
    ASSERT_TRUE(real_keys::pumpUntil([&g1] { return g1.rotationOn == 1; }));
    EXPECT_EQ(lines, std::vector<std::string>{"TOGGLE_ROTATION G1"});

    // SHIFT+Q runs all turning: the members then turn about G1.
    ASSERT_TRUE(xdotool({"keydown", "shift", "sleep", "0.05", "keydown", "Q", "sleep", "0.05",
                         "keyup", "Q", "sleep", "0.05", "keyup", "shift"}));
    ASSERT_TRUE(real_keys::pumpUntil([this] { return gui->rotationRunning == 1; }));
    EXPECT_TRUE(real_keys::pumpUntil([this] { return gui->sources[0].y != 0.0f; }))
        << "S1 turns about G1";

    lines.clear();
    ASSERT_TRUE(clickGroupHolding("w"));
    ASSERT_TRUE(real_keys::pumpUntil([&g1] { return g1.movementOn == 1; }));
    EXPECT_EQ(lines, std::vector<std::string>{"TOGGLE_MOVEMENT G1"});
}

} // namespace
