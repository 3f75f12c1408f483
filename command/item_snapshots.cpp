// Copies between the stage records and ItemSnapshot, in both directions: gathering the items
// a command addresses, and writing snapshots back (verbs and UNDO). Each kind lists its fields
// once; the direction object decides which side is written.
#include "app/qx_gui.h"

namespace {

// Record to snapshot.
struct IntoSnapshot {
    // Each direction object exposes the same three copy forms (plain, flag, low byte), so every
    // field list below is written once and serves both gathering and write-back; which argument
    // gets written depends only on the object passed in.
    template <class Field, class Slot> void operator()(const Field& field, Slot& slot) const {
        slot = field;
    }
    // The snapshot holds only 0 or 1 here: a record value of 3 is gathered as 1, so a round trip
    // through a snapshot normalises such a field.
    template <class Field, class Slot> void flag(const Field& field, Slot& slot) const {
        slot = field != 0 ? 1 : 0;
    }
    // The snapshot holds the low byte of a wider selection word.
    template <class Field, class Slot> void lowByte(const Field& field, Slot& slot) const {
        // Masking keeps bits 0 to 7 only; a selection word of 0x1204 is gathered as 0x04.
        slot = static_cast<uint8_t>(field & 0xFF);
    }
};

// Snapshot to record.
struct IntoRecord {
    template <class Field, class Slot> void operator()(Field& field, const Slot& slot) const {
        field = slot;
    }
    template <class Field, class Slot> void flag(Field& field, const Slot& slot) const {
        field = slot != 0 ? 1 : 0;
    }
    // Only the low byte of the selection word is replaced.
    template <class Field, class Slot> void lowByte(Field& field, const Slot& slot) const {
        // The upper bits of the record's word survive the write-back: a field of 0x1204 given a
        // slot of 0x07 becomes 0x1207.
        field = (field & ~0xFF) | slot;
    }
};

// The four mix fields are shared by every kind, cables included, which is why cableFields calls
// this directly rather than through placedFields.
template <class Copy, class Record, class Snapshot>
void mixFields(Copy copy, Record& record, Snapshot& snapshot) {
    copy(record.mute, snapshot.mute);
    copy(record.solo, snapshot.solo);
    copy(record.level, snapshot.level);
    copy(record.phase, snapshot.phase);
}

// Sources, targets, groups and rooms: a place on the stage, a name and a colour.
template <class Copy, class Record, class Snapshot>
void placedFields(Copy copy, Record& record, Snapshot& snapshot) {
    copy(record.x, snapshot.x);
    copy(record.y, snapshot.y);
    mixFields(copy, record, snapshot);
    // The name travels with the other fields, so writing a snapshot back also restores the name it
    // was gathered with.
    copy(record.name, snapshot.name);
    copy(record.colourRed, snapshot.red);
    copy(record.colourGreen, snapshot.green);
    copy(record.colourBlue, snapshot.blue);
    copy(record.colour, snapshot.colour);
}

template <class Copy, class Record, class Snapshot>
void sourceFields(Copy copy, Record& s, Snapshot& snapshot) {
    placedFields(copy, s, snapshot);
    copy(s.size, snapshot.size);
    copy(s.shown, snapshot.shown);
    copy(s.selected, snapshot.selected);
    copy(s.virtualChannel, snapshot.virtualChannel);
}

template <class Copy, class Record, class Snapshot>
void targetFields(Copy copy, Record& t, Snapshot& snapshot) {
    placedFields(copy, t, snapshot);
    // Targets keep their radius and visibility under other record names, but they fill the same
    // size and shown slots that sources use, so code reading a snapshot sees one layout for both
    // kinds.
    copy(t.ownRadius, snapshot.size);
    copy(t.visible, snapshot.shown);
    copy(t.useGlobalRadius, snapshot.useGlobalRadius);
    copy(t.selected, snapshot.selected);
    copy(t.virtualChannel, snapshot.virtualChannel);
}

template <class Copy, class Record, class Snapshot>
void groupFields(Copy copy, Record& g, Snapshot& snapshot) {
    placedFields(copy, g, snapshot);
    copy(g.shown, snapshot.shown);
    // Unlike sources and targets, a group's selection goes through lowByte, so a write-back leaves
    // the group's higher selection bits as they are.
    copy.lowByte(g.selected, snapshot.selected);
    // These two are flags: any nonzero record value comes back as 1 after an undo or a verb's
    // write-back.
    copy.flag(g.rotationOn, snapshot.rotationOn);
    copy.flag(g.movementOn, snapshot.movementOn);
    copy(g.rotationSpeed, snapshot.rotationSpeed);
    copy(g.movementX, snapshot.moveX);
    copy(g.movementY, snapshot.moveY);
}

template <class Copy, class Record, class Snapshot>
void roomFields(Copy copy, Record& r, Snapshot& snapshot) {
    placedFields(copy, r, snapshot);
    copy(r.width, snapshot.width);
    copy(r.height, snapshot.height);
}

template <class Copy, class Record, class Snapshot>
void cableFields(Copy copy, Record& c, Snapshot& snapshot) {
    // Cables have no place, name or colour; a cable snapshot carries only the mix fields and its
    // two ends.
    mixFields(copy, c, snapshot);
    copy(c.source, snapshot.cableSource);
    copy(c.target, snapshot.cableTarget);
}

// The bound is the table's capacity, not the live count, so an index past the live items but
// inside the table is still read and written.
bool inTable(int32_t index, int32_t capacity) {
    return index >= 0 && index < capacity;
}

// Only type and index are set; every other field keeps ItemSnapshot's default.
ItemSnapshot emptySnapshot(int32_t type, int32_t index) {
    ItemSnapshot snapshot;
    snapshot.type = type;
    snapshot.index = index;
    return snapshot;
}

} // namespace

ItemSnapshot QX_GUI::snapshotFromSource(int32_t index) {
    // An index outside the table still yields a snapshot of type 1 with default fields, so a
    // caller cannot tell it from a real one by its type.
    ItemSnapshot snapshot = emptySnapshot(1, index);
    if (inTable(index, kMaxSources)) sourceFields(IntoSnapshot{}, sources[index], snapshot);
    return snapshot;
}

ItemSnapshot QX_GUI::snapshotFromTarget(int32_t index) {
    ItemSnapshot snapshot = emptySnapshot(2, index);
    if (inTable(index, kMaxTargets)) targetFields(IntoSnapshot{}, targets[index], snapshot);
    return snapshot;
}

ItemSnapshot QX_GUI::snapshotFromGroup(int32_t index) {
    ItemSnapshot snapshot = emptySnapshot(3, index);
    if (inTable(index, kMaxGroups)) groupFields(IntoSnapshot{}, groups[index], snapshot);
    return snapshot;
}

ItemSnapshot QX_GUI::snapshotFromRoom(int32_t index) {
    ItemSnapshot snapshot = emptySnapshot(5, index);
    if (inTable(index, kMaxRooms)) roomFields(IntoSnapshot{}, rooms[index], snapshot);
    return snapshot;
}

ItemSnapshot QX_GUI::snapshotFromCable(int32_t index) {
    ItemSnapshot snapshot = emptySnapshot(4, index);
    if (inTable(index, kMaxCables)) cableFields(IntoSnapshot{}, cables[index], snapshot);
    return snapshot;
}

// The write-backs skip an index outside the kind's table.
void QX_GUI::applySnapshotToSource(int32_t index, const ItemSnapshot& snapshot) {
    if (inTable(index, kMaxSources)) sourceFields(IntoRecord{}, sources[index], snapshot);
}

void QX_GUI::applySnapshotToTarget(int32_t index, const ItemSnapshot& snapshot) {
    if (inTable(index, kMaxTargets)) targetFields(IntoRecord{}, targets[index], snapshot);
}

void QX_GUI::applySnapshotToGroup(int32_t index, const ItemSnapshot& snapshot) {
    if (inTable(index, kMaxGroups)) groupFields(IntoRecord{}, groups[index], snapshot);
}

void QX_GUI::applySnapshotToRoom(int32_t index, const ItemSnapshot& snapshot) {
    if (inTable(index, kMaxRooms)) roomFields(IntoRecord{}, rooms[index], snapshot);
}

void QX_GUI::applySnapshotToCable(int32_t index, const ItemSnapshot& snapshot) {
    if (inTable(index, kMaxCables)) cableFields(IntoRecord{}, cables[index], snapshot);
}

// The snapshot of the item of that type (1 source, 2 target, 3 group, 4 cable, 5 room); of any
// other type, an empty snapshot of type -1.
ItemSnapshot QX_GUI::snapshotOfItem(int32_t type, int32_t index) {
    // The type numbers put cables at 4 and rooms at 5, matching the cases of scatterItemRecords.
    switch (type) {
    case 1:
        return snapshotFromSource(index);
    case 2:
        return snapshotFromTarget(index);
    case 3:
        return snapshotFromGroup(index);
    case 4:
        return snapshotFromCable(index);
    case 5:
        return snapshotFromRoom(index);
    default:
        // Type -1 marks an unknown kind; gatherItemRecords drops such snapshots, and
        // scatterItemRecords skips them.
        return emptySnapshot(-1, index);
    }
}

ItemSnapshotList QX_GUI::gatherItemRecords(const CliObject& command) {
    ItemSnapshotList list;
    // One snapshot per reference, in reference order; a reference named twice is gathered twice.
    for (const ItemRef& ref : command.refs) {
        const ItemSnapshot snapshot = snapshotOfItem(ref.type, ref.index);
        if (snapshot.type != -1) list.append(snapshot);
    }
    return list;
}

// Snapshots are written back in list order, so when the same item appears twice, the later
// snapshot's fields are the ones that stay.
void QX_GUI::scatterItemRecords(const ItemSnapshotList& list) {
    for (const ItemSnapshot& snapshot : list) {
        switch (snapshot.type) {
        case 1:
            applySnapshotToSource(snapshot.index, snapshot);
            break;
        case 2:
            applySnapshotToTarget(snapshot.index, snapshot);
            break;
        case 3:
            applySnapshotToGroup(snapshot.index, snapshot);
            break;
        case 4:
            applySnapshotToCable(snapshot.index, snapshot);
            break;
        case 5:
            applySnapshotToRoom(snapshot.index, snapshot);
            break;
        default:
            break;
        }
    }
}

// The match is exact and case-sensitive, searching sources, then targets, groups and rooms, and
// the first hit wins; cables are not searched. With no match, a default-constructed snapshot is
// returned.
ItemSnapshot QX_GUI::makeItemSnapshot(const std::string& name) {
    for (int32_t i = 0; i < sourceCount; ++i)
        if (sources[i].name == name) return snapshotFromSource(i);
    for (int32_t i = 0; i < targetCount; ++i)
        if (targets[i].name == name) return snapshotFromTarget(i);
    for (int32_t i = 0; i < groupCount; ++i)
        if (groups[i].name == name) return snapshotFromGroup(i);
    for (int32_t i = 0; i < roomCount; ++i)
        if (rooms[i].name == name) return snapshotFromRoom(i);
    return ItemSnapshot();
}
