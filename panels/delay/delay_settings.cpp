// The DELAY editor's settings: load an item's delay into the editor, store it back, copy it to
// the syndication set and blank a whole table. A delay is held in seconds, -1.0 to +1.0.
#include "app/qx_gui.h"
#include "panels/dynamics/editor_item.h"
#include "panels/frame/editor_records.h"
#include "panels/frame/panel_ids.h"

namespace {

// Maps a kind to its delay table: sources to the input table, targets to the output table. Any
// other kind gives null, and each caller here checks for that before it indexes.
DelayRecord* delayTable(QX_GUI& gui, int32_t kind) {
    if (kind == kKindSource) return gui.inputDelays;
    if (kind == kKindTarget) return gui.outputDelays;
    return nullptr;
}

} // namespace

void QX_GUI::loadDelayPanel(int32_t kind, int32_t index, EditorLoad load) {
    DelayRecord* found = editorRecord(*this, inputDelays, outputDelays, kind, index,
                                      "CAN'T RETRIEVE DELAY SETTINGS", "delay target not in range");
    if (found == nullptr) return;
    showEditedItem(*this, panelFrame.panels[kPanelDelay], kind, index);
    // A delay not yet changed is set up off at no time, or only shown so.
    DelayRecord shown = *found;
    if (shown.changed == 0) {
        shown.channel = static_cast<uint8_t>(index);
        shown.changed = 1;
        shown.on = 0;
        shown.reserved = 0;
        shown.time = 0.0f;
        if (load == EditorLoad::SetUp) *found = shown;
    }
    pointEditorAt(*this, delayEditor.delayPanelKind, delayEditor.delayPanelIndex, kind, index);
    showDelayRecord(shown);
    // Keeps the table's record as it now stands. After a show-only load of an unchanged delay,
    // that is still the unchanged record, not the set-up copy the editor shows.
    delayEditor.delayShownRecord = *found;
}

void QX_GUI::showDelayRecord(const DelayRecord& record) {
    delayEditor.delayTime = record.time;
    delayEditor.delayEnabled = record.on;
}

// Writes the editor's time and switch into the record and marks it changed. Then it copies the
// record to the syndication set, which is found from the editor's own kind and index, not from
// this call's arguments.
void QX_GUI::storeDelaySettings(int32_t kind, int32_t index) {
    DelayRecord* found = editorRecord(*this, inputDelays, outputDelays, kind, index,
                                      "CAN'T RETRIEVE DELAY SETTINGS", "delay target not in range");
    if (found == nullptr) return;
    DelayRecord& record = *found;
    record.changed = 1;
    record.channel = static_cast<uint8_t>(index);
    record.time = delayEditor.delayTime;
    record.on = delayEditor.delayEnabled;
    syndicateDelay();
    // Both send flags go up whatever the kind, since syndication may have changed either table.
    raiseSendFlag(kSendInputDelays);
    raiseSendFlag(kSendOutputDelays);
    delayEditor.delayShownRecord = record;
}

void QX_GUI::syndicateDelay() {
    const int32_t kind = delayEditor.delayPanelKind;
    const int32_t index = delayEditor.delayPanelIndex;
    DelayRecord* table = delayTable(*this, kind);
    if (table == nullptr || index < 0 || index >= kChannels) return;
    buildSyndicationSet(kind);
    if (!editedItemQualifiesForSyndication(kind, index)) return;
    // Only the switch, the time and the changed mark pass to each member, so a member keeps its
    // own channel byte.
    const DelayRecord shown = table[index];
    for (int32_t i = 0; i < syndicationSetCount; ++i) {
        DelayRecord& member = table[syndicationSet[i]];
        member.on = shown.on;
        member.time = shown.time;
        member.changed = 1;
    }
    syndicationFlash = 1;
    raiseSendFlag(kSendInputDelays);
    raiseSendFlag(kSendOutputDelays);
}

// Replaces every record of the kind's table with a default-constructed one and raises no send
// flag; markDelayDirty raises it for one kind.
void QX_GUI::resetDelays(int32_t kind) {
    DelayRecord* table = delayTable(*this, kind);
    if (table == nullptr) {
        setStatusMessage("CAN'T RESET DELAY SETTINGS");
        return;
    }
    setStatusMessage(kind == kKindSource ? "RESETTING INPUT DELAYS" : "RESETTING OUTPUT DELAYS");
    for (int32_t i = 0; i < kChannels; ++i) table[i] = DelayRecord();
}

void QX_GUI::markDelayDirty(int32_t kind) {
    if (kind == kKindSource) raiseSendFlag(kSendInputDelays);
    if (kind == kKindTarget) raiseSendFlag(kSendOutputDelays);
}
