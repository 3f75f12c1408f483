#include "command/refused_name_stand_ins.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "app/text_services.h"
#include "command/line_words.h"
#include "command/verb_support.h"
#include "model/item_kinds.h"

namespace {

bool isGap(char c) {
    return c == ' ' || c == '\t';
}

// Where the words of a line stand, what lies between them (blanks, tabs) left as it is.
struct WordPlace {
    size_t at;
    size_t size;
};

std::vector<WordPlace> wordPlaces(const std::string& line) {
    std::vector<WordPlace> places;
    for (size_t i = 0; i < line.size();) {
        while (i < line.size() && isGap(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !isGap(line[i])) ++i;
        if (i > start) places.push_back({start, i - start});
    }
    return places;
}

bool isKeyForm(const std::string& upper) {
    for (const char* key : namedKeyWords())
        if (upper.compare(0, std::strlen(key), key) == 0) return true;
    return false;
}

// A line is read for items in the verb and the 256 words after it, as many as the executor takes
// items from: a line longer than any a file holds costs no more to read.
constexpr size_t kMostWordsRead = 257;
// Every word of the line that names an item, read past words that name none (a stored
// selection's stale name).
constexpr size_t kEveryItem = static_cast<size_t>(-1);
// The words after the verb up to the first that names no item, where the verb's own begin.
constexpr size_t kLeadingItems = kMostWordsRead;

// The verbs whose lines name items, and where. A refused name stands for an item only among a
// line's item words: never in another verb's line (AUTO_SAVE ON, SET_MASTER -INF, LOAD_MACRO of a
// file, a TEXT), never after the items (a FEEDBACK line's level), never in a last word that is
// the verb's parameter (a LEVEL). A refused name that is itself a word of the lines (ON, GATE,
// -INF) stands only where a saved line names items: it is the verb's own word anywhere else. A
// SIDECHAIN line names its key then its items, or its items then INTERNAL or RESET for
// themselves, which so stay the line's own. A mixer line reads only items of the mixer's kind,
// as its saved line names one; a room verb reads each word as the name pass does, of any kind,
// and takes it only when it names a room.
struct ItemNamingVerb {
    const char* verb;
    size_t items;           // how many item words the verb reads before its own words
    size_t savedItems;      // how many its saved line names; 0: no saved line holds the verb
    bool lastIsOwn = false; // the line's last word is the verb's parameter, never an item
    const WordList* ownWordsAfterFirst = nullptr; // line words that stay the line's own after
                                                  // its first item
    bool exactNames = false; // the verb finds items by their names as held, case and all
    int32_t kind = 0;        // the one kind of item the verb reads (a mixer's), or 0 for any
    // The verb takes the first item the name pass finds, of any kind, and reads the word
    // otherwise when that is not of its kind (a room verb, a room number).
    bool firstOfAnyKind = false;
    const WordList& (*itemsEndAt)() = nullptr; // words that end the items after the first
    bool lastNumberIsOwn = false;              // a last word that is a number is the verb's level
};

// A line of sources and targets, every one of them read, then the path's switch or level: a
// number there after a source and a target is the level, never an item.
constexpr ItemNamingVerb pathLine(const char* verb, size_t savedItems) {
    ItemNamingVerb row{verb, kEveryItem, savedItems};
    row.lastNumberIsOwn = true;
    return row;
}

// A room verb: the first item the name pass finds is the room, or the word is its number.
constexpr ItemNamingVerb roomLine(const char* verb) {
    ItemNamingVerb row{verb, kEveryItem, 0};
    row.kind = kKindRoom;
    row.firstOfAnyKind = true;
    return row;
}

const WordList& mixerSubVerbs() {
    static const WordList words = mixerSubVerbWords();
    return words;
}

// A mixer line: the items of the mixer's kind before its sub-verb, which ends them.
constexpr ItemNamingVerb mixerLine(const char* verb, int32_t kind) {
    ItemNamingVerb row{verb, kLeadingItems, 1};
    row.kind = kind;
    row.itemsEndAt = mixerSubVerbs;
    return row;
}

constexpr ItemNamingVerb kSavedLineVerbs[] = {
    {"POS", kLeadingItems, 1},
    {"LEVEL", kLeadingItems, 1, true},
    {"RGB", kLeadingItems, 1},
    {"SOLO", kLeadingItems, 1},
    {"MUTE", kLeadingItems, 1},
    {"PHASE", kLeadingItems, 1, true},
    {"GLOBALZ", kLeadingItems, 1, true},
    {"SET_ZERO", kLeadingItems, 1, true},
    {"HIDE", kLeadingItems, 1},
    {"SET_SIZE", kLeadingItems, 1, true},
    {"VIRTUALISE", kLeadingItems, 1, true},
    {"SET_ROTATION", kLeadingItems, 1},
    {"SET_MOVEMENT", kLeadingItems, 1},
    mixerLine("INPUT_MIXER", kKindSource),
    mixerLine("OUTPUT_MIXER", kKindTarget),
    {"DELAY", kEveryItem, 1},
    {"FILTER", kEveryItem, 1},
    {"DYNAMICS", kEveryItem, 1},
    {"TOUCH", kLeadingItems, 1},
    {"CABLE", kLeadingItems, 2},
    // A saved path line names a source and a target.
    pathLine("TOGGLE_CABLE_MUTE", 2),
    pathLine("TOGGLE_CABLE_SOLO", 2),
    pathLine("TOGGLE_CABLE_PHASE", 2),
    pathLine("TOGGLE_CABLE_USE_GROUP", 2),
    pathLine("FEEDBACK", 2),
    pathLine("TOGGLE_FEEDBACK_MUTE", 2),
    pathLine("TOGGLE_FEEDBACK_PHASE", 2),
    {"SIDECHAIN", kEveryItem, 2, false, &lineWords::kSideChainSelf},
    {"GROUPIFY", kEveryItem, kEveryItem},
    {"SEL", kEveryItem, kEveryItem},
    {"SLICE_M", kEveryItem, kEveryItem, false, nullptr, true},
    {"NAME", kEveryItem, kEveryItem, true},
};

// Verbs no saved line holds, as a file written by hand may.
constexpr ItemNamingVerb kOtherVerbs[] = {
    {"UNMUTE", kEveryItem, 0},
    {"UNSOLO", kEveryItem, 0},
    {"TRIM", kEveryItem, 0, true},
    {"SET_MASTER", kEveryItem, 0, true},
    {"TRIM_MASTER", kEveryItem, 0, true},
    {"USE_GLOBAL", kEveryItem, 0, true},
    {"PRESET_COLOUR", kEveryItem, 0, true},
    {"COLOUR", kEveryItem, 0},
    {"SPECTRUM", kEveryItem, 0},
    {"RESET", kEveryItem, 0},
    {"UNHIDE", kEveryItem, 0},
    {"TOGGLE_MUTE", kEveryItem, 0},
    {"TOGGLE_SOLO", kEveryItem, 0},
    {"TOGGLE_PHASE", kEveryItem, 0},
    {"TOGGLE_HIDE", kEveryItem, 0},
    {"TOGGLE_ROTATION", kEveryItem, 0},
    {"TOGGLE_MOVEMENT", kEveryItem, 0},
    {"TOGGLE_USE_GLOBAL", kEveryItem, 0},
    {"UNGROUPIFY", kEveryItem, 0},
    {"TOGGLE_GROUPIFY", kEveryItem, 0},
    {"UNGROUP", kEveryItem, 0},
    {"MOVE", kEveryItem, 0},
    {"SWAP_POS", kEveryItem, 0},
    {"TRANSPORT", kEveryItem, 0},
    {"ALIGN", kEveryItem, 0, true},
    {"CIRCLE", kEveryItem, 0},
    {"OVAL", kEveryItem, 0},
    {"SPACING", kEveryItem, 0},
    {"SNAP", kEveryItem, 0},
    {"EXPAND", kEveryItem, 0},
    {"CONTRACT", kEveryItem, 0},
    {"NORMALISE", kEveryItem, 0},
    {"FIND", kEveryItem, 0},
    roomLine("MARQUEE_TO_ROOM"),
    roomLine("ROOM_TO_MARQUEE"),
    {"UNCABLE", kEveryItem, 0},
    {"REMOVE_CABLE", kEveryItem, 0},
    {"REMOVE_CABLES", kEveryItem, 0},
    {"EXCLUDE_CABLE", kEveryItem, 0},
    {"EXCLUDE_CABLES", kEveryItem, 0},
    {"CABLE_LEVEL", kEveryItem, 0, true},
    pathLine("FEEDBACK_LEVEL", 0),
    {"REMOVE_FEEDBACK", kEveryItem, 0},
    {"NO_FEEDBACK", kEveryItem, 0},
    {"RESETFILTERS", kEveryItem, 0},
    {"PASTE_FILTERS", kEveryItem, 0},
    {"RESETDYNAMICS", kEveryItem, 0},
    {"PASTE_DYNAMICS", kEveryItem, 0},
    {"SELECT", kEveryItem, 0},
    {"UNSELECT", kEveryItem, 0},
    {"ADDSELECT", kEveryItem, 0},
    {"TOGGLE_SELECT", kEveryItem, 0},
    {"VIEW_ENVELOPES", kEveryItem, 0},
    {"INFO", kEveryItem, 0},
};

const ItemNamingVerb* itemNamingVerb(const std::string& verb) {
    for (const ItemNamingVerb& row : kSavedLineVerbs)
        if (verb == row.verb) return &row;
    for (const ItemNamingVerb& row : kOtherVerbs)
        if (verb == row.verb) return &row;
    return nullptr;
}

// Where a word stands in its line: how many item words, and how many words (keys aside), the
// verb has read before it.
struct WordAt {
    size_t itemWords;
    size_t words;
};

// Whether a refused name may stand for an item at that place of the line. A saved line names
// its items first, so a name that is a word of the lines stands only in their places.
bool mayStandIn(const RefusedNameStandIn& standIn, const ItemNamingVerb& naming, WordAt at) {
    if (at.itemWords >= naming.items) return false;
    if (!standIn.lineWord) return true;
    if (at.words >= naming.savedItems) return false;
    if (at.words == 0 || naming.ownWordsAfterFirst == nullptr) return true;
    for (const char* own : *naming.ownWordsAfterFirst)
        if (standIn.written == own) return false;
    return true;
}

bool isOfKind(ItemKey item, int32_t kind) {
    return kind == 0 || item.kind == kind;
}

bool sameItem(ItemKey a, ItemKey b) {
    return a.kind == b.kind && a.index == b.index;
}

bool beforeInNamePass(ItemKey a, ItemKey b) {
    return a.kind != b.kind ? a.kind < b.kind : a.index < b.index;
}

// Which item each word of one line reads, as the file's writer read it. Of several items that
// the file gave one name, each in turn, as a saved line names each item once.
class FileNamesOfLine {
public:
    FileNamesOfLine(const RefusedNameStandIns& standIns, const StageNames& stage)
        : standIns_(standIns), stage_(stage) {}

    struct Reading {
        ItemKey item{-1, -1};
        bool throughStandIn = false; // the word is not the name the item holds
    };

    Reading read(const std::string& upper, const ItemNamingVerb& naming, WordAt at) {
        const int32_t kind = naming.firstOfAnyKind ? 0 : naming.kind;
        const std::vector<ItemKey> holders = holdersOfKind(upper, kind);
        const std::vector<const RefusedNameStandIn*> given = givenOfKind(upper, kind);
        std::vector<Reading> found;
        for (ItemKey item : holders)
            if (standIns_.fileNameOf(item, upper) == nullptr) found.push_back({item});
        for (const RefusedNameStandIn* standIn : given)
            if (mayStandIn(*standIn, naming, at) && isFileNameNow(*standIn))
                found.push_back({standIn->item, true});
        std::stable_sort(found.begin(), found.end(), [](const Reading& a, const Reading& b) {
            return beforeInNamePass(a.item, b.item);
        });
        if (!found.empty()) return take(found);
        // A name the file gave before renaming the item still reaches it.
        for (const RefusedNameStandIn* standIn : given)
            if (mayStandIn(*standIn, naming, at) && stage_.nameOf(standIn->item) != nullptr)
                found.push_back({standIn->item, true});
        if (!found.empty()) return take(found);
        // The name an item holds, which the file gave it under another name.
        for (ItemKey item : holders) found.push_back({item});
        return take(found);
    }

private:
    // The live items of the kind (0: any) that hold the word as their name.
    std::vector<ItemKey> holdersOfKind(const std::string& upper, int32_t kind) const {
        std::vector<ItemKey> holders;
        for (ItemKey item : stage_.holders(upper))
            if (isOfKind(item, kind)) holders.push_back(item);
        return holders;
    }

    // The refused names the file gave items of the kind (0: any) as the word.
    std::vector<const RefusedNameStandIn*> givenOfKind(const std::string& upper,
                                                       int32_t kind) const {
        std::vector<const RefusedNameStandIn*> given;
        for (const RefusedNameStandIn* standIn : standIns_.writtenAs(upper))
            if (isOfKind(standIn->item, kind)) given.push_back(standIn);
        return given;
    }

    bool isFileNameNow(const RefusedNameStandIn& standIn) const {
        const std::string* held = stage_.nameOf(standIn.item);
        return held != nullptr &&
               standIns_.fileNameOf(standIn.item, toUpperCopy(*held)) == &standIn;
    }

    Reading take(const std::vector<Reading>& found) {
        for (const Reading& reading : found) {
            const auto isReading = [&reading](ItemKey item) {
                return sameItem(item, reading.item);
            };
            if (std::any_of(used_.begin(), used_.end(), isReading)) continue;
            used_.push_back(reading.item);
            return reading;
        }
        return found.empty() ? Reading{} : found.front();
    }

    const RefusedNameStandIns& standIns_;
    const StageNames& stage_;
    std::vector<ItemKey> used_;
};

// The item words of one line, read in turn as the verb reads them.
class ItemWordsOfLine {
public:
    ItemWordsOfLine(const ItemNamingVerb& naming, const RefusedNameStandIns& standIns,
                    const StageNames& stage)
        : naming_(naming), stage_(stage), fileNames_(standIns, stage),
          endWords_(naming.itemsEndAt != nullptr ? naming.itemsEndAt() : kNoWords) {}

    bool readsMore() const { return !ended_ && itemWords_ < naming_.items; }

    // Whether the items end before the word: at a mixer's sub-verb, or at a path line's level
    // once a source and a target are read.
    bool endsAt(const std::string& upper, bool lastWord) const {
        if (itemWords_ > 0 && verbs::isOneOf(upper, endWords_)) return true;
        return lastWord && naming_.lastNumberIsOwn && readSource_ && readTarget_ &&
               verbs::isNumberWord(upper);
    }

    // The name to put in the word's place, when the word reaches its item through a refused
    // name; null when the word stays as written.
    const std::string* read(const std::string& upper) {
        const FileNamesOfLine::Reading reading =
            fileNames_.read(upper, naming_, WordAt{itemWords_, words_++});
        if (reading.item.kind == -1 || !isOfKind(reading.item, naming_.kind)) {
            // The line's own words begin, unless the verb reads every word on its own.
            ended_ = naming_.items != kEveryItem;
            return nullptr;
        }
        ++itemWords_;
        readSource_ = readSource_ || reading.item.kind == kKindSource;
        readTarget_ = readTarget_ || reading.item.kind == kKindTarget;
        if (!reading.throughStandIn) return nullptr;
        const std::string& held = *stage_.nameOf(reading.item);
        putBack_ = naming_.exactNames ? held : toUpperCopy(held);
        return &putBack_;
    }

private:
    const ItemNamingVerb& naming_;
    const StageNames& stage_;
    FileNamesOfLine fileNames_;
    static inline const WordList kNoWords;
    const WordList& endWords_;
    size_t itemWords_ = 0;
    size_t words_ = 0;
    bool ended_ = false;
    bool readSource_ = false;
    bool readTarget_ = false;
    std::string putBack_;
};

} // namespace

void RefusedNameStandIns::give(RefusedNameStandIn standIn) {
    ItemNames& names = byItem_[Key{standIn.item.kind, standIn.item.index}];
    const auto earlierAt = names.byWritten.find(standIn.written);
    if (earlierAt != names.byWritten.end()) {
        RefusedNameStandIn& earlier = standIns_[earlierAt->second];
        earlier.heldName = standIn.heldName;
        if (!earlier.said) earlier.told = standIn.told;
        names.latest = earlierAt->second;
        return;
    }
    const size_t at = standIns_.size();
    names.byWritten.emplace(standIn.written, at);
    names.latest = at;
    byWritten_[standIn.written].push_back(at);
    standIns_.push_back(std::move(standIn));
}

void RefusedNameStandIns::taken(ItemKey item) {
    const auto at = byItem_.find(Key{item.kind, item.index});
    if (at != byItem_.end()) at->second.latest = kNoName;
}

void RefusedNameStandIns::forget(ItemKey item) {
    const auto at = byItem_.find(Key{item.kind, item.index});
    if (at == byItem_.end()) return;
    for (const auto& [written, standIn] : at->second.byWritten) unindex(standIn);
    byItem_.erase(at);
}

RefusedNameStandIns::ItemNamesThen RefusedNameStandIns::namesOf(ItemKey item) const {
    ItemNamesThen then;
    const auto at = byItem_.find(Key{item.kind, item.index});
    if (at == byItem_.end()) return then;
    for (const auto& [written, standIn] : at->second.byWritten)
        then.given_.emplace_back(standIn, standIns_[standIn].heldName);
    then.latest_ = at->second.latest;
    return then;
}

void RefusedNameStandIns::giveBack(ItemKey item, const ItemNamesThen& then) {
    forget(item);
    if (then.given_.empty()) return;
    ItemNames& names = byItem_[Key{item.kind, item.index}];
    for (const auto& [standIn, held] : then.given_) {
        RefusedNameStandIn& name = standIns_[standIn];
        name.heldName = held;
        names.byWritten.emplace(name.written, standIn);
        // Back in the order the names were given.
        std::vector<size_t>& indices = byWritten_[name.written];
        indices.insert(std::lower_bound(indices.begin(), indices.end(), standIn), standIn);
    }
    names.latest = then.latest_;
}

void RefusedNameStandIns::unindex(size_t standIn) {
    const auto at = byWritten_.find(standIns_[standIn].written);
    if (at == byWritten_.end()) return;
    std::vector<size_t>& indices = at->second;
    indices.erase(std::remove(indices.begin(), indices.end(), standIn), indices.end());
    if (indices.empty()) byWritten_.erase(at);
}

void RefusedNameStandIns::retire() {
    byWritten_.clear();
    byItem_.clear();
}

void RefusedNameStandIns::retireItemsFrom(int32_t kind, int32_t firstGone) {
    const auto gone = [this, kind, firstGone](size_t i) {
        return standIns_[i].item.kind == kind && standIns_[i].item.index >= firstGone;
    };
    for (auto& [written, indices] : byWritten_)
        indices.erase(std::remove_if(indices.begin(), indices.end(), gone), indices.end());
    for (auto it = byWritten_.begin(); it != byWritten_.end();)
        it = it->second.empty() ? byWritten_.erase(it) : std::next(it);
    for (auto it = byItem_.begin(); it != byItem_.end();)
        it = it->first.first == kind && it->first.second >= firstGone ? byItem_.erase(it)
                                                                      : std::next(it);
}

void RefusedNameStandIns::clear() {
    retire();
    standIns_.clear();
}

std::vector<std::string> RefusedNameStandIns::untold() {
    std::vector<std::string> told;
    std::unordered_set<std::string> toldOnce;
    for (RefusedNameStandIn& standIn : standIns_) {
        if (standIn.said) continue;
        standIn.said = true;
        // Given again on a stage after a reset, it is told once.
        if (toldOnce.insert(standIn.told).second) told.push_back(standIn.told);
    }
    return told;
}

bool RefusedNameStandIns::allTold() const {
    return std::all_of(standIns_.begin(), standIns_.end(),
                       [](const RefusedNameStandIn& standIn) { return standIn.said; });
}

const RefusedNameStandIn* RefusedNameStandIns::fileNameOf(ItemKey item,
                                                          const std::string& heldUpper) const {
    const auto at = byItem_.find(Key{item.kind, item.index});
    if (at == byItem_.end() || at->second.latest == kNoName) return nullptr;
    const RefusedNameStandIn& latest = standIns_[at->second.latest];
    return latest.heldName == heldUpper ? &latest : nullptr;
}

std::vector<const RefusedNameStandIn*>
RefusedNameStandIns::writtenAs(const std::string& upper) const {
    std::vector<const RefusedNameStandIn*> given;
    const auto at = byWritten_.find(upper);
    if (at != byWritten_.end())
        for (size_t i : at->second) given.push_back(&standIns_[i]);
    return given;
}

std::string withKeptNames(const std::string& line, const RefusedNameStandIns& standIns,
                          const StageNames& stage) {
    if (standIns.standsForNone()) return line;
    const std::vector<WordPlace> places = wordPlaces(line);
    if (places.empty()) return line;
    const auto word = [&line](WordPlace place) { return line.substr(place.at, place.size); };
    const ItemNamingVerb* naming = itemNamingVerb(toUpperCopy(word(places[0])));
    if (naming == nullptr) return line; // its words are the verb's own, as written
    // A NAME line's last word is the name it gives, a LEVEL line's the level.
    const size_t end = std::min(places.size() - (naming->lastIsOwn ? 1 : 0), kMostWordsRead);
    ItemWordsOfLine items(*naming, standIns, stage);
    // The item words that follow the verb, keys among them, put back from the last so that the
    // places before stay; the line's own words and texts after them stay as they are.
    std::vector<std::pair<WordPlace, std::string>> putBack;
    for (size_t i = 1; i < end && items.readsMore(); ++i) {
        const std::string upper = toUpperCopy(word(places[i]));
        if (isKeyForm(upper)) continue;
        if (items.endsAt(upper, i + 1 == places.size())) break;
        const std::string* held = items.read(upper);
        if (held != nullptr) putBack.push_back({places[i], *held});
    }
    std::string kept = line;
    for (auto it = putBack.rbegin(); it != putBack.rend(); ++it)
        kept.replace(it->first.at, it->first.size, it->second);
    return kept;
}

std::vector<const char*> itemNamingVerbs() {
    std::vector<const char*> verbs;
    for (const ItemNamingVerb& row : kSavedLineVerbs) verbs.push_back(row.verb);
    for (const ItemNamingVerb& row : kOtherVerbs) verbs.push_back(row.verb);
    return verbs;
}
