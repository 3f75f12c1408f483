// Names that reach the stage from what an earlier build stored, a patch file or the pins of a
// restored session, and that the naming rules refuse. Nothing else of the stage is lost for
// them: a file's lines still reach the item, and a restored item takes its handle again.
#include <algorithm>

#include "app/qx_gui.h"
#include "app/text_services.h"
#include "command/line_words.h"
#include "command/text_utils.h"

namespace {

// Short enough for one console line: the item, and why the name was not taken.
std::string nameKept(const std::string& kept, const std::string& why) {
    return kept + " KEEPS ITS NAME : " + why;
}

std::string handleTakenAgain(const std::string& handle, const std::string& why) {
    return handle + " IS NAMED " + handle + " AGAIN : " + why;
}

std::string* nameOfItem(QX_GUI& gui, int32_t kind, int32_t index) {
    switch (kind) {
    case kKindSource:
        return &gui.sources[index].name;
    case kKindTarget:
        return &gui.targets[index].name;
    case kKindGroup:
        return &gui.groups[index].name;
    case kKindRoom:
        return &gui.rooms[index].name;
    default:
        return nullptr;
    }
}

struct KindOfItems {
    int32_t kind;
    int32_t QX_GUI::*count;
    int32_t most;
    int32_t sendFlag;
};

// Checked last kind first and last item first, so of two items holding one name the first keeps it.
constexpr KindOfItems kRestoredKinds[] = {
    {kKindRoom, &QX_GUI::roomCount, QX_GUI::kMaxRooms, kSendRooms},
    {kKindGroup, &QX_GUI::groupCount, QX_GUI::kMaxGroups, kSendGroups},
    {kKindTarget, &QX_GUI::targetCount, QX_GUI::kMaxTargets, kSendTargets},
    {kKindSource, &QX_GUI::sourceCount, QX_GUI::kMaxSources, kSendSources},
};

// The stored selections name their items: an item that takes its handle again stays in them.
void renameInSelections(QX_GUI& gui, const std::string& from, const std::string& to) {
    for (auto& slot : gui.storedSelections)
        for (std::string& name : slot)
            if (name == from) name = to;
    for (std::string& name : gui.selectedNames)
        if (name == from) name = to;
}

// A restored item whose name is refused takes its handle again, and the host keeps that.
void giveHandleAgain(QX_GUI& gui, const KindOfItems& row, int32_t index, const std::string& why) {
    std::string* name = nameOfItem(gui, row.kind, index);
    const std::string refused = *name;
    *name = QX_GUI::itemHandle(row.kind, index);
    // A name another item holds stays that item's in the selections.
    if (!QX_GUI::nameFormFault(refused, row.kind).empty()) {
        renameInSelections(gui, refused, *name);
        gui.raiseSendFlag(kSendNameLists);
    }
    gui.raiseSendFlag(row.sendFlag);
    gui.sayNameNotTaken(handleTakenAgain(*name, why));
}

} // namespace

std::string QX_GUI::withKeptNames(const std::string& fileLine) {
    return ::withKeptNames(fileLine, refusedNameStandIns, [this](const std::string& upper) {
        return resolveItemName(upper).type != -1;
    });
}

bool QX_GUI::runningFileLine() const {
    return macroLoadDepth > 0 || queuedLineRunning != 0;
}

void QX_GUI::sayNameNotTaken(const std::string& message) {
    console.highlight = 1;
    appendConsoleLine(message);
    console.highlight = 0;
    showStatusMessage(message);
}

bool QX_GUI::keepNameRefusedInFile(const std::string& name) {
    const std::vector<std::string> words = blankSeparatedWords(rawCommandText);
    if (words.size() != 3) return false; // a saved NAME line names one item
    const ItemRef item = resolveItemName(toUpperCopy(words[1]));
    std::string* held = item.type == -1 ? nullptr : nameOfItem(*this, item.type, item.index);
    if (held == nullptr) return false;
    const std::string why = nameFormFault(name, item.type);
    if (why.empty()) return false;
    const std::string written = toUpperCopy(name);
    for (const RefusedNameStandIn& standIn : refusedNameStandIns)
        if (standIn.written == written && standIn.kept == *held) return true; // said already
    refusedNameStandIns.push_back(
        {written, *held, lineWords::isLineWord(written), nameKept(*held, why)});
    return true;
}

void QX_GUI::tellNamesNotTaken() {
    for (RefusedNameStandIn& standIn : refusedNameStandIns) {
        if (standIn.said) continue;
        standIn.said = true;
        sayNameNotTaken(standIn.told);
    }
}

void QX_GUI::checkRestoredNames() {
    if (restoredNamesUnchecked == 0) return;
    restoredNamesUnchecked = 0;
    for (const KindOfItems& row : kRestoredKinds) {
        for (int32_t i = std::clamp(this->*row.count, 0, row.most) - 1; i >= 0; --i) {
            ItemSnapshotList one;
            one.append(snapshotOfItem(row.kind, i));
            const std::string why = refusedItemName(one);
            if (!why.empty()) giveHandleAgain(*this, row, i, why);
        }
    }
}
