// Callbacks of the link itself: the local id, the configuration block, scripts, the patch
// retry request, full screen, and the small text and number pins.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/qx_gui.h"
#include "dsp_link/blob_layouts.h"
#include "dsp_link/byte_order.h"
#include "dsp_link/configuration_codec.h"
#include "model/checked_number.h"
#include "view/input/person_input.h"

namespace {

// Fills a 96-byte buffer from a pattern holding one integer; longer output is cut by snprintf.
std::string format(const char* pattern, int32_t value) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Truncated toward zero; NaN gives 0 and values beyond the int range stop at its ends.
int32_t truncateToInt(float value) {
    return std::isnan(value) ? 0 : saturatingInt(value);
}

} // namespace

// The id is clamped to 0 up to the last usable instance: with instanceCount 4, an id of 7 becomes
// 3 and is written back to the pin; with no instances it becomes 0.
void QX_GUI::onLocalIdPin() {
    int32_t id = pinLocalId.getValue();
    // Local ids index the 256-entry tables of the configuration block.
    int32_t instances = configuration.instanceCount;
    if (instances > ConfigurationBlock::kInstances) instances = ConfigurationBlock::kInstances;
    int32_t highest = instances > 0 ? instances - 1 : 0;
    if (id < 0) {
        id = 0;
    } else if (id > highest) {
        id = highest;
    }
    localId = id;
    if (pinLocalId.getValue() != id) pinLocalId.setValue(id); // written back to the host
    // ownInstance is refreshed from the table for the clamped id, and state is sent only while the
    // left button is not held.
    ownInstance = configuration.instances[localId];
    appendConsoleLine(format(" --> SET LOCAL ID TO %i", localId));
    if (!interaction.leftButtonHeld) sendStateAndRedraw();
}

// Wants full screen only for ids below ten that have a display entry marked full screen, not yet
// handled for that id, and only once graphics are ready.
bool QX_GUI::wantsFullScreenOnOwnScreen() const {
    if (localId < 0 || localId >= 10) return false; // the once-per-id table has ten entries
    if (localId >= configuration.displayCount) return false;
    return configuration.displays[localId].fullScreen != 0 && fullScreenDone[localId] == 0 &&
           graphicsReady != 0;
}

void QX_GUI::onConfigBlobPin() {
    BlobReader blob(pinConfiguration.getData(), pinConfiguration.getSize());
    if (blob.empty()) {
        appendConsoleLine("CONFIGURATION BLOB IS EMPTY");
        return;
    }
    appendConsoleLine("incoming CONFIG BLOB ...");
    // A blob whose first word is not 1 is dropped without any message; a short one is refused
    // before decoding.
    if (blob.i32(0) != 1) return;
    if (blob.size() < ConfigurationBlock::kEncodedSize) {
        setStatusMessage("CONFIGURATION BLOB IS TOO SHORT");
        return;
    }
    appendConsoleLine("CONFIGURATION DATA RECEIVED");
    configuration_codec::decode(blob.data(), blob.size(), configuration);
    // ownInstance is re-read for the current localId after decoding, then full screen may be
    // entered and the start page applied.
    ownInstance = configuration.instances[localId];
    if (wantsFullScreenOnOwnScreen()) enterFullScreenOnOwnScreen();
    view.currentPage = ownInstance.startPage;
}

void QX_GUI::onScriptPin() {
    setStatusMessage("RECEIVING SCRIPT ..");
    BlobReader blob(pinScriptIn.getData(), pinScriptIn.getSize());
    if (blob.empty()) return;
    setStatusMessage("  -> SCRIPT HAS SIZE ..");
    script_codec::Received script;
    if (!script_codec::decode(blob.data(), blob.size(), script)) {
        setStatusMessage("SCRIPT IS TOO SHORT");
        return;
    }
    // Scripts for another id are reported and skipped; only matching scripts run, each line in
    // order through executeCommandString.
    if (script.addressee != localId) {
        setStatusMessage(format("SCRIPT IS FOR : %i", script.addressee));
        return;
    }
    console.highlight = 1;
    appendConsoleLine("SCRIPT IS FOR ME!");
    console.highlight = 0;
    // A script's lines are no person's, even when they arrive while a dialog of one is open.
    const PersonInputSpan scriptLines(interaction.personInput, false);
    for (size_t j = 0; j < script.lines.size(); ++j) {
        appendConsoleLine(format("   -> ITEM %i -> ", static_cast<int32_t>(j + 1)) +
                          script.lines[j]);
        executeCommandString(script.lines[j]);
    }
}

void QX_GUI::onPatchRetryPin() {
    // Sets the pending flag and a countdown of 2 for the patch check.
    patchCheckPending = 1;
    patchCheckCountdown = 2;
}

void QX_GUI::onLeaveFullScreenPin() {
    if (view.fullScreen) leaveFullScreen();
}

void QX_GUI::onTextPin38() {
    const std::u16string& wide = pinText38.getValue();
    std::string text;
    // Each UTF-16 unit keeps only its low byte.
    for (char16_t unit : wide) text.push_back(static_cast<char>(unit));
    dspLink.pin38Text = text;
    // Switches and fields are cleared first, so a text of 2048 characters or more leaves every
    // switch at zero.
    for (int32_t& value : dspLink.pin38Switches) value = 0;
    for (std::string& field : fieldTokens) field.clear();
    if (text.size() < 2048) {
        // Fields past the 128-entry table are dropped.
        int count = 0;
        size_t start = 0;
        while (count < 128) {
            size_t comma = text.find(',', start);
            fieldTokens[count++] =
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        // Only the first 100 fields are read as numbers; empty or non-numeric fields give 0, so
        // "1,0,,2" yields 1, 0, 0 and 2.
        for (int k = 0; k < count && k < 100; ++k)
            if (!fieldTokens[k].empty())
                dspLink.pin38Switches[k] = std::atoi(fieldTokens[k].c_str());
    }
    const int32_t* s = dspLink.pin38Switches;
    // Only fields 0 to 4 and 10 to 13 reach the view; stageLock is stored as 0 or 1, the others as
    // they came.
    view.stageLock = s[0] != 0;
    stageView.roomsLocked = s[1];
    stageView.targetsLocked = s[2];
    stageView.groupsLocked = s[3];
    stageView.sourcesLocked = s[4];
    stageView.roomLabels = s[10];
    stageView.targetLabels = s[11];
    stageView.groupLabels = s[12];
    stageView.sourceLabels = s[13];
}

void QX_GUI::onFloatPin58() {
    dspLink.float58Value = truncateToInt(pinFloat58.getValue());
}

void QX_GUI::onFloatPin59() {
    dspLink.float59Value = truncateToInt(pinFloat59.getValue());
}

void QX_GUI::onSourceVirtualsPin() {
    setStatusMessage("SOURCE VIRTUALS UPDATED");
}

void QX_GUI::onTargetVirtualsPin() {
    setStatusMessage("TARGET VIRTUALS UPDATED");
}

void QX_GUI::onPin26Blob() {
    BlobReader blob(pinProcessingStatus.getData(), pinProcessingStatus.getSize());
    // A blob under 12 bytes is ignored; otherwise at most 4100 bytes are copied.
    if (blob.size() / 12 < 1) return;
    int32_t n = blob.size() < blob_layout::kProcessingStatusSize
                    ? blob.size()
                    : blob_layout::kProcessingStatusSize;
    // The blob replaces the block whole; a shorter blob leaves the rest zero.
    std::memset(pipelineStatus, 0, sizeof pipelineStatus);
    std::memcpy(pipelineStatus, blob.data(), n);
}
