// Arrangement verbs: move the addressed items as a whole (contract, expand, snap, spacing, oval,
// circle, align), set the targets' own radius from their spread, and move the view or the
// marquee to an item.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/qx_gui.h"
#include "command/line_words.h"
#include "command/verb_support.h"
#include "model/checked_number.h"

// Gives the bounding box of the snapshot positions, with the first item seeding both ends.
// Example: x values 0, 40 and 100 with y values 10, 10 and 30 give width 100, height 20 and centre
// (50, 20). An empty list leaves ItemMetrics at its defaults.
ItemMetrics QX_GUI::measureItemRecords(const ItemSnapshotList& list) {
    setStatusMessage("GENERATE METRICS ...");
    char line[64];
    std::snprintf(line, sizeof line, "%i ITEMS", list.count());
    setStatusMessage(line);
    ItemMetrics m;
    if (list.count() > 0) {
        m.minX = m.maxX = list[0].x;
        m.minY = m.maxY = list[0].y;
    }
    for (const ItemSnapshot& item : list) {
        if (item.x < m.minX) m.minX = item.x;
        if (item.x > m.maxX) m.maxX = item.x;
        if (item.y < m.minY) m.minY = item.y;
        if (item.y > m.maxY) m.maxY = item.y;
    }
    m.width = m.maxX - m.minX;
    m.height = m.maxY - m.minY;
    // The centre is the middle of the box, not the mean of the positions.
    m.centreX = m.width * 0.5f + m.minX;
    m.centreY = m.height * 0.5f + m.minY;
    return m;
}

namespace {

// The common cycle: gather, measure, move every snapshot, write back, commit.
template <typename Move> int32_t arrange(QX_GUI& gui, const CliObject& command, Move move) {
    // Metrics are taken once, before any move, so every item moves relative to the same box. Rooms
    // are then carried into reach before the write-back.
    ItemSnapshotList list = gui.gatherItemRecords(command);
    const ItemMetrics m = gui.measureItemRecords(list);
    const int32_t n = list.count();
    // The index and count let layouts place items by their order in the gathered list.
    for (int32_t i = 0; i < n; ++i) move(list[i], i, n, m);
    verbs::carryRoomsWithinReach(gui, list);
    gui.scatterItemRecords(list);
    gui.commitModelChange();
    return 0;
}

constexpr float kTwoPi = 6.2831855f;

} // namespace

int32_t QX_GUI::cmdContract(CliObject command) {
    return arrange(*this, command, [](ItemSnapshot& s, int32_t, int32_t, const ItemMetrics& m) {
        // This scales each item's distance from the box centre by 0.8: an item 100 right of centre
        // ends 80 right. Since 0.8 × 1.25 = 1, an EXPAND undoes a CONTRACT up to float rounding.
        s.x = (s.x - m.centreX) * 0.8f + m.centreX;
        s.y = (s.y - m.centreY) * 0.8f + m.centreY;
    });
}

int32_t QX_GUI::cmdExpand(CliObject command) {
    return arrange(*this, command, [](ItemSnapshot& s, int32_t, int32_t, const ItemMetrics& m) {
        s.x = (s.x - m.centreX) * 1.25f + m.centreX;
        s.y = (s.y - m.centreY) * 1.25f + m.centreY;
    });
}

int32_t QX_GUI::cmdSnap(CliObject command) {
    return arrange(*this, command, [](ItemSnapshot& s, int32_t, int32_t, const ItemMetrics&) {
        // Rounds toward zero to a multiple of 10, so 47 gives 40 and -47 gives -40.
        s.x = std::trunc(s.x * 0.1f) * 10.0f;
        s.y = std::trunc(s.y * 0.1f) * 10.0f;
    });
}

int32_t QX_GUI::cmdSpacing(CliObject command) {
    // Any word other than the two axis words moves nothing, but the list is still written back and
    // committed.
    const bool horizontal = command.string == lineWords::kHorizontal;
    const bool vertical = !horizontal && command.string == lineWords::kVertical;
    return arrange(*this, command,
                   [&](ItemSnapshot& s, int32_t i, int32_t n, const ItemMetrics& m) {
                       // One item has no spacing to spread over (and no n - 1 to divide by).
                       if (n < 2) return;
                       // Spreads items evenly across the existing box in gathered order. Example:
                       // 5 items with minX 20 and width 100 land at 20, 45, 70, 95 and 120.
                       if (horizontal) s.x = static_cast<float>(i) * (m.width / (n - 1)) + m.minX;
                       if (vertical) s.y = static_cast<float>(i) * (m.height / (n - 1)) + m.minY;
                   });
}

int32_t QX_GUI::cmdOval(CliObject command) {
    return arrange(*this, command, [](ItemSnapshot& s, int32_t i, int32_t n, const ItemMetrics& m) {
        float r = (m.width + m.height) * 0.25f;
        float fx = 1.0f, fy = 1.0f;
        // A wide box uses half its width as radius and squashes y by height/width. Example: 200 ×
        // 100 gives r 100 and fy 0.5, so the oval fills the box. A square box keeps the default,
        // which equals half its width.
        if (m.height < m.width) {
            r = m.width * 0.5f;
            fy = m.height / m.width;
        } else if (m.width < m.height) {
            r = m.height * 0.5f;
            fx = m.width / m.height;
        }
        // Angles step by a full turn divided by n. Item 0 lands at (centreX, centreY - r), and x
        // grows as the angle rises.
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        s.x = m.centreX + r * std::sin(a) * fx;
        s.y = m.centreY - r * std::cos(a) * fy;
    });
}

int32_t QX_GUI::cmdCircle(CliObject command) {
    return arrange(*this, command, [](ItemSnapshot& s, int32_t i, int32_t n, const ItemMetrics& m) {
        // The radius is the mean of the half-width and half-height, so a 200 × 100 box gives 75.
        // The loop runs only when n > 0, so the division is safe.
        const float r = (m.width + m.height) * 0.25f;
        const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        s.x = m.centreX + r * std::sin(a);
        s.y = m.centreY - r * std::cos(a);
    });
}

namespace {

struct AlignRow {
    const char* word;
    void (*align)(ItemSnapshot& s, const ItemMetrics& m);
};

constexpr AlignRow kAlignRows[] = {
    {"TOP", [](ItemSnapshot& s, const ItemMetrics& m) { s.y = m.minY; }},
    {"BOTTOM", [](ItemSnapshot& s, const ItemMetrics& m) { s.y = m.maxY; }},
    {"LEFT", [](ItemSnapshot& s, const ItemMetrics& m) { s.x = m.minX; }},
    {"RIGHT", [](ItemSnapshot& s, const ItemMetrics& m) { s.x = m.maxX; }},
    {"CENTRE", [](ItemSnapshot& s, const ItemMetrics& m) { s.x = m.centreX; }},
    {"MIDDLE", [](ItemSnapshot& s, const ItemMetrics& m) { s.y = m.centreY; }},
};

} // namespace

int32_t QX_GUI::cmdAlign(CliObject command) {
    // The edge is compared exactly with each row's word. An unknown word moves nothing, but the
    // list is still carried, written back and committed.
    const std::string edge = command.string;
    ItemSnapshotList list = gatherItemRecords(command);
    const ItemMetrics m = measureItemRecords(list);
    char line[96];
    std::snprintf(line, sizeof line, "ALIGN %i OBJECTS", list.count());
    setStatusMessage(line);
    setStatusMessage("ALIGN TO \"" + edge + "\"");
    if (edge == "TOP") {
        std::snprintf(line, sizeof line, "TOP %f", m.minY);
        setStatusMessage(line);
    }
    for (const AlignRow& row : kAlignRows)
        if (edge == row.word)
            for (ItemSnapshot& s : list) row.align(s, m);
    verbs::carryRoomsWithinReach(*this, list);
    scatterItemRecords(list);
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdFind(CliObject command) {
    const ItemSnapshotList list = gatherItemRecords(command);
    // Only the first gathered item is used. An empty list or a first item of type 4 returns 1.
    if (list.count() == 0 || list[0].type == 4) {
        console.pendingError = "NAMED OBJECT NOT FOUND";
        return 1;
    }
    const ItemSnapshot& first = list[0];
    // A room centres the view on its middle: x 100 with width 50 gives pan -125. Other items pan
    // to minus their position. heldPan is also passed the current pan.
    if (first.type == kKindRoom) {
        const RoomRecord& room = rooms[first.index];
        view.viewPanX = heldPan(-room.x - room.width * 0.5f, view.viewPanX);
        view.viewPanY = heldPan(-room.y - room.height * 0.5f, view.viewPanY);
    } else {
        view.viewPanX = heldPan(-first.x, view.viewPanX);
        view.viewPanY = heldPan(-first.y, view.viewPanY);
    }
    return 0;
}

int32_t QX_GUI::cmdNormalise(CliObject command) {
    // Only the addressed targets take part: another kind's index is no target index.
    const ItemSnapshotList list = gatherItemRecords(command);
    std::vector<int32_t> chosen;
    for (const ItemSnapshot& s : list)
        if (s.type == 2) chosen.push_back(s.index);
    const int32_t n = static_cast<int32_t>(chosen.size());
    if (n == 0) return 0;
    float sum = 0.0f;
    // d is the largest amount by which a chosen target's y exceeds the mean, and it stays 0 when
    // none does. Example: y values 0, 10 and 20 give mean 10 and d 10.
    for (int32_t t : chosen) sum += targets[t].y;
    const float mean = sum / static_cast<float>(n);
    float d = 0.0f;
    for (int32_t t : chosen)
        if (targets[t].y - mean > d) d = targets[t].y - mean;
    char line[96];
    std::snprintf(line, sizeof line, "DISTANCE TO CENTRE = %.2f %.2f", d, d);
    appendConsoleLine(line);
    // One target has no spread to measure (n - 1 would divide by zero): it keeps its radius.
    if (n < 2) return 0;
    // The radius is d × n / (n - 1), computed in double: the example above gives 10 × 3 / 2 = 15.
    // Clearing useGlobalRadius makes each target use this own radius.
    const float radius = static_cast<float>(static_cast<double>(d) / (n - 1) * n);
    for (int32_t t : chosen) {
        targets[t].ownRadius = radius;
        targets[t].useGlobalRadius = 0;
    }
    return 0;
}

int32_t QX_GUI::cmdMarqueeToRoom(CliObject command) {
    const ItemSnapshotList list = gatherItemRecords(command);
    // Only the first gathered item counts, and it must be of type 5.
    if (list.count() == 0 || list[0].type != 5) {
        console.pendingError = "SPECIFIED ITEM MUST BE A ROOM";
        return 1;
    }
    const RoomRecord& room = rooms[list[0].index];
    // The marquee is the room's box grown by 10 on each side, stored as left, top, right and
    // bottom. Example: a room at x 100 with width 50 gives 90 and 160.
    marqueeRect[0] = saturatingInt(room.x - 10.0f);
    marqueeRect[1] = saturatingInt(room.y - 10.0f);
    marqueeRect[2] = saturatingInt(room.x + room.width + 10.0f);
    marqueeRect[3] = saturatingInt(room.y + room.height + 10.0f);
    return 0;
}

int32_t QX_GUI::cmdRoomToMarquee(CliObject command) {
    const ItemSnapshotList list = gatherItemRecords(command);
    // An addressed item of type 5 is set up directly. Otherwise the last word is read as a room
    // number.
    if (list.count() > 0 && list[0].type == 5) {
        setupRoom(list[0].index);
        return 0;
    }
    const std::string& word = command.string;
    if (!word.empty() && word != "NO STRING") {
        // atoi returns 0 for text it cannot read, so 0 counts only when the word is exactly "0".
        // The accepted range is 0 to roomCount - 1.
        const int32_t n = std::atoi(word.c_str());
        const bool readable = n != 0 || word == "0";
        if (readable && n >= 0 && n < roomCount) {
            setupRoom(n);
            return 0;
        }
    }
    console.pendingError = "NO ROOM SPECIFIED OR INVALID ROOM ID";
    return 1;
}
