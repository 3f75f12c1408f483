// The popup cascade without drawing: the row hit test, the hovered and highlighted rows of a
// level, and the opening, placing, caching, closing and detaching of the deeper levels.
#include <algorithm>

#include "app/qx_gui.h"
#include "view/chrome/popup_cascade.h"
#include "view/chrome/popup_placement.h"

namespace {

// Bounds every level index; level k opens level k + 1, so level 9 opens nothing.
constexpr int32_t kLevels = 10;

// The box spans left = x - width / 2 (integer halving) to left + width, with both edges excluded:
// x 100 and width 41 give 80 < x < 121.
bool insideColumn(const PopupMenu& m, float x) {
    const float left = static_cast<float>(m.x - m.width / 2);
    return left < x && x < left + static_cast<float>(m.width);
}

WindowSize sizeOf(const QX_GUI& gui) {
    return WindowSize{static_cast<int32_t>(gui.windowWidth),
                      static_cast<int32_t>(gui.windowHeight)};
}

} // namespace

// Rows are 10 pixels tall, so y = m.y + 25 gives row 2 by truncation; the row is not checked
// against the item count here.
int32_t QX_GUI::popupRowAt(float x, float y, int32_t menu) {
    if (menu < 0 || menu >= kLevels) return -1;
    const PopupMenu& m = chrome.popupMenus[menu];
    if (!insideColumn(m, x)) return -1;
    return static_cast<int32_t>((y - static_cast<float>(m.y)) * 0.1f);
}

// Opens menu 0 as its opener filled it, from the point it opens at, moved inside the window.
void QX_GUI::openPopupRoot() {
    placePopupRoot(chrome.popupMenus[0], sizeOf(*this));
    chrome.popupMenus[0].open = 1;
    chrome.popupLayerOpen = 1;
}

void QX_GUI::openPopupLevel(int32_t menu, int32_t row) {
    const PopupMenu& parent = chrome.popupMenus[menu];
    PopupMenu& next = chrome.popupMenus[menu + 1];
    const std::string& name = parent.commands[row];
    // A filled level is kept while the same parent command opens it again, so only a different
    // command refills it.
    if (next.parentName != name) {
        next = fillPopupMenuFromUserMenu(name);
        next.parentName = name;
    }
    next.open = 1;
    next.parentRow = row;
    // True when the cascade has turned left; menu 0 has no parent level, so it is false there.
    const bool parentOpenedLeft = menu > 0 && parent.x < chrome.popupMenus[menu - 1].x;
    placePopupLevel(next, parent, row, parentOpenedLeft, sizeOf(*this));
    // Closes every level past the new one, so switching branch leaves no deeper levels from the
    // old branch open.
    for (int32_t k = menu + 2; k < kLevels; ++k) chrome.popupMenus[k].open = 0;
}

bool QX_GUI::stepPopupMenu(int32_t menu, int8_t rowStates[100]) {
    const PopupMenu& m = chrome.popupMenus[menu];
    const bool hasNext = menu + 1 < kLevels;
    int32_t hovered = -1;
    if (insideColumn(m, static_cast<float>(interaction.pointerPixelX)))
        hovered = static_cast<int32_t>(static_cast<float>(interaction.pointerPixelY - m.y) * 0.1f);
    // Clamped to itemCount, an index that no row in the loop reaches.
    if (hovered >= m.itemCount) hovered = m.itemCount;
    bool result = false;
    const int32_t count = std::min(m.itemCount, 100);
    for (int32_t i = 0; i < count; ++i) {
        const PopupMenu* next = hasNext ? &chrome.popupMenus[menu + 1] : nullptr;
        // The row that opened the next level stays highlighted even when the pointer is elsewhere.
        const bool parentOfNext = next && next->parentRow == i;
        int8_t state = kPopupRowPlain;
        if (parentOfNext)
            state = next->itemCount > 0 ? kPopupRowOpenParent : kPopupRowEmptyParent;
        else if (i == hovered)
            state = kPopupRowPointer;
        // Taken before the blank override, so a blank row still counts as highlighted below.
        const bool highlighted = state != kPopupRowPlain;
        if (m.labels[i] == " ") state = kPopupRowBlank;
        rowStates[i] = state;
        if (!highlighted) continue;
        if (m.flags[i] == 1) {
            // The last level has no level below it: its submenu rows open nothing.
            if (hasNext) openPopupLevel(menu, i);
            result = true;
        } else {
            // Detaches the deeper levels; stepPopupCascade then steps them only while the pointer
            // is right of their left edge and the level above ends on a submenu row.
            for (int32_t k = menu + 1; k < kLevels; ++k) chrome.popupMenus[k].parentRow = -1;
            result = false;
        }
    }
    // Only the last highlighted row, in row order, decides the result; with no highlighted row it
    // is false.
    return result;
}

void QX_GUI::stepPopupCascade(PopupCascadeFrame& frame) {
    frame.levelCount = 0;
    frame.levels[frame.levelCount++] = 0;
    bool result = stepPopupMenu(0, frame.rowStates[0]);
    for (int32_t k = 1; k < kLevels; ++k) {
        const PopupMenu& m = chrome.popupMenus[k];
        if (!m.open) continue;
        const bool rightOfLeftEdge = interaction.pointerPixelX > m.x - m.width / 2;
        // A detached level is skipped unless the pointer is right of its left edge and the level
        // stepped before it ended on a submenu row.
        if (m.parentRow == -1 && !(rightOfLeftEdge && result)) continue;
        frame.levels[frame.levelCount++] = k;
        result = stepPopupMenu(k, frame.rowStates[k]);
    }
}
