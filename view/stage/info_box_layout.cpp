/*
 * Constants and helpers that give every rectangle of the source, target and group info boxes. The
 * units are pixels around the item's centre, and the grids, pad and slider are relative to a grid
 * origin. Fixed layouts are plain constants; the helpers compute the parts that move with a value:
 * meter bars, channel cells, the movement handle and its lines, and the rotation bar. Each helper
 * limits its input so the shape stays inside its well or pad. Channel cells are numbered along the
 * rows, eight to a row.
 */
#include "view/stage/info_box_layout.h"

#include <algorithm>
#include <cmath>

namespace info_box {

// Fields in order: body, titled, title bar, name position, inverseLabels, labels. The name sits at
// y -31, above the title bar's top at -23.
const Frame kSourceFrame = {
    {-72, -15, 71, 116},
    true,
    {-72, -23, 71, -11},
    {-72, -31},
    true,
    {{"SRC GROUP AND INPUT", {-50, -21}}, {"IN", {-65, -21}}, {"SRC", {53, -21}}}};
// The target box has no title bar, so its title rect stays empty and is not drawn.
const Frame kTargetFrame = {
    {-72, -60, 71, 51},
    false,
    {},
    {-72, -68},
    false,
    {{"TARGET AND OUTPUT", {-40, -58}}, {"TRG", {-67, -58}}, {"OUT", {53, -58}}}};
const Frame kGroupFrame = {
    {-52, -52, 153, 84},
    true,
    {-52, -60, 153, -48},
    {-50, -68},
    true,
    {{"MEMBERS", {-50, -58}}, {"MOVEMENT", {52, -58}}, {"ROTATION", {-50, 53}}}};

// Only the first panelCount panels are drawn, so the target's empty second panel is skipped.
// barBottom minus barReach gives the top of the well: 112 - 123 = -11 here and 47 - 95 = -48 for
// the target. A meter of 1 therefore fills the well exactly, and each clip rect is the top two
// units of its well.
const Meters kSourceMeters = {{{-50, -13, 49, 14}, {-50, 16, 49, 114}},
                              2,
                              {-70, -13, -52, 114},
                              {-68, -11, -54, 112},
                              {51, -13, 69, 114},
                              {53, -11, 67, 112},
                              112.0f,
                              123.0f,
                              {-68, -11, -54, -9},
                              {53, -11, 67, -9}};
const Meters kTargetMeters = {{{-50, -50, 49, 49}, {}},
                              1,
                              {-70, -50, -52, 49},
                              {-68, -48, -54, 47},
                              {51, -50, 69, 49},
                              {53, -48, 67, 47},
                              47.0f,
                              95.0f,
                              {-68, -48, -54, -46},
                              {53, -48, 67, -46}};

// !(m > 0) also catches NaN, so NaN and negative values draw an empty bar. For example, m = 0.5 in
// the source well gives y from 112 - 61.5 = 50.5 down to 112.
Rect meterBar(const Meters& meters, float x0, float x1, float m) {
    if (!(m > 0.0f)) m = 0.0f;
    if (m > 1.0f) m = 1.0f;
    return {x0, meters.barBottom - meters.barReach * m, x1, meters.barBottom};
}

const Point kSourceGridOrigin = {-47.5f, -10.5f};
const Point kSourceInputGridStep = {0.0f, 28.0f};
const Point kChannelGridOrigin = {-47.5f, -47.5f};

// The cell's column is index % 8 and its row is index / 8. For example, index 11 gives column 3
// and row 1, which is the rect (36, 12) to (46, 22) from the grid origin.
Rect cellRect(int32_t index) {
    const float x = kCellPitch * static_cast<float>(index % kGridColumns);
    const float y = kCellPitch * static_cast<float>(index / kGridColumns);
    return {x, y, x + kCellSize, y + kCellSize};
}

Rect cellStrip(const Rect& cell) {
    return {cell.x0, cell.y0, cell.x0 + kCellSize, cell.y0 + 2.0f};
}

Rect currentCellMark(const Rect& cell) {
    return {cell.x0 + 3.0f, cell.y0 + 4.0f, cell.x0 + 7.0f, cell.y0 + 8.0f};
}

const Rect kGroupPanel = {52, -50, 151, 49};
// The pad is 95 units square in grid-relative coordinates. Its faint centre lines are at x 149 and
// y 47.
const Rect kMovementPad = {102, 0, 197, 95};
const Rect kMovementCentreX = {149, 0, 150, 95};
const Rect kMovementCentreY = {102, 47, 197, 48};

// For example, a movement of 5 at scale 10.5 gives 52.5, which is held to 42, so the handle
// touches the pad's right edge.
float movementHandleOffset(float movement, float scale) {
    const float offset = movement * scale;
    if (std::isnan(offset)) return 0.0f;
    return std::clamp(offset, -kMovementHandleReach, kMovementHandleReach);
}

Point movementCentre(float mx, float my) {
    return {149.0f + movementHandleOffset(mx, kMovementScale),
            48.0f + movementHandleOffset(my, kMovementScale)};
}

Rect movementHandle(float mx, float my) {
    // A 144 + 42 = 186 corner puts the 11-unit handle's edge at 197, which is the pad's right
    // side. A 144 - 42 = 102 corner lands on its left side.
    const float x = 144.0f + movementHandleOffset(mx, kMovementScale);
    const float y = 42.0f + movementHandleOffset(my, kMovementScale);
    return {x, y, x + 11.0f, y + 11.0f};
}

// The movement lines are one unit wide and span the whole pad, crossing at movementCentre.
Rect movementLineX(float mx, float my) {
    const Point c = movementCentre(mx, my);
    return {c.x, kMovementPad.y0, c.x + 1.0f, kMovementPad.y1};
}

Rect movementLineY(float mx, float my) {
    const Point c = movementCentre(mx, my);
    return {kMovementPad.x0, c.y, kMovementPad.x1, c.y + 1.0f};
}

const Rect kRotationFrame = {-2, 109, 199, 129};
const Rect kRotationWell = {0, 111, 197, 127};
const Rect kRotationTick = {98, 111, 99, 127};

// For example, speed -0.05 gives end 99 - 49 = 50, so the rect runs 50..99. Speed 0.1 reaches 197,
// the well's right end.
Rect rotationBar(float speed) {
    const float end = kRotationZeroX + kRotationScale * speed;
    return end >= kRotationZeroX ? Rect{kRotationZeroX, kRotationWell.y0, end, kRotationWell.y1}
                                 : Rect{end, kRotationWell.y0, kRotationZeroX, kRotationWell.y1};
}

} // namespace info_box
