// The patch file a load or a restore took the stage from, before the first save replaces it. A
// file that holds exactly the writer's text of the stage taken is replaced as it is: the save
// loses nothing. Any other file (a comment or a line written by hand, what a restore does not
// bring back, another program's change) is kept in BACKUPS first, and the save says where.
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

// Called once a load has taken the stage from its file: the text it holds is the held stage's,
// known once the load's deferred lines have run.
void QX_GUI::takeLoadedStage() {
    const HeldStage& held = saveState.heldStage;
    saveState.takenStage = TakenStage{0, 1, static_cast<uint8_t>(held.held == 0), held.textHash};
}

// A save makes the stage the file's own.
void QX_GUI::endTakenStage() {
    saveState.takenStage = TakenStage{};
}

// The first save to the patch file after a load or a restore. A file that cannot be kept is
// not replaced: false, with the error pending and the reason on the console.
bool QX_GUI::keepFileBeforeFirstSave(const std::string& path) {
    TakenStage& taken = saveState.takenStage;
    if (taken.fileUnkept == 0) return true;
    // SAVE AS may name the file otherwise than the load did (a full path for a relative one).
    const std::string hostPath = saveTargetHostPath(path);
    if (hostPath != patchFileHostPath(patchPathText())) return true;
    if (stampOfFile(hostPath).held == 0) {
        taken.fileUnkept = 0; // no file to replace
        return true;
    }
    runQueuedLinesNow(); // the save runs them first in any case; then the stage taken is known
    const TextFileRead file = readTextFile(hostPath);
    if (file.read && taken.textAfterQueue == 0 && patchTextHash(file.text) == taken.textHash) {
        taken.fileUnkept = 0;
        return true;
    }
    const std::string name = freeBackupName(*this, backupFileName(qxplatform::localTimeNow()));
    if (!keepCopyInBackups(*this, file, name)) {
        console.pendingError = "-> NOT SAVED: THE FILE COULD NOT BE KEPT IN BACKUPS FIRST";
        return false;
    }
    sayWhereKept(*this, "THE FILE BEFORE THE SAVE IS KEPT AS ", name);
    taken.fileUnkept = 0;
    return true;
}
