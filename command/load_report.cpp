// What a load that a person started in the window did not take, shown where the person looks:
// a load whose lines failed or that kept names says how many on the status line and opens the
// CLI panel on its report, as SHOW_PANEL CLI does, without the banner that would clear it.
#include <algorithm>

#include "app/bounded_text_file.h"
#include "app/qx_gui.h"
#include "panels/frame/panel_ids.h"
#include "qxplatform/runtime.h"

namespace {

std::string counted(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "2 ERRORS, 3 NAMES NOT TAKEN : THE CLI PANEL LISTS THEM", or one of its two parts.
std::string reportSummary(size_t errors, size_t names) {
    std::string text;
    if (errors > 0) text = counted(errors, "ERROR", "ERRORS") + (names > 0 ? ", " : " IN THE LOAD");
    if (names > 0) text += counted(names, "NAME NOT TAKEN", "NAMES NOT TAKEN");
    return text + " : THE CLI PANEL LISTS " + (errors + names == 1 ? "IT" : "THEM");
}

// What the status line showed since the load in progress began (the backup of the stage it
// replaced), or "".
std::string shownSinceLoadBegan(const QX_GUI& gui) {
    const ConsoleRing& console = gui.console;
    const int32_t shownAt = console.shownStatusUntil - ConsoleRing::kShownStatusMs;
    return shownAt >= gui.macroLoadStartClock ? console.shownStatus : std::string();
}

} // namespace

// The outermost load of a line run for the window's keys or mouse; not one that a deferred line
// of an earlier load started.
bool QX_GUI::loadStartedByPerson() const {
    return interaction.personInput != 0 && macroLoadDepth == 0 && queuedLineRunning == 0;
}

// Such a load runs the lines it deferred before its report, as a save does: the report is
// then the newest on the console, and no deferred line's echo pushes it out of the ring that
// the panel shows. A load one of them starts is one inside this load and hands its failures
// back; the failures of the deferred lines are said as they run, not counted in the report.
void QX_GUI::runDeferredLinesBeforeReport() {
    if (queueActive == 0 || !loadStartedByPerson()) return;
    if (console.errorCount <= 0 && refusedNameStandIns.allTold()) return;
    const int32_t errors = console.errorCount;
    // A file a deferred line loads reads within its own time and size, as under the timer.
    const int32_t startClock = macroLoadStartClock;
    const LoadCut cut = macroLoadCut;
    const size_t bytesLeft = macroLoadBytesLeft;
    macroLoadStartClock = qxplatform::processClock();
    macroLoadCut = LoadCut::None;
    macroLoadBytesLeft = kMaxTextFileBytes;
    ++macroLoadDepth;
    runQueuedLinesNow();
    --macroLoadDepth;
    macroLoadStartClock = startClock;
    macroLoadCut = cut;
    macroLoadBytesLeft = bytesLeft;
    console.errorCount = errors;
}

void QX_GUI::tellLoadReport() {
    const std::string shownEarlier = shownSinceLoadBegan(*this);
    const size_t names = tellNamesNotTaken();
    const size_t errors = static_cast<size_t>(std::max(console.errorCount, 0));
    if (!loadStartedByPerson() || errors + names == 0) return;
    // The panel is no change of the stage the file holds: the next load keeps no backup for it.
    if (panelFrame.panels[kPanelCli].shown == 0)
        keepStageHeldAcross([this] { executeCommandString("SHOW_PANEL CLI"); });
    else
        bringPanelToFront(kPanelCli);
    // A single name is told whole, as any load tells it. What the load showed before stays
    // beside the report: the console lines that said it may have left the ring.
    std::string text = errors > 0 || names > 1 ? reportSummary(errors, names) : console.shownStatus;
    if (!shownEarlier.empty()) text += " - " + shownEarlier;
    showStatusMessage(text);
}
