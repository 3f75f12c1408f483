// DELAY, FILTERS and DYNAMICS open on GTR; a real click on VOX on the stage points them at
// VOX. An instance handed back the state pins as this one holds them (what a host keeps when
// the run ends) shows the three editors on VOX again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dsp_link/state_pins.h"
#include "gui_window.h"
#include "panels/frame/panel_ids.h"
#include "real_keys.h"
#include "unit/editor_items_text.h"

namespace {

using real_keys::xdotool;

class EditorItemsRestoredWindow : public GuiWindow {
protected:
    void SetUp() override {
        GuiWindow::SetUp();
        if (!opened()) return;
        if (!real_keys::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
        for (const char* line :
             {"SET NUM_SOURCE 3", "NAME S1 GTR", "NAME S3 VOX", "POS GTR X:-200 Y:-100",
              "POS VOX X:0 Y:-100", "PANEL_SETUP DELAY X:900 Y:60 S:1",
              "PANEL_SETUP FILTERS X:900 Y:150 S:1", "PANEL_SETUP DYNAMICS X:900 Y:430 S:1",
              "SHOW_PANEL DELAY", "SHOW_PANEL FILTERS", "SHOW_PANEL DYNAMICS", "TOUCH GTR"})
            run(line);
        // Every state pin holds its value, as after the first send of a run.
        for (int flag = 0; flag < QX_GUI::kSendFlags; ++flag) gui->sendFlags[flag] = 1;
        gui->sendStateToDsp();
        real_keys::pump(100);
        const std::string xWindow = std::to_string(qxplatform::xWindowHandle(gui->windowHandle()));
        ASSERT_TRUE(xdotool({"windowfocus", "--sync", xWindow}));
    }
};

TEST_F(EditorItemsRestoredWindow, TheEditorsComeBackOnTheItemClicked) {
    ASSERT_EQ(copyEditorItems(*gui), "DELAY 1:0 FILTERS 1:0 DYNAMICS 1:0");
    const ScreenPoint vox = gui->stageToScreen(gui->sources[2].x, gui->sources[2].y);
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(vox.x), std::to_string(vox.y), "sleep", "0.05",
                         "click", "1"}));
    real_keys::pump(200);
    const std::string onVox = "DELAY 1:2 FILTERS 1:2 DYNAMICS 1:2";
    ASSERT_EQ(copyEditorItems(*gui), onVox);

    auto restored = std::make_unique<QX_GUI>();
    QX_GUI& next = *restored;
    next.initPanelWindows();
    for (const StatePin& pin : kStatePinsInRestoreOrder) {
        const MpGuiPinBase* held = gui->findPin(pin.pinId);
        ASSERT_NE(held, nullptr) << pin.pinId;
        next.setPin(pin.pinId, 0, held->getSize(), held->getData());
        next.notifyPin(pin.pinId, 0);
    }
    EXPECT_EQ(copyEditorItems(next), onVox);
    for (int32_t panel : {kPanelDelay, kPanelFilters, kPanelDynamics}) {
        EXPECT_EQ(next.panelFrame.panels[panel].shown, 1) << panel;
        EXPECT_EQ(next.panelFrame.panels[panel].subtitle, "SOURCE - VOX") << panel;
    }
}

} // namespace
