#include "view/chrome/popup_placement.h"

#include <algorithm>

#include "app/popup_menu.h"

namespace {

// The rows span `pitch` pixels each; a menu with no rows still takes none.
int32_t extent(const PopupMenu& m) {
    return std::max(m.itemCount, 0) * m.height;
}

// A top held so the rows end at the bottom edge at the latest, and start at the top edge at the
// earliest when the window is too short for them.
int32_t topInside(int32_t top, int32_t extent, int32_t windowHeight) {
    return std::max(std::min(top, windowHeight - extent), 0);
}

// The box spans x - width / 2 to that + width (the half width truncated, as the hit test has it).
bool fitsAcross(int32_t x, int32_t width, int32_t windowWidth) {
    const int32_t left = x - width / 2;
    return left >= 0 && left + width <= windowWidth;
}

int32_t centreInside(int32_t x, int32_t width, int32_t windowWidth) {
    return std::max(std::min(x, windowWidth - (width - width / 2)), width / 2);
}

// A window that has no size yet holds nothing.
bool hasSize(WindowSize window) {
    return window.width > 0 && window.height > 0;
}

} // namespace

void placePopupRoot(PopupMenu& root, WindowSize window) {
    if (!hasSize(window)) return;
    const int32_t rows = extent(root);
    if (root.y + rows > window.height) root.y -= rows;
    root.y = topInside(root.y, rows, window.height);
    root.x = centreInside(root.x, root.width, window.width);
}

void placePopupLevel(PopupMenu& next, const PopupMenu& parent, int32_t row, bool parentOpenedLeft,
                     WindowSize window) {
    const int32_t right = parent.x + parent.width + 1;
    const int32_t left = parent.x - parent.width - 1;
    next.x = right;
    next.y = parent.y + parent.height * row;
    if (!hasSize(window)) return;
    const int32_t preferred = parentOpenedLeft ? left : right;
    const int32_t other = parentOpenedLeft ? right : left;
    if (fitsAcross(preferred, next.width, window.width))
        next.x = preferred;
    else if (fitsAcross(other, next.width, window.width))
        next.x = other;
    else
        next.x = centreInside(preferred, next.width, window.width);
    next.y = topInside(next.y, extent(next), window.height);
}
