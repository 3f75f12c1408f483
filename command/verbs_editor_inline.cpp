// Editor verbs that the dispatcher runs inline: the FILTERS editor's reset and band type, the
// EQ preset table and presets, the DYNAMICS editor's reset and its side-chain settings.
#include <cmath>

#include "app/qx_gui.h"
#include "command/verb_support.h"
#include "model/checked_number.h"

namespace {

// Slots of the FILTERS and DYNAMICS editors in the panel table.
constexpr int kDynamicsPanelSlot = 5;
constexpr int kFiltersPanelSlot = 6;

// Count of bands in the FILTERS editor. kDefaults, the reset loop and the band check in
// cmdSetFilterType all depend on it.
constexpr int kEditorBands = 5;

// Accepts only a source or target kind whose index lies in [0, kChannels). A group, any other
// kind, or an index of -1 fails.
bool editsAnItem(int32_t kind, int32_t index) {
    return (kind == kKindSource || kind == kKindTarget) && index >= 0 && index < QX_GUI::kChannels;
}

} // namespace

// Stores the editor's bands into the record of the item the panel shows, then syndicates them. The
// kind is not checked, so both the input and the output EQ send flags are raised.
void QX_GUI::storeAndSyndicateFiltersPanel() {
    storeFilterSettings(filtersEditor.filterPanelKind, filtersEditor.filterPanelIndex);
    syndicateFilters();
    raiseSendFlag(kSendInputEq);
    raiseSendFlag(kSendOutputEq);
}

// Puts each band back to its default type and frequency: flat gain, inactive, width 1. The
// frequencies match those resetFiltersDsp gives the stored records. The editor's switch is then
// turned off and the result is stored.
int32_t QX_GUI::cmdResetFiltersPanel(CliObject) {
    static const struct {
        int32_t type;
        double frequency;
    } kDefaults[kEditorBands] = {{EqBand::kLowShelf, 100.0},
                                 {EqBand::kPeak, 250.0},
                                 {EqBand::kPeak, 1000.0},
                                 {EqBand::kPeak, 3000.0},
                                 {EqBand::kHighShelf, 6000.0}};
    const PanelWindow& panel = panelFrame.panels[kFiltersPanelSlot];
    for (int b = 0; b < kEditorBands; ++b) {
        EqBand& band = filtersEditor.eqEditBands[b];
        band.setType(kDefaults[b].type);
        band.frequency = kDefaults[b].frequency;
        band.gainDb = 0.0;
        band.active = 0;
        band.width = 1.0;
        band.plotGainScale = 1.0f;
        // The plot height and frequency axis are set from the panel's current size before each
        // band is redesigned and its response computed, so the redrawn curve fits the window.
        band.plotHeight = saturatingInt(panel.height);
        band.buildFrequencyAxis(saturatingInt(panel.width));
        band.redesign();
        band.computeResponse();
    }
    // Cleared before storeAndSyndicateFiltersPanel, so the stored record carries the switch off.
    filtersEditor.filtersEnabled = 0;
    storeAndSyndicateFiltersPanel();
    return 0;
}

int32_t QX_GUI::cmdSetFilterType(CliObject command) {
    double value = 0.0;
    // The negated range test also rejects NaN. A value such as 6.5 passes the check and is
    // converted by saturatingInt. The number is checked before the band, so a bad number is
    // reported even when no band is picked.
    if (!verbs::readNumberWord(command.string, value) || !(value >= 0.0 && value < 7.0)) {
        console.pendingError = "FILTER TYPE MUST BE A NUMBER FROM 0 TO 6";
        return 1;
    }
    // filterDragBand names the band to change. A value outside 0..4, such as -1, changes nothing
    // and sets the error.
    const int32_t picked = filtersEditor.filterDragBand;
    if (picked < 0 || picked >= kEditorBands) {
        console.pendingError = "NO FILTER BAND SELECTED";
        return 1;
    }
    EqBand& band = filtersEditor.eqEditBands[picked];
    band.setType(saturatingInt(value));
    // The type names are refreshed and the band is redesigned before storing, so the stored band
    // and the editor's labels agree.
    band.updateTypeNames();
    band.redesign();
    storeAndSyndicateFiltersPanel();
    return 0;
}

int32_t QX_GUI::cmdLoadEqPresets(CliObject) {
    // Replaces the whole preset table with whatever readEqPresetFile returns for that file.
    eqPresets = readEqPresetFile("EQ_PRESETS.txt");
    return 0;
}

int32_t QX_GUI::cmdEqPreset(CliObject command) {
    // An unknown name leaves the editor's bands as they are and reports.
    return applyEqPresetByName(command.string);
}

// On failure it leaves the message in pendingError and returns false, and each caller then returns
// 1.
bool QX_GUI::requireDynamicsPanelItem() {
    if (editsAnItem(dynamicsEditor.dynamicsPanelKind, dynamicsEditor.dynamicsPanelIndex))
        return true;
    console.pendingError = "THE DYNAMICS PANEL SHOWS NO SOURCE OR TARGET";
    return false;
}

int32_t QX_GUI::cmdResetDynamicsPanel(CliObject) {
    if (!requireDynamicsPanelItem()) return 1;
    const int32_t kind = dynamicsEditor.dynamicsPanelKind;
    const int32_t index = dynamicsEditor.dynamicsPanelIndex;
    (kind == kKindSource ? inputDynamics : outputDynamics)[index].active = 0;
    loadDynamicsPanel(kind, index); // sets the record up again at the defaults
    // Cleared after loadDynamicsPanel has refilled the edit curve, then sent with the item's kind
    // and index.
    dynamicsEditor.dynamicsEditCurve.enabled = 0;
    sendDynamicsSettings(kind, index);
    return 0;
}

int32_t QX_GUI::cmdSideChainInternal(CliObject) {
    if (!requireDynamicsPanelItem()) return 1;
    // Keys the curve by the item itself. editsAnItem has already limited the index to [0,
    // kChannels), and the mask keeps its low 8 bits for the uint8_t field.
    dynamicsEditor.dynamicsEditCurve.sidechainIndex =
        static_cast<uint8_t>(dynamicsEditor.dynamicsPanelIndex & 0xFF);
    dynamicsEditor.dynamicsEditCurve.sidechainKind =
        static_cast<uint8_t>(dynamicsEditor.dynamicsPanelKind);
    // When the key is the item itself, a location of 3 becomes 2. Every other location is kept.
    if (dynamicsEditor.dynamicsEditCurve.sidechainLocation == 3)
        dynamicsEditor.dynamicsEditCurve.sidechainLocation = 2;
    raiseSendFlag(kSendInputDynamics);
    raiseSendFlag(kSendOutputDynamics);
    sendDynamicsSettings(dynamicsEditor.dynamicsPanelKind, dynamicsEditor.dynamicsPanelIndex);
    syndicateDynamics(true, true, true);
    return 0;
}

int32_t QX_GUI::cmdSideChainSelect(CliObject) {
    const int32_t kind = dynamicsEditor.dynamicsPanelKind;
    if (kind == kKindGroup) {
        console.pendingError = "SELECTING GROUP SIDECHAIN NOT IMPLEMENTED YET";
        return 1;
    }
    if (kind == 4) {
        console.pendingError = "SELECTING ROOM SIDECHAIN NOT IMPLEMENTED YET";
        return 1;
    }
    // Group kind and kind 4 report errors first. Any other item that is not a valid source or
    // target returns 0 quietly and opens nothing.
    if (!editsAnItem(kind, dynamicsEditor.dynamicsPanelIndex)) return 0;
    const int32_t sidechain = dynamicsEditor.dynamicsEditCurve.sidechainIndex;
    // An output whose dynamics record has direction 1 (the value resetAllDynamics gives input
    // records) takes its side-chain name from the sources. Otherwise it takes it from the targets.
    const bool keyedBySource =
        kind == kKindSource || outputDynamics[dynamicsEditor.dynamicsPanelIndex].direction == 1;
    const std::string name = keyedBySource ? sources[sidechain].name : targets[sidechain].name;
    const PanelWindow& panel = panelFrame.panels[kDynamicsPanelSlot];
    // The entry's id is set before openTextEntry opens the box.
    textEntry.textEntryId = 25;
    // The box is placed 253 to the right of the dynamics panel's left edge and 11 below its title
    // bar. It is prefilled with the current side chain's name.
    openTextEntry(saturatingInt(panel.positionX + 253.0f),
                  saturatingInt(panel.positionY + panel.titleBarHeight + 11.0f), 71, 20, name, 16,
                  0, "SELECT SIDECHAIN", "INPUT THE NAME OF\nTHE SIDECHAIN SOURCE", 1);
    return 0;
}

int32_t QX_GUI::cmdSideChainLocation(CliObject, int32_t location) {
    if (!requireDynamicsPanelItem()) return 1;
    // A location of 3 raises both dynamics flags before the curve is sent. The loop below raises
    // all six flags for every location.
    if (location == 3) {
        raiseSendFlag(kSendInputDynamics);
        raiseSendFlag(kSendOutputDynamics);
    }
    // The cast keeps the value modulo 256, so 259 would be stored as 3.
    dynamicsEditor.dynamicsEditCurve.sidechainLocation = static_cast<uint8_t>(location);
    sendDynamicsSettings(dynamicsEditor.dynamicsPanelKind, dynamicsEditor.dynamicsPanelIndex);
    syndicateDynamics(false, true, false);
    for (int32_t flag : {kSendInputDelays, kSendOutputDelays, kSendInputEq, kSendOutputEq,
                         kSendInputDynamics, kSendOutputDynamics})
        raiseSendFlag(flag);
    return 0;
}
