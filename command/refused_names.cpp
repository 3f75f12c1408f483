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

// The items the stored selections and the selection name, each read as a line reads it: an
// item that takes its handle again stays in them under that handle.
class NamedInSelections {
public:
    explicit NamedInSelections(QX_GUI& gui) : gui_(gui) {
        forEachName([this](std::string& name) {
            const ItemRef item = gui_.resolveItemName(toUpperCopy(name));
            items_.push_back(ItemKey{item.type, item.index});
        });
    }

    // Each name that named an item now names it by the name it holds.
    void followRenames() {
        size_t i = 0;
        forEachName([this, &i](std::string& name) {
            const ItemKey item = items_[i++];
            if (const std::string* held =
                    item.kind == -1 ? nullptr : nameOfItem(gui_, item.kind, item.index))
                name = *held;
        });
    }

private:
    template <typename Visit> void forEachName(Visit visit) {
        for (auto& slot : gui_.storedSelections)
            for (std::string& name : slot)
                if (!name.empty()) visit(name);
        for (std::string& name : gui_.selectedNames)
            if (!name.empty()) visit(name);
    }

    QX_GUI& gui_;
    std::vector<ItemKey> items_;
};

// A restored item whose name is refused takes its handle again, and the host keeps that.
std::string giveHandleAgain(QX_GUI& gui, const KindOfItems& row, int32_t index,
                            const std::string& why) {
    std::string* name = nameOfItem(gui, row.kind, index);
    *name = QX_GUI::itemHandle(row.kind, index);
    gui.raiseSendFlag(row.sendFlag);
    return handleTakenAgain(*name, why);
}

// The stage as the reading of a file's lines asks for it.
StageNames stageNames(QX_GUI& gui) {
    StageNames stage;
    stage.holders = [&gui](const std::string& upper) {
        std::vector<ItemKey> items;
        for (auto row = std::rbegin(kRestoredKinds); row != std::rend(kRestoredKinds); ++row)
            for (int32_t i = 0; i < std::clamp(gui.*(row->count), 0, row->most); ++i)
                if (matchesUpperCasedName(upper, *nameOfItem(gui, row->kind, i)))
                    items.push_back({row->kind, i});
        return items;
    };
    stage.nameOf = [&gui](ItemKey item) -> const std::string* {
        for (const KindOfItems& row : kRestoredKinds)
            if (row.kind == item.kind && item.index >= 0 &&
                item.index < std::clamp(gui.*(row.count), 0, row.most))
                return nameOfItem(gui, item.kind, item.index);
        return nullptr;
    };
    return stage;
}

} // namespace

std::string QX_GUI::withKeptNames(const std::string& fileLine) {
    if (refusedNameStandIns.standsForNone()) return fileLine;
    return ::withKeptNames(fileLine, refusedNameStandIns, stageNames(*this));
}

bool QX_GUI::runningFileLine() const {
    return macroLoadDepth > 0 || queuedLineRunning != 0;
}

bool QX_GUI::keepNameRefusedInFile(const std::string& name) {
    const std::vector<std::string> words = blankSeparatedWords(rawCommandText);
    if (words.size() != 3) return false; // a saved NAME line names one item
    const ItemRef item = resolveItemName(toUpperCopy(words[1]));
    std::string* held = item.type == -1 ? nullptr : nameOfItem(*this, item.type, item.index);
    if (held == nullptr) return false;
    ItemSnapshotList renamed;
    renamed.append(snapshotOfItem(item.type, item.index));
    renamed[0].name = name;
    const std::string why = refusedItemName(renamed);
    if (why.empty()) return false;
    const std::string written = toUpperCopy(name);
    refusedNameStandIns.give({written,
                              {item.type, item.index},
                              toUpperCopy(*held),
                              lineWords::isLineWord(written),
                              nameKept(*held, why)});
    return true;
}

void QX_GUI::keepRefusedNamesForUndo(const ItemSnapshotList& gathered) {
    undoRefusedNames.clear();
    if (!runningFileLine()) return;
    for (const ItemSnapshot& item : gathered) {
        const ItemKey key{item.type, item.index};
        undoRefusedNames.emplace_back(key, refusedNameStandIns.namesOf(key));
    }
}

void QX_GUI::giveBackRefusedNamesOnUndo() {
    if (!runningFileLine()) return;
    const StageNames onStage = stageNames(*this);
    // An item out of use since is a new item when it comes back: no name reaches it.
    for (const auto& [item, then] : undoRefusedNames)
        if (onStage.nameOf(item) != nullptr) refusedNameStandIns.giveBack(item, then);
}

void QX_GUI::retireRefusedNamesOutOfUse() {
    for (const KindOfItems& row : kRestoredKinds)
        refusedNameStandIns.retireItemsFrom(row.kind, std::clamp(this->*row.count, 0, row.most));
}

size_t QX_GUI::tellNamesNotTaken() {
    const std::vector<std::string> untold = refusedNameStandIns.untold();
    sayNamesNotTaken(untold);
    return untold.size();
}

// Each on the console; on the status line the one, or how many when there are several.
void QX_GUI::sayNamesNotTaken(const std::vector<std::string>& messages) {
    if (messages.empty()) return;
    console.highlight = 1;
    for (const std::string& message : messages) appendConsoleLine(message);
    console.highlight = 0;
    showStatusMessage(messages.size() == 1 ? messages.front()
                                           : std::to_string(messages.size()) +
                                                 " NAMES NOT TAKEN : THE CONSOLE LISTS THEM");
}

void QX_GUI::checkRestoredNames() {
    if (restoredNamesUnchecked == 0) return;
    restoredNamesUnchecked = 0;
    NamedInSelections selections(*this);
    std::vector<std::string> told;
    for (const KindOfItems& row : kRestoredKinds) {
        for (int32_t i = std::clamp(this->*row.count, 0, row.most) - 1; i >= 0; --i) {
            ItemSnapshotList one;
            one.append(snapshotOfItem(row.kind, i));
            const std::string why = refusedItemName(one);
            if (!why.empty()) told.push_back(giveHandleAgain(*this, row, i, why));
        }
    }
    if (told.empty()) return;
    selections.followRenames();
    raiseSendFlag(kSendNameLists);
    // Told first item first, as the items stand on the stage.
    std::reverse(told.begin(), told.end());
    sayNamesNotTaken(told);
}
