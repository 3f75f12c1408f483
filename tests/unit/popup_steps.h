// Steps through the popup cascade for screen tests: the shipped user menus loaded as graphics
// start-up loads them, the cascade drawn as a frame draws it, and the pointer put on a row
// where its label is drawn.
#pragma once

#include <memory>
#include <string>

#include "screen_fixture.h"

namespace popup_steps {

inline void loadShippedMenus(QX_GUI& gui) {
    const auto table = std::make_unique<UserMenuTable>(gui.loadUserMenu("USER_MENU.txt"));
    for (int i = 0; i < table->count; ++i) gui.userMenus[i] = table->menus[i];
    gui.userMenuCount = table->count;
}

// The frame's pass over the cascade also opens the level under the pointer.
inline RecordingDrawLayer drawMenus(ScreenFixture& f) {
    return f.record([&f] { f.gui->drawPopupMenus(); });
}

// Puts the pointer on the drawn label `label` (where the row's box is, two pixels under the
// label's top) and draws the cascade that follows; false when no such label is drawn.
inline bool pointAt(ScreenFixture& f, const std::string& label) {
    const RecordingDrawLayer before = drawMenus(f);
    const RecordedDraw* text = before.findText(label);
    if (!text) return false;
    f.move(static_cast<int32_t>(text->xy[0]), static_cast<int32_t>(text->xy[1]) + 2);
    drawMenus(f);
    return true;
}

} // namespace popup_steps
