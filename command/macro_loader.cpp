// Macro and patch files: reading a file of command lines and running it as one batch, the
// LOAD_MACRO and LOAD_MACRO_FILE verbs around it, and the queue of deferred lines that the
// timer runs one per tick.
#include <cstdio>
#include <optional>

#include "app/bounded_text_file.h"
#include "app/qx_gui.h"
#include "app/text_services.h"
#include "command/patch_file_io.h"
#include "command/text_file_dialog.h"
#include "command/text_utils.h"
#include "qxplatform/runtime.h"
#include "qxplatform/win32.h"

namespace {

constexpr int kMaxFailures = 128;
constexpr int kMaxQueuedLines = 200;
// Loads inside loads stop here, so a file that loads itself, or a loop of files, ends.
constexpr int kMaxLoadDepth = 8;

bool fileExists(const std::u16string& path) {
    return GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.c_str())) != INVALID_FILE_ATTRIBUTES;
}

bool isComment(const std::string& line) {
    return line.find(';') != std::string::npos || line.find('#') != std::string::npos;
}

// The state a nested load must hand back to the file that loaded it.
struct OuterLoadState {
    int32_t errorCount;
    int32_t failedLineCount;
    int32_t failedLineNumbers[kMaxFailures];
    std::string failedLines[kMaxFailures];
    uint8_t batch;

    explicit OuterLoadState(const QX_GUI& gui)
        : errorCount(gui.console.errorCount), failedLineCount(gui.failedLineCount),
          batch(gui.batch) {
        for (int i = 0; i < failedLineCount && i < kMaxFailures; ++i) {
            failedLineNumbers[i] = gui.failedLineNumbers[i];
            failedLines[i] = gui.failedLines[i];
        }
    }

    void handBack(QX_GUI& gui) const {
        gui.console.errorCount = errorCount;
        gui.failedLineCount = failedLineCount;
        for (int i = 0; i < failedLineCount && i < kMaxFailures; ++i) {
            gui.failedLineNumbers[i] = failedLineNumbers[i];
            gui.failedLines[i] = failedLines[i];
        }
        gui.batch = batch;
    }
};

// The end of a load on the console: its failed lines, or that it is complete.
void reportLoad(QX_GUI& gui) {
    if (gui.console.errorCount == 0) {
        gui.appendConsoleLine("");
        gui.appendConsoleLine("<< PATCH LOADING COMPLETE >>");
        return;
    }
    gui.console.highlight = 1;
    char line[96];
    std::snprintf(line, sizeof line, "<< %i ERRORS IN MACRO >>", gui.console.errorCount);
    gui.appendConsoleLine(line);
    gui.console.notice = 1;
    for (int32_t i = 0; i < gui.failedLineCount; ++i) {
        std::snprintf(line, sizeof line, "<< ON LINE %i >> :: ", gui.failedLineNumbers[i]);
        gui.appendConsoleLine(line + gui.failedLines[i] + " - ");
    }
    gui.console.notice = 0; // the highlight stays raised: the report is an error report
}

// A file that runs no line at all: one error, shown as the failure of line -1.
bool failWholeFile(QX_GUI& gui, const std::string& message) {
    gui.console.pendingError = message;
    gui.failedLineNumbers[0] = -1;
    gui.failedLines[0] = message;
    gui.failedLineCount = 1;
    gui.console.errorCount = 1;
    return true;
}

// Finds a macro file: in the module's folder first when asked, else as named (with forward
// slashes). `local` tells which; false when neither holds it.
bool locateMacroFile(QX_GUI& gui, std::string& name, bool inModuleFolder, bool& local) {
    local = false;
    if (inModuleFolder) {
        if (fileExists(modulePathWide(name))) {
            local = true;
            return true;
        }
        gui.setStatusMessage("MACRO FILE NOT FOUND LOCALLY");
    }
    replaceAll(name, "\\", "/");
    if (fileExists(qxplatform::widen(name))) return true;
    gui.appendConsoleLine("MACRO FILE NOT FOUND OUTSIDE OF LOCALITY");
    return false;
}

// A patch load stopped at its time limit leaves the stage untitled: the part that ran is
// neither the file that was cut nor the patch open before, so no save may replace either.
void untitleAfterCutLoad(QX_GUI& gui) {
    gui.setPatchPath("");
    gui.forgetHeldStage();
    gui.endTakenStage();
    if (gui.macroLoadCut == LoadCut::Cut) {
        gui.appendConsoleLine("THE LOAD WAS CUT SHORT: THE STAGE IS NOW UNTITLED");
        gui.appendConsoleLine("SAVE WILL ASK FOR A FILE NAME, AS FOR A NEW PATCH");
        gui.macroLoadCut = LoadCut::CutAndSaid;
    }
}

// Which file the stage now holds, once a file outside MACROS/ has been run; true when it is
// this one. A template holds the stage but leaves it untitled: a save asks for a new name.
bool settlePatchPath(QX_GUI& gui, const std::string& name, int32_t linesRun, bool isTemplate) {
    if (gui.macroLoadCut != LoadCut::None) {
        untitleAfterCutLoad(gui);
        return false;
    }
    if (linesRun > 0) {
        gui.setPatchPath(isTemplate ? std::string() : name);
        if (isTemplate)
            gui.appendConsoleLine("A SHIPPED PATCH OPENS UNTITLED: SAVE ASKS FOR A NAME");
        return true;
    }
    gui.appendConsoleLine("NO LINE OF THE FILE RAN: IT IS NOT TAKEN AS THE PATCH TO SAVE");
    return false;
}

// The file a load of name reads, in the module's path form.
std::string macroFilePath(const std::string& name, bool local) {
    return local ? modulePath(name) : name;
}

// The name of the file a load of name read, spelled as that file is: SAVE_NOW writes that file
// and no new one of the spelling typed.
std::string nameOfFileRead(const std::string& name, bool local) {
    return spelledAsFound(name, qxplatform::toHostPath(macroFilePath(name, local)));
}

// A file and the files it loads read 8 MB between them, as one file may: memory stays within
// that, and so does the time of a file that loads itself over and over.
TextFileRead readMacroFile(QX_GUI& gui, const std::string& name, bool local) {
    const bool nested = gui.macroLoadDepth > 1;
    const size_t allowed = nested ? gui.macroLoadBytesLeft : kMaxTextFileBytes;
    TextFileRead file =
        readTextFile(macroFilePath(name, local), allowed,
                     nested ? "FILE REFUSED, THE LOADS IN PROGRESS WOULD READ MORE THAN 8 MB : "
                            : "FILE REFUSED, LARGER THAN 8 MB : ");
    for (const std::string& note : file.notes) gui.appendConsoleLine(note);
    if (file.read || file.notes.empty()) gui.macroLoadBytesLeft = allowed - file.text.size();
    return file;
}

// One failed line of the file being loaded, kept for the report when there is room.
void recordFailure(QX_GUI& gui, int32_t lineNumber, const std::string& text) {
    if (gui.failedLineCount >= kMaxFailures) return;
    gui.failedLineNumbers[gui.failedLineCount] = lineNumber;
    gui.failedLines[gui.failedLineCount] = text;
    ++gui.failedLineCount;
}

struct FileLinesRun {
    int32_t linesRun = 0;       // lines that ran and succeeded
    bool queueOverflow = false; // deferred lines were dropped: the queue was full
};

// Runs a file's lines in order. A line with a tab waits in the queue for the timer and does not
// advance the line number; empty lines, comments and lines after STOP_MACRO are skipped.
FileLinesRun runFileLines(QX_GUI& gui, const TextFileRead& file, const std::string& name) {
    FileLinesRun run;
    int32_t lineNumber = 1;
    for (const std::string& line : file.lines()) {
        if (line.find('\t') != std::string::npos) {
            if (gui.queuedLineCount < kMaxQueuedLines)
                gui.queuedLines[gui.queuedLineCount++] = line;
            else
                run.queueOverflow = true;
            continue;
        }
        const int32_t number = lineNumber++;
        if (line.empty() || gui.macroRunning == 0 || isComment(line)) continue;
        if (gui.stopLoadPastItsTime(number, name)) continue;
        if (gui.executeCommandString(gui.withKeptNames(toUpperCopy(line))) == 0)
            ++run.linesRun;
        else
            recordFailure(gui, number, line + " - " + gui.console.lastError);
    }
    return run;
}

// No load drops the lines that an earlier load deferred. Those still waiting run out first, as
// before a save, each as the timer runs it, before the new load begins. A load that one of them
// starts leaves the rest waiting and adds its own after them, unless the patch it replaces must
// be whole first (the backup before it runs them out). A load inside a load adds its lines to
// those of the file that loads it.
void takeOverDeferredLines(QX_GUI& gui) {
    if (gui.queueActive != 0 && gui.queuedLineRunning == 0) {
        // Their failures are the earlier file's, not this load's to report.
        const uint8_t batch = gui.batch;
        const int32_t errors = gui.console.errorCount;
        gui.batch = 0;
        gui.runQueuedLinesNow();
        gui.batch = batch;
        gui.console.errorCount = errors;
    }
    if (gui.queueActive != 0) return;
    gui.queueNext = 0;
    gui.queuedLineCount = 0;
}

} // namespace

bool QX_GUI::loadMacroFile(std::string name, bool inModuleFolder) {
    appendConsoleLine("ATTEMPT TO LOAD MACRO : " + name);
    // BUTTON, TEXT and RECT go to the stage's set again until the file says DRAW_IN_MACRO.
    annotations.annotationInMacro = 0;

    // The window's start-up loads the tutorial directly, outside any load.
    if (macroLoadDepth == 0) takeOverDeferredLines(*this);

    bool local = false;
    if (!locateMacroFile(*this, name, inModuleFolder, local))
        return failWholeFile(*this, "FILE NOT FOUND");

    if (becomesThePatch(name) && name.size() >= sizeof patchPath) {
        appendConsoleLine(std::string(kPathTooLongText) + " : " + name);
        return failWholeFile(*this, "FILE REFUSED");
    }

    setStatusMessage(local ? "OPEN FROM SEM FOLDER" : "OPEN FROM NOT SEM FOLDER");
    const TextFileRead file = readMacroFile(*this, name, local);
    const std::string fileRead = nameOfFileRead(name, local);
    // A refused file (not a regular file, or too large) runs nothing and is not the patch.
    if (!file.read && !file.notes.empty()) return failWholeFile(*this, "FILE REFUSED");
    // A patch replaces the stage: a stage that holds changes no file holds is kept first. A
    // patch that a macro file loads replaces it as well; one inside a patch does not.
    const bool patch = becomesThePatch(name);
    const bool outermostPatch = patch && saveState.patchLoadsRunning == 0;
    if (outermostPatch) keepStageBeforeLoad();

    macroRunning = 1;
    failedLineCount = 0;
    if (patch) ++saveState.patchLoadsRunning;
    const FileLinesRun run = runFileLines(*this, file, name);
    if (patch) --saveState.patchLoadsRunning;
    if (run.queueOverflow) appendConsoleLine("MORE THAN 200 DEFERRED LINES: THE REST ARE DROPPED");

    batch = 0;
    const bool isThePatch =
        patch && settlePatchPath(*this, fileRead, run.linesRun, holdsTemplateMark(file.text));
    if (queuedLineCount > 0 && macroLoadDepth <= 1 && queueActive == 0) {
        appendConsoleLine("NOW WE'RE GONNA RUN A TIMER COMMAND TO SORT-OUT THE REMAINING STRINGS");
        queueActive = 1;
        queueNext = 0;
    }
    if (outermostPatch && isThePatch) {
        // The stage is taken as the executor will leave it after this load.
        commitModelChange();
        noteStageHeldByFile();
        takeLoadedStage();
    }
    return false;
}

// A load runs its lines for so long at most, the loads inside it included: the interface does
// not answer while lines run. Past the limit the remaining lines of every load in progress are
// skipped, as after STOP_MACRO, and the stop is reported as a failed line.
bool QX_GUI::stopLoadPastItsTime(int32_t lineNumber, const std::string& name) {
    const int32_t elapsed = qxplatform::processClock() - macroLoadStartClock;
    if (elapsed < macroLoadTimeLimit) return false;
    macroRunning = 0;
    if (macroLoadCut == LoadCut::None) macroLoadCut = LoadCut::Cut;
    const std::string message = "LOAD STOPPED AFTER " + intToString(macroLoadTimeLimit / 1000) +
                                " SECONDS, THE LINES FROM HERE ON ARE NOT RUN : " + name;
    appendConsoleLine(message);
    console.errorCount += 1;
    recordFailure(*this, lineNumber, message);
    return true;
}

// Runs the deferred lines still waiting, one after another as the timer would, for a save that
// must hold what they set and for a run without a timer. A line that loads a file adds that
// file's lines to the queue; a file that keeps loading itself so ends at a bound.
void QX_GUI::runQueuedLinesNow() {
    if (queueFlushing != 0) return;
    queueFlushing = 1;
    for (int i = 0; i < kMaxQueuedLines * kMaxLoadDepth && queueActive != 0; ++i)
        runNextQueuedLine();
    queueFlushing = 0;
}

void QX_GUI::runNextQueuedLine() {
    if (queueActive == 0) return;
    if (queueNext < 0 || queueNext >= queuedLineCount || queueNext >= kMaxQueuedLines) {
        endQueuedLines();
        return;
    }
    const std::string line = queuedLines[queueNext++];
    const uint8_t running = queuedLineRunning;
    queuedLineRunning = 1;
    if (!isComment(line)) executeCommandString(withKeptNames(line));
    queuedLineRunning = running;
    // A line that loaded another file may have added that file's lines; stop after the last.
    if (queueActive != 0 && queueNext >= queuedLineCount) endQueuedLines();
}

// The last deferred line of a load has run: a patch's stage is now whole, and the queue is
// empty, so the next load's lines start it afresh rather than after lines already run.
void QX_GUI::endQueuedLines() {
    queueActive = 0;
    queueNext = 0;
    queuedLineCount = 0;
    if (macroLoadDepth == 0) {
        tellNamesNotTaken(); // a deferred NAME line may have refused one
        refusedNameStandIns.clear();
    }
    appendConsoleLine(">> END OF EXTENDED PARSING <<");
    if (saveState.heldStageAfterQueue != 0) noteStageHeldByFile();
}

int32_t QX_GUI::runMacroLoad(const std::string& name, bool inModuleFolder, bool byName) {
    if (macroLoadDepth >= kMaxLoadDepth) {
        console.pendingError = "LOADS NESTED MORE THAN 8 DEEP, NOT LOADED : " + name;
        return 1;
    }
    const bool nested = macroLoadDepth > 0;
    // Lines an earlier load left waiting run before this load begins, each as an outermost load
    // of its own when it loads a file: with its own time and size budget.
    if (!nested) {
        takeOverDeferredLines(*this);
        // The earlier load's names are not this file's, unless its deferred lines still run.
        if (queueActive == 0) refusedNameStandIns.clear();
    }
    std::optional<OuterLoadState> outer;
    if (nested) outer.emplace(*this);

    // Each load reports its own errors. Every file places its annotations from the origin,
    // whatever an earlier file left.
    console.errorCount = 0;
    if (byName) {
        for (int32_t b = 0;
             b < annotations.stageAnnotations.buttonCount && b < AnnotationSet::kCapacity; ++b)
            annotations.stageAnnotations.buttons[b].hover = 0;
        annotations.annotationInMacro = 0;
        currentMacroName = name;
    }
    annotations.annotationAnchorX = annotations.annotationAnchorY = 0.0f;
    if (!nested) {
        macroLoadStartClock = qxplatform::processClock();
        macroLoadCut = LoadCut::None;
    }
    batch = 1;
    ++macroLoadDepth;
    loadMacroFile(name, inModuleFolder);
    --macroLoadDepth;
    batch = 0;
    annotations.annotationInMacro = 0;
    annotations.annotationAnchorX = annotations.annotationAnchorY = 0.0f;

    runDeferredLinesBeforeReport();
    reportLoad(*this);
    if (outer) {
        outer->handBack(*this);
    } else {
        // No timer runs (no window): the deferred lines run before anything else happens.
        if (timerStarted == 0) runQueuedLinesNow();
        // Said last, where the person looks once the load has run.
        tellLoadReport();
        if (queueActive == 0) refusedNameStandIns.clear();
        macroLoadCut = LoadCut::None;
        askAutoSaveQuestionAtLoadEnd();
    }
    return 0;
}

int32_t QX_GUI::cmdLoadMacro(CliObject command) {
    // A one-word line carries no name (its string is the "NO STRING" placeholder).
    if (command.mode == -1 || command.string.empty()) {
        console.pendingError = "NO MACRO SPECIFIED";
        return 1;
    }
    return runMacroLoad(command.string, true, true);
}

int32_t QX_GUI::cmdLoadMacroFile(CliObject) {
    const TextFileChoice choice = chooseTextFile(TextFileDialog::Open, *this);
    switch (choice.outcome) {
    case TextFileOutcome::Chosen:
        return runMacroLoad(choice.name, false, false);
    case TextFileOutcome::PathTooLong:
        console.pendingError = kPathTooLongText;
        return 1;
    case TextFileOutcome::NameNotUtf8:
        console.pendingError = "FILE REFUSED, ITS NAME IS NOT UTF-8 TEXT";
        return 1;
    case TextFileOutcome::Cancelled:
        break;
    }
    appendConsoleLine(">> OPEN FILE DIALOG CANCELLED");
    return 1;
}
