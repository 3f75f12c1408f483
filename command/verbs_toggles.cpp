// Toggle and clean-up verbs: flip one switch of the named items (or set it by a last word),
// flip visibility inside the marquee, and reset or tidy every name.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/qx_gui.h"
#include "command/line_words.h"
#include "command/verb_support.h"

namespace {

// Runs the hooks and raises the commit's send flags, unless a macro file is loading.
void commitToggle(QX_GUI& gui) {
    // Every toggle verb in this file ends here, after its changes are written to the model, so the
    // hooks and send flags see the finished state.
    gui.commitModelChange();
}

// TOGGLE_MUTE and TOGGLE_SOLO: the last word sets, clears or (any other word) flips.
int32_t toggleSwitch(QX_GUI& gui, const CliObject& command, int32_t ItemSnapshot::*field,
                     const std::vector<const char*>& onWords,
                     const std::vector<const char*>& offWords) {
    // The on and off words are merged only so that the check accepts either kind as the optional
    // last word; the loop below still tells them apart.
    std::vector<const char*> words(onWords);
    words.insert(words.end(), offWords.begin(), offWords.end());
    // A failed check returns 1 before any snapshot is gathered, so nothing changes.
    if (!verbs::checkItemWords(gui, command, verbs::LastWord::Optional, words)) return 1;
    ItemSnapshotList list = gui.gatherItemRecords(command);
    for (ItemSnapshot& item : list) {
        // The last word is the same for every item, so the first two branches set all items alike;
        // with no matching word each item flips on its own, so a muted item and an unmuted one
        // swap states.
        if (verbs::isOneOf(command.string, onWords))
            item.*field = 1;
        else if (verbs::isOneOf(command.string, offWords))
            item.*field = 0;
        else
            item.*field = item.*field == 0 ? 1 : 0;
    }
    // The edited snapshots only reach the model here; commitToggle must come after this so it sees
    // the new values.
    gui.scatterItemRecords(list);
    commitToggle(gui);
    return 0;
}

// An index outside the source table is ignored. The source's own flag is always set, but the copy
// in each target's sourceShown is kept only for indices below kMembershipSlots, and only live
// targets (capped at kMaxTargets) are touched.
void setSourceShown(QX_GUI& gui, int32_t s, uint8_t shown) {
    if (s < 0 || s >= QX_GUI::kMaxSources) return;
    gui.sources[s].shown = shown;
    if (s >= kMembershipSlots) return;
    for (int32_t t = 0; t < std::min(gui.targetCount, QX_GUI::kMaxTargets); ++t)
        gui.targets[t].sourceShown[s] = shown;
}

// Inside the marquee with its edges outside, on the whole-number position.
bool strictlyInMarquee(const QX_GUI& gui, float x, float y) {
    // Both coordinates are truncated toward zero before the strict comparisons, so the edges count
    // as outside: with marqueeRect[0] at 10, an x of 10.7 truncates to 10, is not greater than 10,
    // and stays out.
    const float ix = std::trunc(x);
    const float iy = std::trunc(y);
    return static_cast<float>(gui.marqueeRect[0]) < ix &&
           ix < static_cast<float>(gui.marqueeRect[2]) &&
           static_cast<float>(gui.marqueeRect[1]) < iy &&
           iy < static_cast<float>(gui.marqueeRect[3]);
}

// The 16-byte buffer takes one letter and any int32 value; ('S', 1) gives "S1".
std::string numberedName(char letter, int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%i", letter, number);
    return text;
}

} // namespace

// The member pointer lets one routine serve mute and solo; only the field and the word lists
// differ.
int32_t QX_GUI::cmdToggleMute(CliObject command) {
    return toggleSwitch(*this, command, &ItemSnapshot::mute, lineWords::kMuteOn,
                        lineWords::kMuteOff);
}

// Same routine as mute, aimed at the solo field with the solo words.
int32_t QX_GUI::cmdToggleSolo(CliObject command) {
    return toggleSwitch(*this, command, &ItemSnapshot::solo, lineWords::kSoloOn,
                        lineWords::kSoloOff);
}

int32_t QX_GUI::cmdTogglePhase(CliObject command) {
    // The forwards and reverse words are merged only for the optional-last-word check, as in
    // toggleSwitch.
    WordList words(lineWords::kPhaseForwards);
    words.insert(words.end(), lineWords::kPhaseReverse.begin(), lineWords::kPhaseReverse.end());
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::Optional, words)) return 1;
    const bool forwards = verbs::isOneOf(command.string, lineWords::kPhaseForwards);
    const bool reverse = verbs::isOneOf(command.string, lineWords::kPhaseReverse);
    ItemSnapshotList list = gatherItemRecords(command);
    // A forwards word sets 1, a reverse word sets -1, and otherwise the sign is flipped, so a
    // phase of 0.5 becomes -0.5; forwards is tested first.
    for (ItemSnapshot& item : list) item.phase = forwards ? 1.0f : reverse ? -1.0f : -item.phase;
    scatterItemRecords(list);
    commitToggle(*this);
    return 0;
}

int32_t QX_GUI::cmdToggleHide(CliObject command) {
    // ItemsOnly means the line may carry item names but no extra last word.
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::ItemsOnly)) return 1;
    ItemSnapshotList list = gatherItemRecords(command);
    for (ItemSnapshot& item : list) {
        // A group's new state is pushed to each of its member sources, so members follow the group
        // instead of flipping on their own.
        if (item.type == kKindSource) {
            // The snapshot still holds the state before the flip.
            setSourceShown(*this, item.index, item.shown == 1 ? 0 : 1);
        } else if (item.type == kKindGroup) {
            GroupRecord& group = groups[item.index];
            const uint8_t shown = item.shown == 0 ? 1 : 0;
            group.shown = shown;
            for (int32_t m = 0; m < group.memberCount; ++m)
                setSourceShown(*this, group.memberList[m], shown);
        }
        // Targets are flipped only in the snapshot; the scatter below writes them into the model.
        if (item.type == kKindSource || item.type == kKindTarget || item.type == kKindGroup)
            item.shown = item.shown == 0 ? 1 : 0;
    }
    // The scatter would write back the shown flags of sources as they were gathered; a source
    // that a group in the same line showed or hid takes the group's word, so re-read them.
    for (ItemSnapshot& item : list)
        if (item.type == kKindSource) item.shown = sources[item.index].shown;
    scatterItemRecords(list);
    commitToggle(*this);
    return 0;
}

// Only items whose position lies strictly inside the marquee are flipped, each on its own, and a
// kind whose stage lock is set is skipped whole; no item words are read.
int32_t QX_GUI::cmdToggleHideAll(CliObject) {
    if (stageView.sourcesLocked == 0)
        for (int32_t s = 0; s < std::min(sourceCount, kMaxSources); ++s)
            if (strictlyInMarquee(*this, sources[s].x, sources[s].y))
                sources[s].shown = sources[s].shown == 0 ? 1 : 0;
    if (stageView.targetsLocked == 0)
        for (int32_t t = 0; t < std::min(targetCount, kMaxTargets); ++t)
            if (strictlyInMarquee(*this, targets[t].x, targets[t].y))
                targets[t].visible = targets[t].visible == 0 ? 1 : 0;
    if (stageView.groupsLocked == 0)
        for (int32_t g = 0; g < std::min(groupCount, kMaxGroups); ++g)
            if (strictlyInMarquee(*this, groups[g].x, groups[g].y))
                groups[g].shown = groups[g].shown == 0 ? 1 : 0;
    commitToggle(*this);
    return 0;
}

// The change goes straight into the target table from command.refs, without snapshots; refs of
// other kinds are ignored, and a target listed twice in refs is flipped twice and ends as it was.
int32_t QX_GUI::cmdToggleUseGlobal(CliObject command) {
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::ItemsOnly)) return 1;
    for (const ItemRef& ref : command.refs)
        if (ref.type == kKindTarget)
            targets[ref.index].useGlobalRadius = targets[ref.index].useGlobalRadius == 0 ? 1 : 0;
    commitToggle(*this);
    return 0;
}

// Only group snapshots are changed; other kinds are gathered and written back as they were.
int32_t QX_GUI::cmdToggleMovement(CliObject command) {
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::ItemsOnly)) return 1;
    ItemSnapshotList list = gatherItemRecords(command);
    for (ItemSnapshot& item : list)
        if (item.type == kKindGroup) item.movementOn = item.movementOn == 0 ? 1 : 0;
    scatterItemRecords(list);
    commitToggle(*this);
    return 0;
}

// Same pattern as movement: only groups have their rotation switch flipped.
int32_t QX_GUI::cmdToggleRotation(CliObject command) {
    if (!verbs::checkItemWords(*this, command, verbs::LastWord::ItemsOnly)) return 1;
    ItemSnapshotList list = gatherItemRecords(command);
    for (ItemSnapshot& item : list)
        if (item.type == kKindGroup) item.rotationOn = item.rotationOn == 0 ? 1 : 0;
    scatterItemRecords(list);
    commitToggle(*this);
    return 0;
}

int32_t QX_GUI::cmdResetAllNames(CliObject) {
    // Names are 1-based and every slot is renamed, including slots past the live counts; index 0
    // becomes "S1".
    for (int32_t i = 0; i < kMaxLiveItems; ++i) sources[i].name = numberedName('S', i + 1);
    for (int32_t i = 0; i < kMaxLiveItems; ++i) targets[i].name = numberedName('T', i + 1);
    // The group loop is fixed at 16 slots, while rooms run to kMaxRoomCount.
    for (int32_t i = 0; i < 16; ++i) groups[i].name = numberedName('G', i + 1);
    for (int32_t i = 0; i < kMaxRoomCount; ++i) rooms[i].name = numberedName('R', i + 1);
    // Every item is named by its handle again: no name the file gave before reaches it.
    if (runningFileLine()) refusedNameStandIns.retire();
    return 0;
}

int32_t QX_GUI::cmdCleanup(CliObject) {
    // The whole job is delegated to replaceNameSeparators; the verb always returns 0.
    replaceNameSeparators();
    return 0;
}
