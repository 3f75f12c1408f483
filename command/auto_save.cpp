// The auto save: one timed SAVE_NOW, and the question it would ask about the patch file asked
// as the load that turned it on ends, while the person looks at that load, rather than seconds
// later over whatever they are typing.
#include "app/qx_gui.h"
#include "qxplatform/runtime.h"

// A tick under the yes/no box of the save before runs inside that save: the mark stays as
// that save set it, so its answer holds the file off.
void QX_GUI::autoSaveNow(int32_t clock) {
    autoSaveClock = clock;
    autoSaveShown = 1;
    appendConsoleLine("[AUTO SAVE]");
    const uint8_t outerSave = saveState.autoSaveRunning;
    saveState.autoSaveRunning = 1;
    executeCommandString("SAVE_NOW");
    saveState.autoSaveRunning = outerSave;
}

// Whether the auto save would ask before it writes the patch file (a file the writer did not
// make, or one changed since), rather than write it, skip it or refuse.
bool QX_GUI::autoSaveWouldAsk() {
    const uint8_t outerSave = saveState.autoSaveRunning;
    saveState.autoSaveRunning = 1;
    const bool asks = decideSave(fileToSave()).action == SaveAction::AskFirst;
    saveState.autoSaveRunning = outerSave;
    return asks;
}

// Called as every outermost load ends. A load that ran AUTO_SAVE ON has its auto save now when
// that save would ask: the answer holds for the auto saves that follow. No keeps the file and
// holds them off it until a save by hand, as the timer's question does; Yes writes it now, and
// they write it from then on. Without the timer no auto save runs, so nothing is asked.
void QX_GUI::askAutoSaveQuestionAtLoadEnd() {
    if (saveState.autoSaveTurnedOnInLoad == 0) return;
    saveState.autoSaveTurnedOnInLoad = 0;
    if (autoSave == 0 || timerStarted == 0 || stageIsAsRestored() || !autoSaveWouldAsk()) return;
    autoSaveNow(qxplatform::processClock());
    // The next auto save comes an interval after the answer.
    autoLastClock = qxplatform::processClock();
}
