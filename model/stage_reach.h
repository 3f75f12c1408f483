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
// edge stays inside the reach too, so the box keeps its size. A box wider than the reach keeps
// the corner given, and the hold then takes its edges.
inline float carriedCornerWithinReach(float corner, float size) {
    if (std::isnan(corner) || !(std::fabs(size) <= 2.0f * kStageReach)) return corner;
    return std::clamp(corner, -kStageReach - std::min(size, 0.0f),
                      kStageReach - std::max(size, 0.0f));
}
