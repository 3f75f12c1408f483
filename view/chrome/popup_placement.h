// Where the levels of the popup cascade stand so that each lies inside the window, as desktop
// menus do: a menu that would cross the bottom edge opens above its point (a submenu moves up),
// one that would cross the right edge opens to the left of its parent.
#pragma once

#include <cstdint>

struct PopupMenu;

struct WindowSize {
    int32_t width;
    int32_t height;
};

// The root menu placed from the point it opens at (its x centre and top): below the point when
// it fits, else above it; shifted along either edge no farther than it must.
void placePopupRoot(PopupMenu& root, WindowSize window);

// Level `next` opened from row `row` of `parent`, `parentOpenedLeft` when the parent itself
// stands left of its own parent: its centre the parent's width and a pixel beside the parent's,
// on the side the cascade runs (right, or left once it has turned), on the other side when that
// side has no room; its row 0 level with the parent row, moved up when it would cross the
// bottom edge.
void placePopupLevel(PopupMenu& next, const PopupMenu& parent, int32_t row, bool parentOpenedLeft,
                     WindowSize window);
