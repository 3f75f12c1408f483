// Drag starts: the offsets from the pointer and the movement bounds an item keeps while it is
// dragged. An item pressed inside a room stays in that room unless SHIFT is held; each item of
// a dragged selection stays in the room its own position lies in.
#include "app/qx_gui.h"
#include "view/input/key_predicates.h"

namespace {

// The stage margin kept clear of unroomed drags; no operation changes it.
constexpr int32_t kStageMargin = 0;

} // namespace

int32_t QX_GUI::lastRoomContaining(float x, float y) const {
    int32_t found = -1;
    for (int32_t r = 0; r < std::min(roomCount, kMaxRooms); ++r)
        if (rooms[r].containsPoint(x, y)) found = r;
    return found;
}

void QX_GUI::beginDragSource(int32_t s, float x, float y) {
    beginDragSourceInRoom(s, x, y, lastRoomContaining(x, y));
}

void QX_GUI::beginDragSourceInRoom(int32_t s, float x, float y, int32_t room) {
    SourceRecord& source = sources[s];
    source.beginDrag(x, y);
    captureMouse();
    if (room >= 0 && !isKeyDownShift()) {
        const IntRect r = rooms[room].rectAsInts();
        source.setBounds(r.left, r.top, r.right, r.bottom);
        return;
    }
    const float w = 4.0f * windowWidth;
    const float h = 4.0f * windowHeight;
    const float m = static_cast<float>(kStageMargin);
    source.setBounds(static_cast<int32_t>(m - w), static_cast<int32_t>(m - h),
                     static_cast<int32_t>(w - m), static_cast<int32_t>(h - m));
}

void QX_GUI::beginDragTarget(int32_t t, float x, float y) {
    beginDragTargetInRoom(t, x, y, lastRoomContaining(x, y));
}

void QX_GUI::beginDragTargetInRoom(int32_t t, float x, float y, int32_t room) {
    TargetRecord& target = targets[t];
    captureMouse();
    target.beginDrag(x, y);
    if (room >= 0 && !isKeyDownShift()) {
        const IntRect r = rooms[room].rectAsInts();
        target.setBounds(r.left, r.top, r.right, r.bottom);
        return;
    }
    target.setBounds(-5000, -5000, 5000, 5000);
}

void QX_GUI::beginDragGroup(int32_t g, float x, float y) {
    GroupRecord& group = groups[g];
    group.pressPoint[0] = static_cast<int32_t>(x);
    group.pressPoint[1] = static_cast<int32_t>(y);
    const bool shift = isKeyDownShift();
    const float m = static_cast<float>(kStageMargin);
    for (int32_t k = 0; k < std::min(group.memberCount, kMaxLiveItems); ++k) {
        const int32_t s = group.memberList[k];
        if (s < 0 || s >= kMaxSources) continue;
        SourceRecord& member = sources[s];
        member.beginDrag(x, y);
        if (member.room < 0 || member.room >= kMaxRooms) {
            member.setBounds(
                static_cast<int32_t>(m - windowWidth), static_cast<int32_t>(m - windowHeight),
                static_cast<int32_t>(windowWidth - m), static_cast<int32_t>(windowHeight - m));
        } else if (!shift) {
            const RoomRecord& r = rooms[member.room];
            member.setBounds(static_cast<int32_t>(r.x), static_cast<int32_t>(r.y),
                             static_cast<int32_t>(r.x + r.width),
                             static_cast<int32_t>(r.y + r.height));
        }
    }
    group.beginDrag(x, y);
    captureMouse();
    group.resetBounds();
}

// Every listed item keeps its offset from the press point; the room under the press point
// belongs to the pressed item alone, so each is bounded by the room holding its own position.
void QX_GUI::beginDragItem(float x, float y) {
    for (int32_t i = 0; i < selectedCount; ++i) {
        const ItemSnapshot item = makeItemSnapshot(selectedNames[i]);
        if (item.type == kKindSource) {
            const SourceRecord& source = sources[item.index];
            beginDragSourceInRoom(item.index, x, y, lastRoomContaining(source.x, source.y));
        }
        if (item.type == kKindTarget) {
            const TargetRecord& target = targets[item.index];
            beginDragTargetInRoom(item.index, x, y, lastRoomContaining(target.x, target.y));
        }
        if (item.type == kKindGroup) beginDragGroup(item.index, x, y);
    }
}
