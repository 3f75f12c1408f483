// Selection verbs: the current selection (names and the records' selected flags), the stored
// selections, the marquee around the selection, the touched node and the syndication mode.
#include <cstdio>

#include "app/qx_gui.h"
#include "command/line_words.h"
#include "model/checked_number.h"

namespace {

constexpr int32_t kNameCapacity = 255; // entries of selectedNames and of each stored slot
constexpr int32_t kStoredSlots = 11;   // slots 0 to 10

bool slotInRange(int32_t n) {
    return n >= 0 && n < kStoredSlots;
}

// Only the low byte of selected is replaced and any higher bits are kept. For example, 0x1A05 with
// on = 1 becomes 0x1A01.
void setGroupSelected(GroupRecord& group, uint8_t on) {
    group.selected = (group.selected & ~0xFF) | on;
}

// A stored slot keeps no names past its count: the name-lists pin sends every name it holds.
void forgetNamesPast(std::string (&slot)[255], int32_t count) {
    // A negative count is treated as 0 and clears the whole slot. A count of 255 or more clears
    // nothing.
    for (int32_t i = count < 0 ? 0 : count; i < 255; ++i) slot[i].clear();
}

// Slot n holds the current selection's names, and nothing past them.
void storeSelectionIn(QX_GUI& gui, int32_t n) {
    // The copy stays inside the slot only while selectedCount is at most 255, which every write to
    // selectedCount in this file keeps.
    for (int32_t i = 0; i < gui.selectedCount; ++i)
        gui.storedSelections[n][i] = gui.selectedNames[i];
    gui.storedSelectionCounts[n] = gui.selectedCount;
    // The tail is cleared so that a slot reused for a shorter selection does not keep older names
    // past the new count.
    forgetNamesPast(gui.storedSelections[n], gui.selectedCount);
}

} // namespace

// Each loop stops at both the live count and the array capacity, so a count larger than its array
// cannot overrun it. The selectedNames list is not touched, and callers reset selectedCount
// themselves.
void QX_GUI::clearSelectionFlags() {
    for (int32_t i = 0; i < sourceCount && i < kMaxSources; ++i) sources[i].selected = 0;
    for (int32_t i = 0; i < targetCount && i < kMaxTargets; ++i) targets[i].selected = 0;
    for (int32_t i = 0; i < groupCount && i < kMaxGroups; ++i) setGroupSelected(groups[i], 0);
    raiseSendFlag(kSendNameLists);
}

// This is a linear scan by exact string comparison. Only the first selectedCount entries count,
// and older names left past them are ignored.
bool QX_GUI::isInSelection(const std::string& name) {
    for (int32_t i = 0; i < selectedCount; ++i)
        if (selectedNames[i] == name) return true;
    return false;
}

void QX_GUI::updateSelectionBounds() {
    // An empty selection sets the marquee to all zeros instead of keeping the last rectangle.
    if (selectedCount == 0) {
        for (int32_t& corner : marqueeRect) corner = 0;
        return;
    }
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    for (int32_t i = 0; i < selectedCount; ++i) {
        float x = 0.0f, y = 0.0f;
        findObjectPosition(selectedNames[i], x, y);
        // The first position seeds both the minimum and the maximum, so the origin does not pull
        // the box. For example, positions (10,5) and (30,-2) give min (10,-2) and max (30,5).
        if (i == 0) {
            minX = maxX = x;
            minY = maxY = y;
            continue;
        }
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    // The box is padded by 20 units on each side and turned into ints with saturatingInt. With the
    // example above, the marquee becomes (-10,-22) to (50,25).
    marqueeRect[0] = saturatingInt(minX - 20.0f);
    marqueeRect[1] = saturatingInt(minY - 20.0f);
    marqueeRect[2] = saturatingInt(maxX + 20.0f);
    marqueeRect[3] = saturatingInt(maxY + 20.0f);
}

void QX_GUI::applySelection() {
    // An empty selection leaves envelopeList as it was rather than clearing it.
    if (selectedCount == 0) return;
    // The list is built in a local and assigned at the end, so envelopeList is replaced in one
    // step.
    EnvelopeList list;
    for (int32_t i = 0; i < selectedCount; ++i) {
        const std::string& name = selectedNames[i];
        const int32_t kind = findItemKindByName(name);
        // Names of any other kind are skipped. Each kind stops collecting at
        // EnvelopeList::kCapacity while the other kind may continue.
        if (kind == kKindSource && list.sourceCount < EnvelopeList::kCapacity) {
            list.sources[list.sourceCount++] = findItemIndexByName(name);
            // spec gains one "name | " piece per collected item, for example "A | B | " for two
            // names.
            list.spec += name + " | ";
        } else if (kind == kKindTarget && list.targetCount < EnvelopeList::kCapacity) {
            list.targets[list.targetCount++] = findItemIndexByName(name);
            list.spec += name + " | ";
        }
    }
    list.total = list.sourceCount + list.targetCount;
    envelopeList = list;
}

namespace {

// Appends a name to the current selection unless the list is full.
void appendName(std::string* names, int32_t& count, const std::string& name) {
    // When the list is full the name is dropped without notice, and count stays at kNameCapacity.
    if (count < kNameCapacity) names[count++] = name;
}

// SELECT ALL: every shown item of the unlocked kinds, with the marquee 20 units around them
// when they span an area.
void selectEverythingShown(QX_GUI& gui) {
    gui.selectedCount = 0;
    // The bounds start at 0 rather than at the first item, so the origin always lies inside the
    // box. For example, items at (10,10) and (30,40) give min (0,0) and max (30,40).
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    auto takeIn = [&](const std::string& name, float x, float y) {
        appendName(gui.selectedNames, gui.selectedCount, name);
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    };
    // A kind whose stage-view lock is non-zero adds nothing. Sources are tested on shown, targets
    // on visible and groups on shown.
    if (gui.stageView.sourcesLocked == 0)
        for (int32_t i = 0; i < gui.sourceCount; ++i)
            if (gui.sources[i].shown) {
                gui.sources[i].selected = 1;
                takeIn(gui.sources[i].name, gui.sources[i].x, gui.sources[i].y);
            }
    if (gui.stageView.targetsLocked == 0)
        for (int32_t i = 0; i < gui.targetCount; ++i)
            if (gui.targets[i].visible) {
                gui.targets[i].selected = 1;
                takeIn(gui.targets[i].name, gui.targets[i].x, gui.targets[i].y);
            }
    if (gui.stageView.groupsLocked == 0)
        for (int32_t i = 0; i < gui.groupCount; ++i)
            if (gui.groups[i].shown) {
                setGroupSelected(gui.groups[i], 1);
                takeIn(gui.groups[i].name, gui.groups[i].x, gui.groups[i].y);
            }
    // The marquee is rewritten only when the box has both width and height. Otherwise, for example
    // when nothing is shown or every item has x = 0, it keeps its previous corners.
    if (minX != maxX && minY != maxY) {
        gui.marqueeRect[0] = saturatingInt(minX - 20.0f);
        gui.marqueeRect[1] = saturatingInt(minY - 20.0f);
        gui.marqueeRect[2] = saturatingInt(maxX + 20.0f);
        gui.marqueeRect[3] = saturatingInt(maxY + 20.0f);
    }
}

} // namespace

int32_t QX_GUI::cmdSelect(CliObject command) {
    // Flags are cleared first, so every branch starts with no record marked selected.
    clearSelectionFlags();
    if (command.string == lineWords::kNone) {
        selectedCount = 0;
        updateSelectionBounds();
        raiseSendFlag(kSendNameLists);
        return 0;
    }
    if (command.string == lineWords::kAll) {
        selectEverythingShown(*this);
        raiseSendFlag(kSendNameLists);
        return 0;
    }
    // MARQUEE runs SELECT again with the names from the marked-name helpers, so the list path
    // below does the selecting.
    if (command.string == lineWords::kMarquee) {
        executeCommandString("SELECT " + markedSourceNames(0) + " " + markedTargetNames(0) + " " +
                             markedGroupNames(0));
        return 0;
    }

    clearSelectionFlags();
    const ItemSnapshotList list = gatherItemRecords(command);
    // Only the first addressed item becomes current. For cases 1 and 2 it also loads the editors
    // with selectEditorLoad, which cmdStoredSelection sets to ShowOnly around its nested SELECT.
    if (list.count() > 0) {
        const ItemSnapshot& first = list[0];
        switch (first.type) {
        case 1:
        case 2:
            if (first.type == kKindSource)
                currentSource = first.index;
            else
                currentTarget = first.index;
            loadEditorsFor(first.type, first.index, false, selectEditorLoad);
            break;
        case 3:
            currentGroup = first.index;
            break;
        case 5:
            currentRoom = first.index;
            break;
        default:
            break;
        }
    }
    // A name is appended even when its item is hidden and its flag stays clear. So selectedNames
    // can list items whose records are not marked.
    selectedCount = 0;
    for (const ItemSnapshot& item : list) {
        if (item.type == kKindSource && sources[item.index].shown) sources[item.index].selected = 1;
        if (item.type == kKindTarget && targets[item.index].visible)
            targets[item.index].selected = 1;
        if (item.type == kKindGroup && groups[item.index].shown)
            setGroupSelected(groups[item.index], 1);
        appendName(selectedNames, selectedCount, item.name);
    }
    marqueeRubberBand = 0;
    // The commit runs before applySelection, which then rebuilds envelopeList from the new names.
    commitModelChange();
    applySelection();
    return 0;
}

int32_t QX_GUI::cmdUnselect(CliObject command) {
    // UNSELECT ALL empties the names and the marquee but leaves the active stored slot as it was.
    if (command.string == lineWords::kAll) {
        selectedCount = 0;
        clearSelectionFlags();
        updateSelectionBounds();
        return 0;
    }
    if (command.string == lineWords::kMarquee) {
        executeCommandString("UNSELECT " + markedSourceNames(0) + " " + markedTargetNames(0) + " " +
                             markedGroupNames(0));
        return 0;
    }
    ItemSnapshotList list = gatherItemRecords(command);
    for (ItemSnapshot& item : list) {
        // The snapshot's flag is cleared here and reaches the record through scatterItemRecords
        // below.
        item.selected = 0;
        // Every occurrence of the name is removed in place and the order is kept. For example,
        // [A,B,A,C] minus A gives [B,C] with selectedCount 2.
        int32_t kept = 0;
        for (int32_t i = 0; i < selectedCount; ++i)
            if (selectedNames[i] != item.name) selectedNames[kept++] = selectedNames[i];
        selectedCount = kept;
    }
    // When a stored slot is active it follows the edited selection, so RETRIEVE_SELECT of that
    // slot later gives back the shorter list.
    const int32_t slot = storedSelectionNumber;
    if (slotInRange(slot)) storeSelectionIn(*this, slot);
    raiseSendFlag(kSendNameLists);
    scatterItemRecords(list);
    applySelection();
    return 0;
}

int32_t QX_GUI::cmdAddSelect(CliObject command) {
    if (command.string == lineWords::kMarquee) {
        executeCommandString("ADDSELECT " + markedSourceNames(0) + " " + markedTargetNames(0) +
                             " " + markedGroupNames(0));
        return 0;
    }
    ItemSnapshotList list = gatherItemRecords(command);
    int32_t added = 0;
    for (ItemSnapshot& item : list) {
        item.selected = 1;
        // Duplicate names and names past capacity still have their flag set, but they are not
        // counted as added.
        if (!isInSelection(item.name) && selectedCount < kNameCapacity) {
            selectedNames[selectedCount++] = item.name;
            ++added;
        }
    }
    scatterItemRecords(list);
    const int32_t slot = storedSelectionNumber;
    if (slotInRange(slot)) storeSelectionIn(*this, slot);
    raiseSendFlag(kSendNameLists);
    // When nothing new was added, the flags and the stored slot are already updated. The error is
    // still reported with return 1, and envelopeList is not rebuilt.
    if (added == 0) {
        console.pendingError = "NOT ITEMS ADDED";
        return 1;
    }
    scatterItemRecords(list);
    applySelection();
    return 0;
}

int32_t QX_GUI::cmdToggleSelect(CliObject command) {
    // The nested lines run as one batch; the outer batch state (a loading macro) comes back
    // afterwards rather than being cleared.
    const uint8_t outerBatch = batch;
    batch = 1;
    const ItemSnapshotList list = gatherItemRecords(command);
    for (const ItemSnapshot& item : list)
        executeCommandString((isInSelection(item.name) ? "UNSELECT " : "ADDSELECT ") + item.name);
    batch = outerBatch;
    raiseSendFlag(kSendNameLists);
    sendTextCommandPin();
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdStoreSelect(CliObject command) {
    // Slots 0 to 10 pass the check below.
    const int32_t n = saturatingInt(command.value);
    if (!slotInRange(n)) {
        console.pendingError = "SELECTION INDEX OUT OF RANGE (1-10)";
        commitModelChange();
        return 1;
    }
    // The slot becomes active, so later UNSELECT and ADDSELECT calls keep it up to date.
    storedSelectionNumber = n;
    storeSelectionIn(*this, n);
    // Storing empties the current name list but leaves the records' selected flags as they were.
    selectedCount = 0;
    commitModelChange();
    raiseSendFlag(kSendNameLists);
    return 0;
}

int32_t QX_GUI::cmdRetrieveSelect(CliObject command) {
    const int32_t n = saturatingInt(command.value);
    if (!slotInRange(n)) {
        console.pendingError = "SELECTION INDEX OUT OF RANGE (1-10)";
        commitModelChange();
        return 1;
    }
    storedSelectionNumber = n;
    // The names are appended here and then SELECT runs with them. SELECT empties selectedNames and
    // rebuilds it from its own gathered items.
    selectedCount = 0;
    clearSelectionFlags();
    std::string text;
    const int32_t count = storedSelectionCounts[n];
    for (int32_t i = 0; i < count; ++i) {
        appendName(selectedNames, selectedCount, storedSelections[n][i]);
        // Each name gets a leading blank, so slot names A and B give " A B".
        text += " " + storedSelections[n][i];
    }
    if (count > 0) {
        executeCommandString("SELECT " + text);
        const std::string& first = storedSelections[n][0];
        const int32_t kind = findItemKindByName(first);
        // Other kinds leave touchedKind and touchedIndex as they were.
        if (kind >= 1 && kind <= 3) {
            touchedKind = kind;
            touchedIndex = findItemIndexByName(first);
        }
    }
    commitModelChange();
    raiseSendFlag(kSendNameLists);
    return 0;
}

int32_t QX_GUI::cmdSwitchSelect(CliObject command) {
    // This first stores the current selection in the active slot, then retrieves the named slot.
    // If the named slot is out of range, the store has still happened and the current name list is
    // left empty.
    executeCommandString("STORE_SELECT " + std::to_string(storedSelectionNumber));
    executeCommandString("RETRIEVE_SELECT " + command.string);
    raiseSendFlag(kSendNameLists);
    applySelection();
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdResetSelect(CliObject) {
    // Every slot is emptied, but storedSelectionNumber and the current names are kept.
    // applySelection then rebuilds envelopeList from those names.
    for (int32_t i = 0; i < kStoredSlots; ++i) {
        storedSelectionCounts[i] = 0;
        forgetNamesPast(storedSelections[i], 0);
    }
    clearSelectionFlags();
    applySelection();
    return 0;
}

int32_t QX_GUI::cmdPrintSelected(CliObject) {
    if (selectedCount == 0) {
        console.pendingError = "NO ITEMS SELECTED";
        return 1;
    }
    appendConsoleLine("SELECTED NODES -");
    // Each name is indented by four spaces under the heading.
    for (int32_t i = 0; i < selectedCount; ++i) appendConsoleLine("    " + selectedNames[i]);
    raiseSendFlag(kSendNameLists);
    return 0;
}

int32_t QX_GUI::cmdTouch(CliObject command) {
    // Only the first addressed item is used.
    const ItemSnapshotList list = gatherItemRecords(command);
    if (list.count() == 0) {
        console.pendingError = "TOUCH - NO ITEM SPECIFIED";
        return 1;
    }
    const int32_t kind = list[0].type;
    const int32_t i = list[0].index;
    if (kind < 1 || kind > 3) {
        console.pendingError = "TOUCH - NO RELEVANT NODE FOUND";
        return 1;
    }
    touchedIndex = i;
    touchedKind = kind;
    // A group becomes the touched item but loads no editors and leaves envelopeList unchanged.
    if (kind == kKindGroup) return 0;

    // The editors follow the touched item and load its settings, so that the next edit in an
    // editor is stored into that item and no other. Touching sets none of them up: a patch ends
    // with the TOUCH of the node last clicked, and its load must not add to what was saved.
    loadEditorsFor(kind, i, true, EditorLoad::ShowOnly);
    // envelopeList is replaced by a list that holds only this item.
    EnvelopeList alone;
    if (kind == kKindSource) {
        currentSource = i;
        // The value sent is the item's virtual channel, with 64 added for targets. For example,
        // channel 3 sends 3 for a source and 67 for a target.
        setPin60Value(sources[i].virtualChannel, i);
        alone.sourceCount = 1;
        alone.sources[0] = i;
    } else {
        currentTarget = i;
        setPin60Value(targets[i].virtualChannel + 64, i);
        alone.targetCount = 1;
        alone.targets[0] = i;
    }
    alone.total = 1;
    envelopeList = alone;
    return 0;
}

int32_t QX_GUI::cmdStoredSelection(CliObject command) {
    if (!command.has(kKeyX)) {
        console.pendingError = "CREATE SELECTION - NO INDEX SPECIFIED";
        return 1;
    }
    const int32_t n = saturatingInt(command.named(kKeyX));
    if (!slotInRange(n)) {
        console.pendingError = "SELECTION INDEX OUT OF RANGE (1-10)";
        return 1;
    }
    clearSelectionFlags();
    appendConsoleLine("A SELECTION : ");
    appendConsoleLine(command.arguments);

    // Everything after the first blank is taken as names. Arguments with no blank give an empty
    // list.
    const size_t blank = command.arguments.find(' ');
    const std::string names =
        blank == std::string::npos ? std::string() : command.arguments.substr(blank + 1);
    splitTokens(names, ' ');
    // The tokens are copied into a local vector, so the loop does not depend on the shared token
    // buffer.
    std::vector<std::string> words(tokens, tokens + tokenCount);
    storedSelectionCounts[n] = 0;
    for (const std::string& word : words) {
        appendConsoleLine("\"" + word + "\"");
        // Empty tokens, such as those from double blanks, are skipped. Names past 255 are echoed
        // but not stored.
        if (!word.empty() && storedSelectionCounts[n] < kNameCapacity)
            storedSelections[n][storedSelectionCounts[n]++] = word;
    }
    forgetNamesPast(storedSelections[n], storedSelectionCounts[n]);

    selectedCount = 0;
    storedSelectionNumber = n;
    std::string text;
    for (int32_t i = 0; i < storedSelectionCounts[n]; ++i) {
        appendName(selectedNames, selectedCount, storedSelections[n][i]);
        text += " " + storedSelections[n][i];
    }
    if (!text.empty()) {
        // SELECT runs with selectEditorLoad set to ShowOnly, so the editors only show the first
        // item. The outer value is restored afterwards.
        const EditorLoad outer = selectEditorLoad;
        selectEditorLoad = EditorLoad::ShowOnly;
        executeCommandString("SELECT " + text);
        selectEditorLoad = outer;
    }
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdSyndicationMode(CliObject command) {
    const std::string& word = command.string;
    // These are substring tests run in order, so a later match wins. A word that contains both
    // SELECT and BOTH gives 3, and a word with none of them leaves the mode unchanged.
    if (word.find("NONE") != std::string::npos) syndicationMode = 0;
    if (word.find("MARQ") != std::string::npos) syndicationMode = 1;
    if (word.find("SELECT") != std::string::npos) syndicationMode = 2;
    if (word.find("BOTH") != std::string::npos) syndicationMode = 3;
    return 0;
}
