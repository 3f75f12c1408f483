// Which names an item may take. Lines, patch files among them, reach an item by its name,
// upper-cased, and take the first item that matches; a saved patch addresses each item by its
// handle (S1, T2, G3, R4) until its own NAME line has run. So a name that another item holds,
// or that is another item's handle, would put one of the two out of every line's reach. A name
// must also come back whole from a saved line and from the pins: one word of at most 15
// characters that the executor and the verbs read as nothing but the name.
#include <algorithm>
#include <cstdlib>

#include "app/qx_gui.h"
#include "app/text_services.h"
#include "command/line_words.h"
#include "command/text_utils.h"
#include "model/item_kinds.h"
#include "model/item_removal.h"

namespace {

struct HandleKind {
    char letter;
    int32_t kind;
    int32_t most; // the most items of the kind that a count can bring into use
    const char* word;
};

constexpr HandleKind kHandleKinds[] = {
    {'S', kKindSource, QX_GUI::kMaxLiveItems, "SOURCE"},
    {'T', kKindTarget, QX_GUI::kMaxLiveItems, "TARGET"},
    {'G', kKindGroup, QX_GUI::kMaxGroupCount, "GROUP"},
    {'R', kKindRoom, QX_GUI::kMaxRoomCount, "ROOM"},
};

const HandleKind* handleKind(int32_t kind) {
    for (const HandleKind& row : kHandleKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

// The item whose handle the upper-cased name is, or false: a kind letter and the item's number
// as "%i" writes it, for any item a count can bring into use, live or not yet.
bool itemOfHandle(const std::string& upper, int32_t& kind, int32_t& index) {
    if (upper.size() < 2 || upper.size() > 3 || upper[1] == '0') return false;
    if (upper.find_first_not_of("0123456789", 1) != std::string::npos) return false;
    const int32_t number = std::atoi(upper.c_str() + 1);
    for (const HandleKind& row : kHandleKinds) {
        if (row.letter != upper[0] || number > row.most) continue;
        kind = row.kind;
        index = number - 1;
        return true;
    }
    return false;
}

bool isNamedItem(const ItemSnapshot& item) {
    return handleKind(item.type) != nullptr;
}

bool sameItem(const ItemSnapshot& item, int32_t kind, int32_t index) {
    return item.type == kind && item.index == index;
}

// A character that ends or splits a word of a line, or that a line's reader takes otherwise.
std::string characterFault(const std::string& name) {
    for (char c : name) {
        if (c == ' ') return name + " HOLDS A BLANK";
        if (c == '\t') return name + " HOLDS A TAB";
        if (c == '"') return name + " HOLDS A QUOTE";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return name + " HOLDS A CONTROL CHARACTER";
    }
    if (holdsCommentMark(name)) return name + " HOLDS ; OR #";
    return "";
}

} // namespace

std::string QX_GUI::itemHandle(int32_t kind, int32_t index) {
    const HandleKind* row = handleKind(kind);
    const char prefix[2] = {row != nullptr ? row->letter : '?', '\0'};
    return numberedName(prefix, index + 1);
}

std::string QX_GUI::nameFormFault(const std::string& name, int32_t kind) {
    if (name.empty()) return "\"\" IS EMPTY";
    const size_t most = static_cast<size_t>(kMaxNameLength);
    if (name.size() > most)
        return name.substr(0, most) + "... HAS OVER " + std::to_string(most) + " CHARACTERS";
    const std::string fault = characterFault(name);
    if (!fault.empty()) return fault;
    return lineWords::wordFaultOfName(toUpperCopy(name), kind);
}

// The live item, not among the renamed, whose name matches the upper-cased name: its kind
// and index, or false.
bool QX_GUI::findNameHolder(const std::string& upper, const ItemSnapshotList& renamed,
                            int32_t& kind, int32_t& index) {
    const auto holds = [&](int32_t k, int32_t i, const std::string& name) {
        if (toUpperCopy(name) != upper) return false;
        for (const ItemSnapshot& item : renamed)
            if (sameItem(item, k, i)) return false; // it gives this name up
        kind = k;
        index = i;
        return true;
    };
    for (int32_t i = 0; i < std::clamp(sourceCount, 0, kMaxSources); ++i)
        if (holds(kKindSource, i, sources[i].name)) return true;
    for (int32_t i = 0; i < std::clamp(targetCount, 0, kMaxTargets); ++i)
        if (holds(kKindTarget, i, targets[i].name)) return true;
    for (int32_t i = 0; i < std::clamp(groupCount, 0, kMaxGroups); ++i)
        if (holds(kKindGroup, i, groups[i].name)) return true;
    for (int32_t i = 0; i < std::clamp(roomCount, 0, kMaxRooms); ++i)
        if (holds(kKindRoom, i, rooms[i].name)) return true;
    return false;
}

std::string QX_GUI::refusedItemName(const ItemSnapshotList& renamed) {
    for (const ItemSnapshot& item : renamed) {
        if (!isNamedItem(item)) continue;
        const std::string formFault = nameFormFault(item.name, item.type);
        if (!formFault.empty()) return formFault;
        const std::string upper = toUpperCopy(item.name);
        int32_t kind = 0;
        int32_t index = 0;
        if (itemOfHandle(upper, kind, index) && !sameItem(item, kind, index))
            return item.name + " IS KEPT FOR " + handleKind(kind)->word + " " +
                   std::to_string(index + 1);
        for (const ItemSnapshot& other : renamed)
            if (isNamedItem(other) && !sameItem(other, item.type, item.index) &&
                toUpperCopy(other.name) == upper)
                return item.name + " IS HELD BY " + itemHandle(other.type, other.index);
        if (findNameHolder(upper, renamed, kind, index))
            return item.name + " IS HELD BY " + itemHandle(kind, index);
    }
    return "";
}

// An undo gives its items back their earlier names, which may have been taken since (a naming
// entry runs no line and so stores no undo): those that change are checked as a NAME line is.
std::string QX_GUI::refusedUndoName(const ItemSnapshotList& undo) {
    ItemSnapshotList renamed;
    for (const ItemSnapshot& item : undo)
        if (isNamedItem(item) && snapshotOfItem(item.type, item.index).name != item.name)
            renamed.append(item);
    return refusedItemName(renamed);
}
