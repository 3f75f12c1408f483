// The stage before a load: what a load or a save last left is remembered as the hash of its
// patch text, and a load that would replace a stage holding more is preceded by a backup.
#include <sys/stat.h>

#include "app/bounded_text_file.h"
#include "app/qx_gui.h"
#include "app/text_services.h"
#include "command/backup_names.h"
#include "command/patch_file_io.h"
#include "qxplatform/runtime.h"

uint64_t patchTextHash(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace {

bool hostFileExists(const std::string& hostPath) {
    struct stat info;
    return ::stat(hostPath.c_str(), &info) == 0;
}

} // namespace

std::string freeBackupName(const QX_GUI& gui, const std::string& writersName) {
    std::string name = writersName;
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "--") == 0) name += "UNTITLED.txt";
    const size_t dot = name.rfind('.');
    const bool extension = dot != std::string::npos && dot > name.rfind('\\');
    const std::string stem = extension ? name.substr(0, dot) : name;
    const std::string tail = extension ? name.substr(dot) : "";
    for (int n = 2; hostFileExists(gui.patchFileHostPath(modulePath(name))) && n < 1000; ++n)
        name = stem + "-" + std::to_string(n) + tail;
    return name;
}

// The console cuts long lines: the name goes on as many lines as it takes. A load closes the
// panels, so the status line shows it too, where the person looks after a load or a save.
void sayWhereKept(QX_GUI& gui, const std::string& lead, const std::string& name) {
    const std::string text = lead + name;
    const size_t width = ConsoleRing::kMaxLineLength;
    for (size_t at = 0; at < text.size(); at += width)
        gui.appendConsoleLine(text.substr(at, width));
    gui.showStatusMessage(text);
}

// After a load, the deferred lines are part of what the file holds: the stage is taken once
// they have run.
void QX_GUI::noteStageHeldByFile() {
    saveState.restoredRecordUnsettled = 0;
    if (queueActive != 0) {
        saveState.heldStage = HeldStage{};
        saveState.heldStageAfterQueue = 1;
        return;
    }
    saveState.heldStageAfterQueue = 0;
    saveState.heldStage = HeldStage{1, patchTextHash(composePatchText(0))};
    TakenStage& taken = saveState.takenStage;
    if (taken.textAfterQueue == 0) return;
    taken.textAfterQueue = 0;
    taken.textHash = saveState.heldStage.textHash;
}

void QX_GUI::forgetHeldStage() {
    saveState.restoredRecordUnsettled = 0;
    saveState.heldStage = HeldStage{};
    saveState.heldStageAfterQueue = 0;
}

void QX_GUI::keepStageHeldAcross(const std::function<void()>& change) {
    // A restore in progress (a panel layout handed back) or just over (a window opening): what
    // the stage holds is compared with the file once the change is made.
    if (saveState.restoredRecordUnsettled != 0) {
        ++saveState.settlingHeldOff;
        change();
        --saveState.settlingHeldOff;
        return;
    }
    const bool held = !stageHoldsUnkeptChanges();
    change();
    if (held) noteStageHeldByFile();
}

bool QX_GUI::stageHoldsUnkeptChanges() {
    const HeldStage& held = saveState.heldStage;
    return held.held == 0 || patchTextHash(composePatchText(0)) != held.textHash;
}

// The backup is a courtesy: where it cannot be written (a folder that cannot be written, a
// full disk) the console says "BACKUP FAILED" and the load goes on.
void QX_GUI::keepStageBeforeLoad() {
    settleRestoredPatchRecord();
    if (!stageHoldsUnkeptChanges()) return;
    const std::string name = freeBackupName(*this, backupFileName(qxplatform::localTimeNow()));
    if (writeBackupFile(modulePath(name)))
        sayWhereKept(*this, "THE STAGE BEFORE THE LOAD IS KEPT AS ", name);
}
