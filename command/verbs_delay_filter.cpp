// The delay and filter verbs: DELAY, FILTER, RESETFILTERS and PASTE_FILTERS.
#include <algorithm>
#include <cmath>

#include "app/qx_gui.h"
#include "app/text_services.h"
#include "command/line_words.h"
#include "model/biquad_design.h"
#include "model/checked_number.h"

namespace {

// This is a plain substring search over the whole line, so a word also matches when it sits inside
// a longer word.
bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// The measuring step the item verbs share: the status line counts the addressed items.
void reportItemCount(QX_GUI& gui, int32_t count) {
    // The item count shown is items.count(), taken before any filtering by kind or index.
    gui.setStatusMessage("GENERATE METRICS ...");
    gui.setStatusMessage(intToString(count) + " ITEMS");
}

// TYPE:... sets the band's type from the last type word the line holds; false for none.
bool setBandType(FilterBandRecord& band, const std::string& text) {
    // Every type word found in the line is applied in turn, so when a line holds several of them,
    // the one that comes later in this table wins, whatever their order in the line.
    static constexpr struct {
        const char* word;
        int32_t type;
    } kTypeWords[] = {{"TYPE:HP", EqBand::kHighPass}, {"TYPE:LP", EqBand::kLowPass},
                      {"TYPE:NOTCH", EqBand::kNotch}, {"TYPE:BP", EqBand::kBandPass},
                      {"TYPE:PEAK", EqBand::kPeak},   {"TYPE:HS", EqBand::kHighShelf},
                      {"TYPE:LS", EqBand::kLowShelf}};
    bool found = false;
    for (const auto& word : kTypeWords) {
        if (!contains(text, word.word)) continue;
        band.type = word.type;
        found = true;
    }
    return found;
}

// The band is designed from what it now holds, so the coefficients always match the
// frequency, gain and width the editor shows.
void redesignBand(FilterBandRecord& band, int32_t sampleRate) {
    // The sample rate is passed as a float; the normalised coefficients are then copied into the
    // band in the order b0, b1, b2, a0, a1, a2.
    BiquadDesign design;
    designBiquad(design, band.type, static_cast<float>(sampleRate), band.frequency, band.width,
                 band.gain);
    normaliseBiquad(design);
    const double coefficients[6] = {design.b0, design.b1, design.b2,
                                    design.a0, design.a1, design.a2};
    std::copy(coefficients, coefficients + 6, band.coefficients);
}

} // namespace

int32_t QX_GUI::cmdDelay(CliObject command) {
    const ItemSnapshotList items = gatherItemRecords(command);
    const std::string& text = command.commandString;
    float time = 0.0f;
    // TIME is given in milliseconds and stored in seconds, held to plus or minus 1 s: 250 gives
    // 0.25 and 5000 gives 1.0.
    if (command.has(kKeyTime)) time = std::clamp(command.named(kKeyTime) * 0.001f, -1.0f, 1.0f);
    bool switchGiven = false;
    uint8_t switchValue = 0;
    if (contains(text, lineWords::kSwitchOnText)) {
        appendConsoleLine("DELAY ON");
        switchGiven = true;
        switchValue = 1;
    }
    // The off word is tested after the on word, so a line that holds both switches the delay off.
    if (contains(text, lineWords::kSwitchOffText)) {
        appendConsoleLine("DELAY OFF");
        switchGiven = true;
        switchValue = 0;
    }
    // A line is accepted when it holds a switch word or the time text; without the TIME key, the
    // addressed records are only marked as changed.
    if (!switchGiven && !contains(text, lineWords::kTimeText)) {
        console.pendingError = "NO VALID INPUT FOR DELAY COMMAND";
        return 1;
    }
    for (const ItemSnapshot& item : items) {
        DelayRecord* record = nullptr;
        // Sources map to inputDelays and targets to outputDelays; other kinds and out-of-range
        // indices are skipped.
        if (item.type == kKindSource && item.index >= 0 && item.index < kChannels)
            record = &inputDelays[item.index];
        if (item.type == kKindTarget && item.index >= 0 && item.index < kChannels)
            record = &outputDelays[item.index];
        if (record == nullptr) continue;
        if (switchGiven) record->on = switchValue;
        if (command.has(kKeyTime)) record->time = time;
        record->changed = 1;
    }
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdFilter(CliObject command) {
    const ItemSnapshotList items = gatherItemRecords(command);
    const std::string& text = command.commandString;

    const bool recordSwitchGiven =
        contains(text, lineWords::kSwitchOnText) || contains(text, lineWords::kSwitchOffText);
    // As with the delay, the off word wins when both switch words appear; the same rule applies to
    // the band switch.
    const uint8_t recordSwitch = contains(text, lineWords::kSwitchOffText) ? 0 : 1;
    const bool bandSwitchGiven =
        contains(text, lineWords::kBandOnText) || contains(text, lineWords::kBandOffText);
    const int32_t bandSwitch = contains(text, lineWords::kBandOffText) ? 0 : 1;
    int32_t band = -1;
    // BAND: 1 to 5 selects bands 0 to 4; any other number leaves band at -1, so only the record
    // switch can take effect.
    if (contains(text, "BAND:")) {
        const int32_t b = saturatingInt(command.named(kKeyBand));
        if (b >= 1 && b <= 5) band = b - 1;
    }
    bool typeGiven = contains(text, "TYPE:");
    const bool frequencyGiven = command.has(kKeyF);
    const bool gainGiven = command.has(kKeyG);
    const bool widthGiven = command.has(kKeyBW);
    // These clamps run even when a key is absent, but the values are used only when their key was
    // given: F 10 becomes 20, and G 20 becomes 12.
    const float frequency = std::clamp(command.named(kKeyF), 20.0f, 16000.0f);
    const float gain = std::clamp(command.named(kKeyG), -12.0f, 12.0f);
    const float width = std::clamp(command.named(kKeyBW), 0.1f, 5.0f);
    const bool redesign = typeGiven || frequencyGiven || gainGiven || widthGiven;

    for (const ItemSnapshot& item : items) {
        FilterRecord* record = nullptr;
        if (item.type == kKindSource && item.index >= 0 && item.index < kChannels)
            record = &inputFilters[item.index];
        if (item.type == kKindTarget && item.index >= 0 && item.index < kChannels)
            record = &outputFilters[item.index];
        if (record == nullptr) continue;
        // A record taken into use starts from the defaults the editor gives it, so a patch
        // file need only name the bands that differ from them.
        if (record->inUse == 0 && (recordSwitchGiven || band >= 0))
            resetFilterRecord(item.type, item.index);
        // A record the line stores into carries its own channel, as the editor stores it.
        if (recordSwitchGiven || band >= 0) record->channel = static_cast<uint8_t>(item.index);
        if (recordSwitchGiven) {
            record->enabled = recordSwitch;
            record->inUse = 1;
        }
        // Without a valid band, an item gets at most its record switch, and its active-band count
        // is left as it was.
        if (band < 0) continue;
        FilterBandRecord& stored = record->bands[band];
        record->inUse = 1;
        if (bandSwitchGiven) stored.enabled = bandSwitch;
        if (typeGiven && !setBandType(stored, text)) {
            appendConsoleLine("INCORRECT BAND TYPE SPECIFIED");
            // Clearing typeGiven prints the message once per line instead of once per item;
            // redesign was fixed earlier, so the later items are still redesigned.
            typeGiven = false;
        }
        if (frequencyGiven) stored.frequency = frequency;
        if (gainGiven) stored.gain = gain;
        if (widthGiven) stored.width = width;
        if (redesign) {
            // The redesign reads everything the band now holds, so given values are combined with
            // the ones it kept.
            redesignBand(stored, sampleRate);
            record->inUse = 1;
        }
        // The active-band count follows the bands' switches.
        uint8_t active = 0;
        // All bands are counted, not only the one this line changed.
        for (const FilterBandRecord& b : record->bands) active += b.enabled == 1 ? 1 : 0;
        record->activeBandCount = active;
    }
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdResetFilters(CliObject command) {
    const ItemSnapshotList items = gatherItemRecords(command);
    reportItemCount(*this, items.count());
    for (const ItemSnapshot& item : items)
        if (item.type == kKindSource || item.type == kKindTarget)
            resetFilterRecord(item.type, item.index);
    // The editor panel is reloaded when it shows a source or a target, so it reflects the reset;
    // both EQ send flags are raised whatever kinds were addressed.
    if (filtersEditor.filterPanelKind == kKindSource ||
        filtersEditor.filterPanelKind == kKindTarget)
        loadFiltersPanel(filtersEditor.filterPanelKind, filtersEditor.filterPanelIndex);
    raiseSendFlag(kSendInputEq);
    raiseSendFlag(kSendOutputEq);
    return 0;
}

int32_t QX_GUI::cmdPasteFilters(CliObject command) {
    // An empty clipboard fails before the items are gathered, so no status message appears.
    if (filterClipboardFull == 0) {
        console.pendingError = "NO FILTER IN CLIPBOARD!";
        return 1;
    }
    const ItemSnapshotList items = gatherItemRecords(command);
    reportItemCount(*this, items.count());
    setStatusMessage("PASTING FILTERS");
    for (const ItemSnapshot& item : items) {
        if (item.type != kKindSource && item.type != kKindTarget) continue;
        if (item.index < 0 || item.index >= kChannels) continue;
        FilterRecord& record =
            item.type == kKindSource ? inputFilters[item.index] : outputFilters[item.index];
        // The whole clipboard record is copied over the item's record, and its channel is then set
        // back to the item's own index.
        record = filterClipboard;
        record.channel = static_cast<uint8_t>(item.index);
        loadFiltersPanel(item.type, item.index); // designs the editor's bands afresh
        storeFilterSettings(item.type, item.index);
    }
    // This runs after the per-item panel loads and loads the item that the editor's panel fields
    // name.
    if (filtersEditor.filterPanelKind == kKindSource ||
        filtersEditor.filterPanelKind == kKindTarget)
        loadFiltersPanel(filtersEditor.filterPanelKind, filtersEditor.filterPanelIndex);
    raiseSendFlag(kSendInputEq);
    raiseSendFlag(kSendOutputEq);
    return 0;
}
