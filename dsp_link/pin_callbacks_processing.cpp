// Callbacks of the processing pins: delays, equalisers, dynamics and the mix tables.
#include "app/qx_gui.h"
#include "dsp_link/blob_layouts.h"
#include "dsp_link/byte_order.h"
#include "dsp_link/processing_codec.h"
#include "model/checked_number.h"
#include "panels/frame/panel_ids.h"

namespace {

// Counts whole records only and caps them at capacity. A 100-byte blob of 24-byte records gives 4,
// because integer division drops the 4-byte tail. An empty blob gives 0.
int32_t recordsIn(const BlobReader& blob, int32_t recordSize, int32_t capacity) {
    int32_t n = blob.size() / recordSize;
    return n > capacity ? capacity : n;
}

} // namespace

// Fills the delay table from the pin's blob. If the blob is empty, it shows resetMessage and
// clears every channel instead. Either way an open DELAY panel is then reloaded for the editor's
// current kind and index.
void QX_GUI::takeDelays(MpGuiPin<MpBlob>& pin, DelayRecord* records, const char* resetMessage) {
    BlobReader blob(pin.getData(), pin.getSize());
    if (!blob.empty()) {
        // Head, then one record per channel; the head's minimum is added back.
        int32_t n = blob.size() / blob_layout::kDelaySize;
        // The float at byte 4 of the head is added to every record's time below.
        float lowest = blob.f32(4);
        // n counts kDelaySize slots over the whole blob, and one of them is taken by the head, so
        // k + 1 < n reads n - 1 records, capped at kChannels.
        for (int k = 0; k + 1 < n && k < kChannels; ++k) {
            int64_t at = blob_layout::kDelayHeadSize + int64_t{k} * blob_layout::kDelaySize;
            DelayRecord& d = records[k];
            d.channel = blob.u8(at);
            d.changed = blob.u8(at + 1);
            d.on = blob.u8(at + 2);
            d.reserved = blob.u8(at + 3);
            // A sum that is not finite keeps the record's previous time.
            d.time = finiteOr(lowest + blob.f32(at + 4), d.time);
        }
    } else {
        setStatusMessage(resetMessage);
        for (int k = 0; k < kChannels; ++k) records[k] = DelayRecord{};
    }
    if (panelFrame.panels[kPanelDelay].shown)
        loadDelayPanel(delayEditor.delayPanelKind, delayEditor.delayPanelIndex);
}

void QX_GUI::onInputDelaysPin() {
    takeDelays(pinInputDelays, inputDelays, "RESETTING INPUT DELAYS");
}

void QX_GUI::onOutputDelaysPin() {
    takeDelays(pinOutputDelays, outputDelays, "RESETTING OUTPUT DELAYS");
    // The processing blobs must now match the counts: check them two ticks from now.
    patchCheckPending = 1;
    patchCheckCountdown = 2;
}

void QX_GUI::takeFilters(MpGuiPin<MpBlob>& pin, FilterRecord* records, int32_t kind) {
    BlobReader blob(pin.getData(), pin.getSize());
    if (!blob.empty()) {
        int32_t n = recordsIn(blob, blob_layout::kFilterSize, kChannels);
        // Every channel is first marked unused, so channels past the blob's last record stay
        // unused. decodeFilter sets inUse again from byte 2 of each record present.
        for (int k = 0; k < kChannels; ++k) records[k].inUse = 0;
        for (int k = 0; k < n; ++k)
            processing_codec::decodeFilter(blob.data() + int64_t{k} * blob_layout::kFilterSize,
                                           records[k]);
        // When the filter editor shows this kind, an index past the live count falls back to 0.
        // For example, with a count of 4, index 6 becomes 0.
        if (filtersEditor.filterPanelKind == kind) {
            int32_t count = kind == kKindSource ? sourceCount : targetCount;
            if (filtersEditor.filterPanelIndex > count - 1) filtersEditor.filterPanelIndex = 0;
        }
    } else if (kind == kKindSource) {
        // An empty blob goes to resetFilters when kind equals kKindSource. Any other kind clears
        // the table here with a status message.
        resetFilters(1);
    } else {
        setStatusMessage("RESETTING OUTPUT FILTERS");
        for (int k = 0; k < kChannels; ++k) records[k] = FilterRecord{};
    }
    if (panelFrame.panels[kPanelFilters].shown)
        loadFiltersPanel(filtersEditor.filterPanelKind, filtersEditor.filterPanelIndex);
}

void QX_GUI::onInputEqPin() {
    takeFilters(pinInputEq, inputFilters, 1);
}

void QX_GUI::onOutputEqPin() {
    takeFilters(pinOutputEq, outputFilters, 2);
}

void QX_GUI::takeDynamics(MpGuiPin<MpBlob>& pin, DynamicsRecord* records, int32_t kind) {
    BlobReader blob(pin.getData(), pin.getSize());
    if (!blob.empty()) {
        int32_t n = recordsIn(blob, blob_layout::kDynamicsSize, kChannels);
        // As with filters, mode is cleared for every channel first, so only the records in the
        // blob carry a mode afterwards.
        for (int k = 0; k < kChannels; ++k) records[k].mode = 0;
        for (int k = 0; k < n; ++k)
            processing_codec::decodeDynamics(blob.data() + int64_t{k} * blob_layout::kDynamicsSize,
                                             records[k]);
        if (dynamicsEditor.dynamicsPanelKind == kind) {
            int32_t count = kind == kKindSource ? sourceCount : targetCount;
            if (dynamicsEditor.dynamicsPanelIndex > count - 1)
                dynamicsEditor.dynamicsPanelIndex = 0;
        }
    } else if (kind == kKindSource) {
        resetDynamics(1);
    } else {
        setStatusMessage("RESETTING OUTPUT DYNAMICS");
        for (int k = 0; k < kChannels; ++k) records[k] = DynamicsRecord{};
    }
    if (panelFrame.panels[kPanelDynamics].shown)
        loadDynamicsPanel(dynamicsEditor.dynamicsPanelKind, dynamicsEditor.dynamicsPanelIndex);
}

void QX_GUI::onInputDynamicsPin() {
    takeDynamics(pinInputDynamics, inputDynamics, 1);
}

void QX_GUI::onOutputDynamicsPin() {
    takeDynamics(pinOutputDynamics, outputDynamics, 2);
}

// Unlike filters and dynamics, nothing is cleared first. An empty blob gives n = 0 and leaves the
// table unchanged, and records past n keep their old values. No panel is reloaded.
void QX_GUI::takeMixes(MpGuiPin<MpBlob>& pin, MixRecord* records) {
    BlobReader blob(pin.getData(), pin.getSize());
    int32_t n = recordsIn(blob, blob_layout::kMixSize, kChannels);
    for (int k = 0; k < n; ++k)
        processing_codec::decodeMix(blob.data() + int64_t{k} * blob_layout::kMixSize, records[k]);
}

void QX_GUI::onInputMixerPin() {
    takeMixes(pinInputMixer, inputMixers);
}

void QX_GUI::onOutputMixerPin() {
    takeMixes(pinOutputMixer, outputMixers);
}

void QX_GUI::onFeedbackMixesPin() {
    takeMixes(pinFeedbackMixes, feedbackMixes);
}

// The open DELAY, FILTERS and DYNAMICS editors that show an item of the kind (1 source,
// 2 target) load it again, so values that came in from the DSP side appear at once.
void QX_GUI::refreshOpenEditors(int32_t kind) {
    if (panelFrame.panels[kPanelDelay].shown && delayEditor.delayPanelKind == kind)
        loadDelayPanel(delayEditor.delayPanelKind, delayEditor.delayPanelIndex);
    if (panelFrame.panels[kPanelFilters].shown && filtersEditor.filterPanelKind == kind)
        loadFiltersPanel(filtersEditor.filterPanelKind, filtersEditor.filterPanelIndex);
    if (panelFrame.panels[kPanelDynamics].shown && dynamicsEditor.dynamicsPanelKind == kind)
        loadDynamicsPanel(dynamicsEditor.dynamicsPanelKind, dynamicsEditor.dynamicsPanelIndex);
}
