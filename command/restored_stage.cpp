// A stage restored from the host's pins: its patch record names the file and the auto-save
// switches, and nothing of what this stage knew of the file. Once the restore is over the stage
// is compared with the file. The restore is no change of the person's: the auto save leaves the
// file alone until the stage changes, and the first save keeps a file that does not hold the
// restored stage before replacing it (the pins do not carry the stage's pan, the syndication
// mode or the panels' sizes, and another program may have changed the file between two runs).
#include "app/bounded_text_file.h"
#include "app/qx_gui.h"
#include "app/text_services.h"
#include "command/backup_names.h"
#include "command/patch_file_io.h"
#include "qxplatform/file_writer.h"
#include "qxplatform/runtime.h"

namespace {

// Writes the file's text to the backup name beside the module; says why when it cannot.
bool keepCopyInBackups(QX_GUI& gui, const TextFileRead& file, const std::string& name) {
    if (!file.read) {
        gui.appendConsoleLine("-> THE FILE COULD NOT BE READ");
        return false;
    }
    qxplatform::WriteOptions options;
    options.makeFolders = qxplatform::FolderMaking::TargetFolder; // BACKUPS
    const qxplatform::WriteResult result = qxplatform::writeFileAtomically(
        gui.saveTargetHostPath(modulePath(name)), file.text, options);
    if (result.replaced()) return true;
    gui.appendConsoleLine("-> " + patchWriteReason(result));
    return false;
}

} // namespace

void QX_GUI::takeRestoredPatchRecord() {
    saveState.heldStage = HeldStage{};
    saveState.heldStageAfterQueue = 0;
    saveState.patchFileStamp = FileStamp{};
    saveState.restoredStage = RestoredStage{};
    saveState.restoredRecordUnsettled = 1;
}

// Once the state is handed back (the first tick, command line, load or save after it): the
// file's stamp as it is now is the one a save compares with, so a file another program changes
// during this run is not replaced unasked. A stage whose patch text is the file's is held by
// the file; any other stage holds changes no file holds, and the next load keeps a backup first.
void QX_GUI::settleRestoredPatchRecord() {
    if (saveState.restoredRecordUnsettled == 0 || saveState.settlingHeldOff != 0) return;
    saveState.restoredRecordUnsettled = 0;
    const std::string path = patchPathText();
    if (path.empty()) return;
    const std::string text = composePatchText(0);
    saveState.restoredStage = RestoredStage{1, 1, patchTextHash(text)};
    const std::string hostPath = patchFileHostPath(path);
    const FileStamp stamp = stampOfFile(hostPath);
    if (stamp.held == 0) return;
    saveState.patchFileStamp = stamp;
    const TextFileRead file = readTextFile(hostPath);
    if (file.read && file.text == text) saveState.heldStage = HeldStage{1, patchTextHash(text)};
}

// A load or a save makes the stage the file's own again.
void QX_GUI::endRestoredStage() {
    saveState.restoredStage = RestoredStage{};
}

bool QX_GUI::stageIsAsRestored() {
    RestoredStage& restored = saveState.restoredStage;
    if (restored.unchanged == 0) return false;
    if (patchTextHash(composePatchText(0)) == restored.textHash) return true;
    restored.unchanged = 0;
    return false;
}

// The first save to the restored patch file keeps the file there in BACKUPS when it does not
// hold exactly the restored stage. A file that cannot be kept is not replaced: false, with the
// error pending and the reason on the console.
bool QX_GUI::keepFileBeforeFirstSaveAfterRestore(const std::string& path) {
    RestoredStage& restored = saveState.restoredStage;
    if (restored.fileUnkept == 0) return true;
    // SAVE AS may name the file otherwise than the load did (a full path for a relative one).
    const std::string hostPath = saveTargetHostPath(path);
    if (hostPath != patchFileHostPath(patchPathText())) return true;
    if (stampOfFile(hostPath).held == 0) {
        restored.fileUnkept = 0; // no file to replace
        return true;
    }
    const TextFileRead file = readTextFile(hostPath);
    if (file.read && patchTextHash(file.text) == restored.textHash) {
        restored.fileUnkept = 0;
        return true;
    }
    const std::string name = freeBackupName(*this, backupFileName(qxplatform::localTimeNow()));
    if (!keepCopyInBackups(*this, file, name)) {
        console.pendingError = "-> NOT SAVED: THE FILE COULD NOT BE KEPT IN BACKUPS FIRST";
        return false;
    }
    sayWhereKept(*this, "THE FILE BEFORE THE SAVE IS KEPT AS ", name);
    restored.fileUnkept = 0;
    return true;
}
