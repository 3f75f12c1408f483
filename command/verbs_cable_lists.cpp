// Cable list verbs: change, exclude, remove and list existing cables, each addressed through
// the pair of a named source and a named target.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/qx_gui.h"
#include "command/line_words.h"
#include "command/verb_support.h"
#include "model/checked_number.h"

namespace {

// The last word of a MUTE, SOLO, PHASE or GROUP line is matched against these two lists; a word in
// neither of them makes cmdCableMode toggle the setting.
const WordList& kYesWords = lineWords::kCableYes;
const WordList& kNoWords = lineWords::kCableNo;

// The singular verbs require exactly one source and one target, so a line naming two sources and
// one target is refused even when both cables exist.
bool isExactlyOnePair(const verbs::SourceTargetLists& lists) {
    return lists.sources.size() == 1 && lists.targets.size() == 1;
}

// EXCLUDE sets the level to 0; NOEXCLUDE gives an excluded cable the level 0.5 back.
void excludeCable(CableRecord& cable, bool exclude) {
    // NOEXCLUDE leaves a cable whose level is not 0 as it is: a level of 0.8 stays 0.8, and only a
    // level of exactly 0 becomes 0.5.
    if (exclude)
        cable.level = 0.0f;
    else if (cable.level == 0.0f)
        cable.level = 0.5f;
}

// Any word outside kExcludeNo counts as an exclude.
bool excludeAction(const std::string& word) {
    return !verbs::isOneOf(word, lineWords::kExcludeNo);
}

} // namespace

// The mode is checked before any words are read; every failure sets console.pendingError and
// returns 1, and only a line that reached at least one cable commits and returns 0.
int32_t QX_GUI::cmdCableMode(CliObject command, std::string mode) {
    if (mode != "MUTE" && mode != "SOLO" && mode != "PHASE" && mode != "GROUP" && mode != "LEVEL") {
        console.pendingError = "BAD CABLE MODE SPECIFIED";
        return 1;
    }
    float gain = 1.0f;
    // For LEVEL the last word must be a parameter; it is dropped from the item references and read
    // as a dB number before the gain is derived.
    if (mode == "LEVEL") {
        if (!verbs::checkItemWords(*this, command, verbs::LastWord::Parameter)) return 1;
        verbs::dropLastWordRef(command);
        double db = 0.0;
        if (!verbs::readNumberWord(command.string, db) || std::isnan(db)) {
            console.pendingError = "NO CABLE LEVEL SPECIFIED";
            return 1;
        }
        // A single gain is derived here and written to every cable on the line, so all the
        // addressed cables end up at the same level.
        gain = gainOfReadLevel(heldFloat(db));
        if (!std::isfinite(gain)) {
            console.pendingError = "LEVEL OUT OF RANGE";
            return 1;
        }
    } else {
        // The yes and no lists are joined so that either kind of word is accepted as the optional
        // last word.
        std::vector<const char*> words(kYesWords);
        words.insert(words.end(), kNoWords.begin(), kNoWords.end());
        if (!verbs::checkItemWords(*this, command, verbs::LastWord::Optional, words)) return 1;
        verbs::takeLastWordAsPathSetting(command, words);
    }
    // Worked example: MUTE with no switch word gives -1, so a cable with mute 1 becomes 0 and a
    // cable with mute 0 becomes 1.
    const int32_t value = verbs::isOneOf(command.string, kYesWords)  ? 1
                          : verbs::isOneOf(command.string, kNoWords) ? 0
                                                                     : -1; // -1: toggle
    const verbs::SourceTargetLists lists = verbs::sortSourcesAndTargets(command);
    if (lists.sources.empty() || lists.targets.empty()) {
        console.pendingError = "EITHER NO SOURCES OR NO TARGETS SPECIFIED";
        return 1;
    }
    int32_t impacted = 0;
    for (int32_t s : lists.sources) {
        for (int32_t t : lists.targets) {
            const int32_t c = findCableIndex(s, t);
            // A pair without a cable is skipped silently; only pairs that have a cable count
            // towards impacted.
            if (c == -1) continue;
            ++impacted;
            CableRecord& cable = cables[c];
            if (mode == "MUTE")
                cable.mute = value == -1 ? (cable.mute == 0 ? 1 : 0) : value;
            else if (mode == "SOLO")
                cable.solo = value == -1 ? (cable.solo == 0 ? 1 : 0) : value;
            else if (mode == "PHASE")
                cable.phase = value == -1 ? -cable.phase : value == 1 ? 1.0f : -1.0f;
            else if (mode == "GROUP")
                cable.useGroups = value == -1 ? (cable.useGroups == 0 ? 1 : 0) : value;
            else
                cable.level = gain;
        }
    }
    // The error only means that no pair on the line had a cable; in that case nothing was changed
    // and nothing is committed.
    if (impacted == 0) {
        console.pendingError = "NO CABLES IMPACTED";
        return 1;
    }
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdExcludeCables(CliObject command) {
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::Optional)) return 1;
    const verbs::SourceTargetLists lists = verbs::sortSourcesAndTargets(command);
    if (lists.sources.empty() || lists.targets.empty()) {
        console.pendingError = "MUST SPECIFY BOTH SOURCE AND TARGET NODES TO EXCLUDE CABLES";
        return 1;
    }
    // The exclude or include choice is made once from the last word and then applied to every
    // cable that exists among the pairs.
    const bool exclude = excludeAction(command.string);
    for (int32_t s : lists.sources)
        for (int32_t t : lists.targets) {
            const int32_t c = findCableIndex(s, t);
            if (c != -1) excludeCable(cables[c], exclude);
        }
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdExcludeCable(CliObject command) {
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::Optional)) return 1;
    const verbs::SourceTargetLists lists = verbs::sortSourcesAndTargets(command);
    if (!isExactlyOnePair(lists)) {
        console.pendingError = "MUST SPECIFY EXACTLY ONE CABLE THROUGH SOURCE AND TARGET NAMES";
        return 1;
    }
    // The cable is looked up only after the exactly-one-pair check, so the two error messages tell
    // a malformed line apart from a missing cable.
    const int32_t c = findCableIndex(lists.sources[0], lists.targets[0]);
    if (c == -1) {
        console.pendingError = "CABLE DOES NOT EXIST BETWEEN SPECIFIED NODES";
        return 1;
    }
    excludeCable(cables[c], excludeAction(command.string));
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdRemoveCables(CliObject command) {
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::ItemsOnly)) return 1;
    const verbs::SourceTargetLists lists = verbs::sortSourcesAndTargets(command);
    if (lists.sources.empty() || lists.targets.empty()) {
        console.pendingError = "MUST SPECIFY BOTH SOURCE AND TARGET NODES TO REMOVE CABLES FROM";
        return 1;
    }
    // Each pair is looked up again just before its removal, so every lookup sees the table as the
    // earlier removals left it; no error is raised when none of the pairs had a cable.
    for (int32_t s : lists.sources)
        for (int32_t t : lists.targets) removeCable(findCableIndex(s, t));
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdRemoveCable(CliObject command) {
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::ItemsOnly)) return 1;
    const verbs::SourceTargetLists lists = verbs::sortSourcesAndTargets(command);
    if (!isExactlyOnePair(lists)) {
        console.pendingError = "MUST SPECIFY EXACTLY ONE CABLE THROUGH SOURCE AND TARGET NAMES";
        return 1;
    }
    const int32_t c = findCableIndex(lists.sources[0], lists.targets[0]);
    if (c == -1) {
        console.pendingError = "CABLE DOES NOT EXIST BETWEEN SPECIFIED NODES";
        return 1;
    }
    removeCable(c);
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdListCables(CliObject) {
    appendConsoleLine("CABLES :");
    // The loop never reads past kMaxCables, even when cableCount is larger, and any cable whose
    // source or target index lies outside its table is left out of the listing.
    for (int32_t c = 0; c < std::min(cableCount, kMaxCables); ++c) {
        const CableRecord& cable = cables[c];
        if (cable.source < 0 || cable.source >= kMaxSources || cable.target < 0 ||
            cable.target >= kMaxTargets)
            continue;
        char level[48];
        // The stored linear gain is turned into dB for display and printed with two decimals.
        std::snprintf(level, sizeof level, "%.2fdB", static_cast<double>(gainToDb(cable.level)));
        appendConsoleLine("   FROM " + sources[cable.source].name + " TO " +
                          targets[cable.target].name + " AT " + level);
    }
    return 0;
}
