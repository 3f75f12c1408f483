// The popup cascade keeps inside the window: the stage's main menu opened near an edge or a
// corner, walked by the pointer to a submenu row, shows every row of every level inside the
// window, and a click on a row where it is drawn runs that row's line.
#include <gtest/gtest.h>

#include <string>

#include "popup_steps.h"

namespace {

struct PopupInWindow : ScreenFixture {
    PopupInWindow() {
        gui->graphicsReady = 1;
        gui->setSourceCount(0);
        gui->setTargetCount(0);
        gui->groupCount = 0;
        gui->roomCount = 0;
        popup_steps::loadShippedMenus(*gui);
        lines.clear();
    }
    void addUserMenu(const std::string& name, std::initializer_list<const char*> rows) {
        NamedStringList& list = gui->userMenus[gui->userMenuCount++];
        list.name = name;
        list.itemCount = 0;
        for (const char* row : rows) list.items[list.itemCount++] = row;
    }
    RecordingDrawLayer drawMenus() { return popup_steps::drawMenus(*this); }
    bool pointAt(const std::string& label) { return popup_steps::pointAt(*this, label); }
    // A click where the pointer is: the first line it runs, "" when it runs none.
    std::string clickHere() {
        lines.clear();
        click(gui->interaction.pointerPixelX, gui->interaction.pointerPixelY);
        return lines.empty() ? std::string() : lines.front();
    }
    // Every row box drawn lies inside the window.
    void expectRowsInside(const RecordingDrawLayer& drawn) {
        int boxes = 0;
        for (const RecordedDraw& d : drawn.draws) {
            if (d.kind != RecordedDraw::Kind::Vertices) continue;
            const std::array<float, 4> b = d.bounds();
            EXPECT_GE(b[0], 0.0f);
            EXPECT_GE(b[1], 0.0f);
            EXPECT_LE(b[2], gui->windowWidth);
            EXPECT_LE(b[3], gui->windowHeight);
            ++boxes;
        }
        EXPECT_GT(boxes, 0);
    }
};

// A right click at each point, then PATCH, then SAVE: the submenu is drawn inside the window and
// the click on SAVE runs its line.
TEST(PopupInWindow, ThePatchSubmenuOfTheMainMenuIsInsideTheWindowAndRunsItsRows) {
    const struct {
        const char* where;
        int32_t x, y;
    } cases[] = {
        {"low on the stage", 600, 760},
        {"at the bottom edge", 600, 799},
        {"in the bottom right corner", 1370, 795},
        {"at the right edge", 1375, 300},
        {"in the top left corner", 2, 20},
        {"in the middle", 688, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        PopupInWindow f;
        f.click(c.x, c.y, ScreenFixture::Button::Right);
        ASSERT_EQ(f.gui->chrome.popupLayerOpen, 1);
        ASSERT_TRUE(f.pointAt("PATCH"));
        ASSERT_TRUE(f.pointAt("SAVE"));
        f.expectRowsInside(f.drawMenus());
        EXPECT_EQ(f.clickHere(), "SAVE_NOW");
    }
}

// A menu that fits opens where the Parts place it: its top at the point, the next level right of
// it with its row 0 level with the parent row.
TEST(PopupInWindow, AMenuThatFitsStandsWhereItOpens) {
    PopupInWindow f;
    f.click(688, 400, ScreenFixture::Button::Right);
    const PopupMenu& root = f.gui->chrome.popupMenus[0];
    EXPECT_EQ(root.x, 688);
    EXPECT_EQ(root.y, 400);
    ASSERT_TRUE(f.pointAt("VIEW"));
    const PopupMenu& view = f.gui->chrome.popupMenus[1];
    EXPECT_EQ(view.x, 688 + 61);
    EXPECT_EQ(view.y, 400 + 10 * 4);
}

// Near the bottom the main menu opens above the pointer, so the pointer is on none of its rows.
TEST(PopupInWindow, NearTheBottomTheMainMenuOpensAboveThePointer) {
    PopupInWindow f;
    f.click(600, 760, ScreenFixture::Button::Right);
    const PopupMenu& root = f.gui->chrome.popupMenus[0];
    EXPECT_EQ(root.y + 10 * root.itemCount, 760);
    f.click(600, 760);
    EXPECT_TRUE(f.lines.empty());
}

// A panel's menu opened in the window's bottom right corner: the DYNAMICS menu and its TYPE
// level stand inside the window.
TEST(PopupInWindow, APanelMenuInTheCornerIsInsideTheWindow) {
    PopupInWindow f;
    f.gui->openEditorMenu("DYNAMICS", 1370, 795);
    ASSERT_TRUE(f.pointAt("TYPE"));
    ASSERT_TRUE(f.pointAt("LIMITER"));
    f.expectRowsInside(f.drawMenus());
    EXPECT_EQ(f.clickHere(), "DYNAMICS_MODE LIMIT");
}

// A cascade three levels deep at the right edge turns left once and goes on leftwards, so no
// level covers another; the deepest row still runs its line.
TEST(PopupInWindow, ACascadeTurnedAtTheRightEdgeGoesOnLeftwards) {
    PopupInWindow f;
    f.addUserMenu("MAIN", {"DEEPER|x|LEVEL_ONE"});
    f.addUserMenu("LEVEL_ONE", {"ONE|RUN ONE", "DEEPEST|x|LEVEL_TWO"});
    f.addUserMenu("LEVEL_TWO", {"TWO|RUN TWO"});
    // The menu table finds the last menu of a name: the shipped MAIN gives way to this one.
    f.click(1300, 300, ScreenFixture::Button::Right);
    ASSERT_TRUE(f.pointAt("DEEPER"));
    ASSERT_TRUE(f.pointAt("DEEPEST"));
    ASSERT_TRUE(f.pointAt("TWO"));
    const PopupMenu* m = f.gui->chrome.popupMenus;
    EXPECT_EQ(m[1].x, m[0].x - 61);
    EXPECT_EQ(m[2].x, m[1].x - 61);
    f.expectRowsInside(f.drawMenus());
    EXPECT_EQ(f.clickHere(), "RUN TWO");
}

} // namespace
