// A stage restored from the host's pins: its patch record names the file and the auto-save
// switches, and nothing of what this stage knew of the file. Once the restore is over the stage
// is compared with the file. The restore is no change of the person's: the auto save leaves the
// file alone until the stage changes, and the first save keeps a file that does not hold the
// restored stage before replacing it (the pins do not carry the stage's pan, the syndication
// mode or the panels' sizes, and another program may have changed the file between two runs).
#include "app/bounded_text_file.h"
#include "app/qx_gui.h"
#include "command/patch_file_io.h"

void QX_GUI::takeRestoredPatchRecord() {
    saveState.heldStage = HeldStage{};
    saveState.heldStageAfterQueue = 0;
    saveState.patchFileStamp = FileStamp{};
    saveState.takenStage = TakenStage{};
    saveState.restoredRecordUnsettled = 1;
}

// Once the state is handed back (the first tick, command line, load or save after it): the
// file's stamp as it is now is the one a save compares with, so a file another program changes
// during this run is not replaced unasked. A stage whose patch text is the file's is held by
// the file; any other stage holds changes no file holds, and the next load keeps a backup first.
void QX_GUI::settleRestoredPatchRecord() {
    checkRestoredNames();
    if (saveState.restoredRecordUnsettled == 0 || saveState.settlingHeldOff != 0) return;
    saveState.restoredRecordUnsettled = 0;
    const std::string path = patchPathText();
    if (path.empty()) return;
    const std::string text = composePatchText(0);
    saveState.takenStage = TakenStage{1, 1, 0, patchTextHash(text)};
    const std::string hostPath = patchFileHostPath(path);
    const FileStamp stamp = stampOfFile(hostPath);
    if (stamp.held == 0) return;
    saveState.patchFileStamp = stamp;
    const TextFileRead file = readTextFile(hostPath);
    if (file.read && file.text == text) saveState.heldStage = HeldStage{1, patchTextHash(text)};
}

bool QX_GUI::stageIsAsRestored() {
    TakenStage& taken = saveState.takenStage;
    if (taken.restoredUnchanged == 0) return false;
    if (patchTextHash(composePatchText(0)) == taken.textHash) return true;
    taken.restoredUnchanged = 0;
    return false;
}
