// The side-chain verb SIDECHAIN and the feedback verbs, which edit the feedback mixes: mix s
// holds the targets fed back into source s, its pins are target indices and its routed flags
// are indexed by target.
#include <algorithm>
#include <vector>

#include "app/qx_gui.h"
#include "command/line_words.h"
#include "command/verb_support.h"
#include "model/level_arithmetic.h"

namespace {

// This is a plain substring test, so a word also matches inside a longer word.
bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// The addressed sources and targets, each in the order named, at most 64 of each.
struct SortedItems {
    // Indices lie in 0 to kChannels-1, and duplicates are kept.
    std::vector<int32_t> sources;
    std::vector<int32_t> targets;
};

SortedItems sortItems(const ItemSnapshotList& items) {
    SortedItems sorted;
    for (const ItemSnapshot& item : items) {
        // Out-of-range indices are dropped before the kind is looked at, and items of other kinds
        // are ignored.
        if (item.index < 0 || item.index >= QX_GUI::kChannels) continue;
        if (item.type == kKindSource && sorted.sources.size() < 64)
            sorted.sources.push_back(item.index);
        if (item.type == kKindTarget && sorted.targets.size() < 64)
            sorted.targets.push_back(item.index);
    }
    return sorted;
}

} // namespace

int32_t QX_GUI::cmdSidechain(CliObject command) {
    const ItemSnapshotList items = gatherItemRecords(command);
    const std::string& words = command.arguments;
    bool selfMode = false;
    // Any self word found anywhere in the arguments turns on self mode.
    for (const char* word : lineWords::kSideChainSelf) selfMode = selfMode || contains(words, word);
    int32_t location = -1; // the index of the last place found
    // When several place words appear, the one latest in kSideChainPlaces wins, not the one latest
    // in the text.
    for (size_t i = 0; i < lineWords::kSideChainPlaces.size(); ++i)
        if (contains(words, lineWords::kSideChainPlaces[i])) location = static_cast<int32_t>(i);
    // This maps a kind and an index to the input or output dynamics record. Any other kind, or an
    // out-of-range index, gives null and the item is skipped.
    auto record = [this](int32_t kind, int32_t index) -> DynamicsRecord* {
        if (index < 0 || index >= kChannels) return nullptr;
        if (kind == kKindSource) return &inputDynamics[index];
        if (kind == kKindTarget) return &outputDynamics[index];
        return nullptr;
    };

    if (selfMode) {
        for (const ItemSnapshot& item : items) {
            DynamicsRecord* r = record(item.type, item.index);
            if (r == nullptr) continue;
            // In self mode each item is keyed on its own channel and kind.
            r->channelIndex = item.index;
            r->direction = item.type;
            // With no place word, the stored place is kept and is still subject to the rule below.
            if (location >= 0 && location != 3) r->sideChainLocation = location;
            // A chain keyed on itself is never taken after its own dynamics.
            if (r->sideChainLocation == 3) r->sideChainLocation = 2;
        }
        raiseSendFlag(kSendInputDynamics);
        raiseSendFlag(kSendOutputDynamics);
        return 0;
    }

    // Outside self mode the first item is the key, and at least one more item must follow it.
    if (items.count() < 2) {
        console.pendingError = "NOT ENOUGH NODES SPECIFIED";
        return 1;
    }
    const ItemSnapshot& key = items[0];
    int32_t changed = 0;
    // A key of any other kind changes nothing and ends in the error below.
    if (key.type == 1 || key.type == 2) {
        for (int32_t i = 1; i < items.count(); ++i) {
            const ItemSnapshot& member = items[i];
            DynamicsRecord* r = record(member.type, member.index);
            if (r == nullptr) continue;
            // A target keyed on a target, or any item keyed on a source; POST_DYNAMICS only
            // for a target keyed on a source.
            if (key.type == 2 && member.type != 2) continue;
            r->channelIndex = key.index;
            r->direction = key.type;
            const bool postDynamicsAllowed = key.type == 1 && member.type == 2;
            // For example, a source key with a target member and place 3 stores 3. A source key
            // with a source member and place 3 keeps the member's previous place.
            if (location >= 0 && (location != 3 || postDynamicsAllowed))
                r->sideChainLocation = location;
            ++changed;
        }
    }
    if (changed == 0) {
        console.pendingError = "NO COMPATIBLE NODES SEPCIFIED FOR THIS SIDECHAIN TYPE";
        return 1;
    }
    raiseSendFlag(kSendInputDynamics);
    raiseSendFlag(kSendOutputDynamics);
    return 0;
}

// This returns the pin slot holding target in source's mix. It gives -1 if an index is out of
// range, the target's routed flag is clear, or none of the first 64 pins names it. Because the
// routed flag is checked first, a pin whose flag was cleared is not found even before compaction.
int32_t QX_GUI::feedbackIndexOf(int32_t source, int32_t target) {
    if (source < 0 || source >= kChannels || target < 0 || target >= kChannels) return -1;
    const MixRecord& mix = feedbackMixes[source];
    if (mix.routed[target] == 0) return -1;
    // The pin count is held to 64, and a negative count gives no loop.
    const int32_t count = mix.pinCount < 64 ? mix.pinCount : 64;
    for (int32_t j = 0; j < count; ++j)
        if (mix.pinNumbers[j] == target) return j;
    return -1;
}

// The mix is rebuilt keeping, in order, only the pins whose target is still routed. For example,
// pins [4,7,9] with routed[7] cleared become [4,9], with gains, phases and mutes moved along.
void QX_GUI::compactFeedbackMix(int32_t source) {
    if (source < 0 || source >= kChannels) return;
    const MixRecord old = feedbackMixes[source];
    MixRecord fresh;
    // Only inUse, index and masterLevel carry over. Every other field comes from a freshly
    // constructed MixRecord.
    fresh.inUse = old.inUse;
    fresh.index = old.index;
    fresh.masterLevel = old.masterLevel;
    int32_t k = 0;
    const int32_t count = old.pinCount < 64 ? old.pinCount : 64;
    for (int32_t j = 0; j < count; ++j) {
        const int32_t t = old.pinNumbers[j];
        if (t < 0 || t >= kChannels || old.routed[t] != 1) continue; // foreign pins are dropped
        fresh.pinNumbers[k] = t;
        fresh.gains[k] = old.gains[j];
        fresh.phases[k] = old.phases[j];
        fresh.mutes[k] = old.mutes[j];
        fresh.routed[t] = 1;
        ++k;
    }
    fresh.pinCount = k;
    feedbackMixes[source] = fresh;
}

int32_t QX_GUI::cmdFeedback(CliObject command) {
    verbs::takeLastWordAsPathSetting(command, {}); // the gain, as a saved line writes it
    const ItemSnapshotList items = gatherItemRecords(command);
    if (items.count() < 2) {
        console.pendingError = "TOO FEW OBJECTS SPECIFIED";
        return 1;
    }
    // A negative last number is a level in dB; a positive one a linear gain, as a saved patch
    // writes it; no number (or 0) gives the default 0.5.
    float gain = 0.5f;
    // For example, a last number of -6 gives dbToGain(-6), and 2 gives min(2, kMaxFeedbackGain).
    if (command.value < 0.0f) gain = dbToGain(command.value);
    if (command.value > 0.0f) gain = std::min(command.value, kMaxFeedbackGain);
    const SortedItems sorted = sortItems(items);
    if (sorted.sources.empty()) {
        console.pendingError = "NO SOURCE NODE TO FEEDBACK TO SPECIFIED";
        return 1;
    }
    if (sorted.targets.empty()) {
        console.pendingError = "NO TARGET NODE TO FEEDBACK FROM SPECIFIED";
        return 1;
    }
    // Every source gets a pin for every target, appended even when that target already has one.
    // FEEDBACK twice on one pair gives two pins, and feedbackIndexOf finds only the first.
    for (int32_t s : sorted.sources) {
        MixRecord& mix = feedbackMixes[s];
        for (int32_t t : sorted.targets) {
            // A negative count is treated as an empty mix.
            if (mix.pinCount < 0) mix.pinCount = 0;
            if (mix.pinCount >= 64) break; // a full mix takes no further path
            const int32_t slot = mix.pinCount;
            mix.pinNumbers[slot] = t;
            mix.gains[slot] = gain;
            mix.phases[slot] = 1.0f;
            mix.mutes[slot] = 0;
            mix.inUse = 0;
            mix.routed[t] = 1;
            mix.pinCount = slot + 1;
        }
    }
    raiseSendFlag(kSendFeedbackMixes);
    // The pending cable ends are cleared after the paths are added.
    pendingCableSource = -1;
    pendingCableTarget = -1;
    return 0;
}

namespace {

// The frame of the feedback verbs that edit one path: both kinds must be addressed.
bool sortBothKinds(QX_GUI& gui, const ItemSnapshotList& items, SortedItems& sorted) {
    // On failure the error is left in console.pendingError, and the caller returns 1.
    sorted = sortItems(items);
    if (sorted.sources.empty()) {
        gui.console.pendingError = "BAD ASSIGNMENT - SOURCES NOT SPECIFIED";
        return false;
    }
    if (sorted.targets.empty()) {
        gui.console.pendingError = "BAD ASSIGNMENT - TARGETS NOT SPECIFIED";
        return false;
    }
    return true;
}

// change runs once for each source-target pair that has a routed pin. Pairs with no path are
// skipped without an error.
template <typename Change> void forEachPath(QX_GUI& gui, const SortedItems& sorted, Change change) {
    for (int32_t s : sorted.sources)
        for (int32_t t : sorted.targets) {
            const int32_t j = gui.feedbackIndexOf(s, t);
            if (j >= 0) change(gui.feedbackMixes[s], j);
        }
}

} // namespace

int32_t QX_GUI::cmdToggleFeedbackPhase(CliObject command) {
    WordList words(lineWords::kPhaseForwards);
    words.insert(words.end(), lineWords::kPhaseReverse.begin(), lineWords::kPhaseReverse.end());
    verbs::takeLastWordAsPathSetting(command, words);
    SortedItems sorted;
    if (!sortBothKinds(*this, gatherItemRecords(command), sorted)) return 1;
    const std::string& word = command.string;
    // A value of 0 means flip. A forwards word sets 1 and a reverse word sets -1; otherwise the
    // current phase is negated, so -1 becomes 1.
    float set = 0.0f;
    if (verbs::isOneOf(word, lineWords::kPhaseForwards)) set = 1.0f;
    if (verbs::isOneOf(word, lineWords::kPhaseReverse)) set = -1.0f;
    forEachPath(*this, sorted, [set](MixRecord& mix, int32_t j) {
        mix.phases[j] = set != 0.0f ? set : -mix.phases[j];
    });
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdToggleFeedbackMute(CliObject command) {
    WordList words(lineWords::kMuteOn);
    words.insert(words.end(), lineWords::kMuteOff.begin(), lineWords::kMuteOff.end());
    verbs::takeLastWordAsPathSetting(command, words);
    SortedItems sorted;
    if (!sortBothKinds(*this, gatherItemRecords(command), sorted)) return 1;
    const std::string& word = command.string;
    // A value of -1 means toggle. An on word sets 1 and an off word sets 0; otherwise 0 becomes 1
    // and any non-zero value becomes 0.
    int32_t set = -1;
    if (verbs::isOneOf(word, lineWords::kMuteOn)) set = 1;
    if (verbs::isOneOf(word, lineWords::kMuteOff)) set = 0;
    forEachPath(*this, sorted, [set](MixRecord& mix, int32_t j) {
        mix.mutes[j] = static_cast<uint8_t>(set >= 0 ? set : (mix.mutes[j] == 0 ? 1 : 0));
    });
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdFeedbackLevel(CliObject command) {
    SortedItems sorted;
    if (!sortBothKinds(*this, gatherItemRecords(command), sorted)) return 1;
    if (command.string.empty()) {
        console.pendingError = "NO LEVEL PARAMETER PROVIDED";
        return 1;
    }
    float gain = dbToGain(command.value);
    // A non-finite result is refused before any path is changed.
    if (!std::isfinite(gain)) {
        console.pendingError = "FEEDBACK LEVEL OUT OF RANGE";
        return 1;
    }
    // Held to what FEEDBACK, and so a saved patch, can give back.
    gain = std::min(gain, kMaxFeedbackGain);
    forEachPath(*this, sorted, [gain](MixRecord& mix, int32_t j) { mix.gains[j] = gain; });
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdRemoveFeedback(CliObject command) {
    SortedItems sorted;
    if (!sortBothKinds(*this, gatherItemRecords(command), sorted)) return 1;
    // The flags of all named targets are cleared first. Then the mix is compacted once per source,
    // which drops their pins.
    for (int32_t s : sorted.sources) {
        for (int32_t t : sorted.targets) feedbackMixes[s].routed[t] = 0;
        compactFeedbackMix(s);
    }
    commitModelChange();
    return 0;
}

int32_t QX_GUI::cmdNoFeedback(CliObject command) {
    const ItemSnapshotList items = gatherItemRecords(command);
    if (items.count() == 0) {
        console.pendingError = "NO NODE SPECIFIED";
        return 1;
    }
    // Only the first item must be a source, and later items of other kinds are skipped.
    if (items[0].type != 1) {
        console.pendingError = "NODE NOT A SOURCE";
        return 1;
    }
    for (const ItemSnapshot& item : items) {
        if (item.type != kKindSource || item.index < 0 || item.index >= kChannels) continue;
        MixRecord& mix = feedbackMixes[item.index];
        // Routed flags are cleared only up to targetCount and at most 64. With pinCount at 0,
        // feedbackIndexOf finds none of the old pins.
        for (int32_t t = 0; t < targetCount && t < 64; ++t) mix.routed[t] = 0;
        mix.pinCount = 0;
    }
    appendConsoleLine("NO FEEDBACK ?");
    commitModelChange();
    return 0;
}
