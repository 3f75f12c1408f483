// The stage's reach: every position and every edge of a room, a note or a stage button lies
// within +/- 2^24 stage units. A float holds each whole number of that range exactly, so a
// translation by a position and back returns to where it began, and a sum of two positions or
// sizes stays far inside the int32 range that presses and drags convert them to. No stage comes
// near it.
#pragma once

#include <algorithm>
#include <cmath>

constexpr float kStageReach = 16777216.0f;

inline bool withinReach(float v) {
    return std::fabs(v) <= kStageReach; // false for NaN
}

// A coordinate within the reach; NaN, which no position can be, is the origin.
inline float heldWithinReach(float v) {
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, -kStageReach, kStageReach);
}

// Holds a point within the reach; true when it moved.
inline bool holdPointWithinReach(float& x, float& y) {
    if (withinReach(x) && withinReach(y)) return false;
    x = heldWithinReach(x);
    y = heldWithinReach(y);
    return true;
}

// Holds both edges of a span (start, start + size) within the reach, each apart, so an edge
// already inside stays where it is; true when one moved.
inline bool holdSpanWithinReach(float& start, float& size) {
    if (withinReach(start) && withinReach(start + size)) return false;
    const double far = static_cast<double>(start) + size;
    const float heldStart = heldWithinReach(start);
    const double reach = kStageReach;
    const double heldFar = std::isnan(far) ? heldStart : std::clamp(far, -reach, reach);
    start = heldStart;
    size = static_cast<float>(heldFar - heldStart);
    return true;
}

// Holds both spans of a box (left, top, width, height); true when an edge moved.
inline bool holdBoxWithinReach(float& x, float& y, float& width, float& height) {
    const bool acrossHeld = holdSpanWithinReach(x, width);
    return holdSpanWithinReach(y, height) || acrossHeld;
}

// Where a box's corner may go when the box is carried, not resized: far enough in that its far
// edge stays inside the reach too, so the box keeps its size. The corner is stepped inward
// where rounding the float would put the far edge a fraction past. A box wider than the reach
// keeps the corner given, and the hold then takes its edges.
inline float carriedCornerWithinReach(float corner, float size) {
    if (std::isnan(corner) || !(std::fabs(size) <= 2.0f * kStageReach)) return corner;
    if (withinReach(corner) && withinReach(corner + size)) return corner;
    float held =
        std::clamp(corner, -kStageReach - std::min(size, 0.0f), kStageReach - std::max(size, 0.0f));
    while (!withinReach(held + size))
        held = std::nextafter(held, size > 0.0f ? -kStageReach : kStageReach);
    return held;
}

// The corner of a box given by its centre (a note: corner = centre - size / 2, in floats),
// carried whole within the reach by its centre, so that the corner stays one that a centre
// gives back and a save of the centre reads back as the same box. A box wider than the whole
// reach spans it from edge to edge (the hold takes the far edge), so the centre it saves, the
// origin, gives back the same box too.
inline float carriedCentredCornerWithinReach(float corner, float size) {
    if (size > 2.0f * kStageReach) return -kStageReach;
    if (size < -2.0f * kStageReach) return kStageReach;
    const float carried = carriedCornerWithinReach(corner, size);
    if (carried == corner) return carried;
    const float half = size / 2.0f;
    const float inward = corner > carried ? -2.0f * kStageReach : 2.0f * kStageReach;
    float centre = carried + half;
    for (int step = 0; step < 8; ++step, centre = std::nextafter(centre, inward)) {
        const float fromCentre = centre - half;
        if (withinReach(fromCentre) && withinReach(fromCentre + size)) return fromCentre;
    }
    return carried;
}

// Carries a box whole within the reach, then holds what still lies past it (a box wider than
// the reach, a corner that is no number) edge by edge; true when it moved.
// `carry` gives each corner from the corner and the size.
template <typename Carry>
bool carryBoxWithinReach(float& x, float& y, float& width, float& height, Carry carry) {
    if (withinReach(x) && withinReach(x + width) && withinReach(y) && withinReach(y + height))
        return false;
    const float fromX = x, fromY = y;
    x = carry(x, width);
    y = carry(y, height);
    const bool carried = !(x == fromX && y == fromY);
    return holdBoxWithinReach(x, y, width, height) || carried;
}
