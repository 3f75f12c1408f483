// Curves found in a recorded frame by their end points.
#pragma once

#include <cmath>
#include <cstddef>

#include "app/qx_gui.h"
#include "render/recording_draw_layer.h"

// The curves drawn from one window point to another (either way round), within a pixel. A
// draw of lines may hold several curves one after another: a curve ends where the next
// segment does not start at its last point.
inline int curvesBetween(const RecordingDrawLayer& r, ScreenPoint a, ScreenPoint b) {
    struct Point {
        float x, y;
    };
    auto near = [](Point p, Point q) {
        return std::fabs(p.x - q.x) <= 1.0f && std::fabs(p.y - q.y) <= 1.0f;
    };
    const Point pa{static_cast<float>(a.x), static_cast<float>(a.y)};
    const Point pb{static_cast<float>(b.x), static_cast<float>(b.y)};
    auto joins = [&](Point first, Point last) {
        return (near(first, pa) && near(last, pb)) || (near(first, pb) && near(last, pa));
    };
    int n = 0;
    for (const RecordedDraw& d : r.draws) {
        if (d.kind != RecordedDraw::Kind::Vertices || d.primitive != Primitive::Lines) continue;
        const size_t segments = d.xy.size() / 4;
        auto point = [&](size_t k) { return Point{d.xy[2 * k], d.xy[2 * k + 1]}; };
        Point first{}, last{};
        for (size_t k = 0; k < segments; ++k) {
            const Point from = point(2 * k), to = point(2 * k + 1);
            if (k > 0 && (from.x != last.x || from.y != last.y)) {
                n += joins(first, last);
                first = from;
            } else if (k == 0) {
                first = from;
            }
            last = to;
        }
        if (segments > 0) n += joins(first, last);
    }
    return n;
}
