#include "command/refused_name_stand_ins.h"

#include <algorithm>
#include <cstring>

#include "app/text_services.h"
#include "command/line_words.h"

namespace {

// A line cut into its words, keeping what stands between them (blanks, tabs) as it is.
struct LineWords {
    std::vector<std::string> words;
    std::vector<std::string> gaps; // gaps[i] stands before words[i]; gaps.back() after the last
};

bool isGap(char c) {
    return c == ' ' || c == '\t';
}

LineWords cutIntoWords(const std::string& line) {
    LineWords cut;
    size_t i = 0;
    while (true) {
        const size_t start = i;
        while (i < line.size() && isGap(line[i])) ++i;
        cut.gaps.push_back(line.substr(start, i - start));
        if (i >= line.size()) return cut;
        const size_t wordStart = i;
        while (i < line.size() && !isGap(line[i])) ++i;
        cut.words.push_back(line.substr(wordStart, i - wordStart));
    }
}

std::string joined(const LineWords& cut) {
    std::string line;
    for (size_t i = 0; i < cut.words.size(); ++i) line += cut.gaps[i] + cut.words[i];
    return line + cut.gaps.back();
}

bool isKeyForm(const std::string& upper) {
    for (const char* key : namedKeyWords())
        if (upper.compare(0, std::strlen(key), key) == 0) return true;
    return false;
}

constexpr size_t kEveryItem = static_cast<size_t>(-1);

// The verbs of the saved lines that name items, and how many they name before the line's own
// words (ON, OFF, GATE, -INF, a level, a file name ...). A refused name stands for an item only
// there: in no other verb's line (AUTO_SAVE ON, SET_MASTER -INF, LOAD_MACRO of a file), and
// never after a line's items (a FEEDBACK line's level). A SIDECHAIN line names its key then its
// item, or its item then INTERNAL or RESET for itself, which so stay the line's own.
struct ItemNamingVerb {
    const char* verb;
    size_t items;
    const WordList* ownWordsAfterFirst; // words that stay the line's own after its first item
};

const ItemNamingVerb* itemNamingVerb(const std::string& verb) {
    static const ItemNamingVerb kVerbs[] = {
        {"POS", 1, nullptr},
        {"LEVEL", 1, nullptr},
        {"RGB", 1, nullptr},
        {"SOLO", 1, nullptr},
        {"MUTE", 1, nullptr},
        {"PHASE", 1, nullptr},
        {"GLOBALZ", 1, nullptr},
        {"SET_ZERO", 1, nullptr},
        {"HIDE", 1, nullptr},
        {"SET_SIZE", 1, nullptr},
        {"VIRTUALISE", 1, nullptr},
        {"SET_ROTATION", 1, nullptr},
        {"SET_MOVEMENT", 1, nullptr},
        {"INPUT_MIXER", 1, nullptr},
        {"OUTPUT_MIXER", 1, nullptr},
        {"DELAY", 1, nullptr},
        {"FILTER", 1, nullptr},
        {"DYNAMICS", 1, nullptr},
        {"TOUCH", 1, nullptr},
        {"CABLE", 2, nullptr},
        {"TOGGLE_CABLE_MUTE", 2, nullptr},
        {"TOGGLE_CABLE_SOLO", 2, nullptr},
        {"TOGGLE_CABLE_PHASE", 2, nullptr},
        {"TOGGLE_CABLE_USE_GROUP", 2, nullptr},
        {"FEEDBACK", 2, nullptr},
        {"TOGGLE_FEEDBACK_MUTE", 2, nullptr},
        {"TOGGLE_FEEDBACK_PHASE", 2, nullptr},
        {"SIDECHAIN", 2, &lineWords::kSideChainSelf},
        {"GROUPIFY", kEveryItem, nullptr},
        {"SEL", kEveryItem, nullptr},
        {"SLICE_M", kEveryItem, nullptr},
        {"NAME", kEveryItem, nullptr},
    };
    for (const ItemNamingVerb& row : kVerbs)
        if (verb == row.verb) return &row;
    return nullptr;
}

// Whether a refused name may stand for an item after so many item words of the line.
bool mayStandIn(const RefusedNameStandIn& standIn, const ItemNamingVerb& naming, size_t itemWords) {
    if (itemWords >= naming.items) return false;
    if (!standIn.lineWord || itemWords == 0 || naming.ownWordsAfterFirst == nullptr) return true;
    for (const char* own : *naming.ownWordsAfterFirst)
        if (standIn.written == own) return false;
    return true;
}

// Which item each word of one line reads, as the file's writer read it. Of several items that
// the file gave one name, each in turn, as a saved line names each item once.
class FileNamesOfLine {
public:
    FileNamesOfLine(const RefusedNameStandIns& standIns, const NamedItems& items)
        : standIns_(standIns), items_(items) {
        for (const NamedItem& item : items_) fileNames_.push_back(fileNameStandIn(item));
    }

    struct Reading {
        const NamedItem* item = nullptr;
        bool throughStandIn = false; // the word is not the name the item holds
    };

    Reading read(const std::string& upper, const ItemNamingVerb& naming, size_t itemWords) {
        std::vector<Reading> found;
        for (size_t i = 0; i < items_.size(); ++i) {
            const RefusedNameStandIn* standIn = fileNames_[i];
            if (standIn == nullptr && items_[i].upper == upper) found.push_back({&items_[i]});
            if (standIn != nullptr && standIn->written == upper &&
                mayStandIn(*standIn, naming, itemWords))
                found.push_back({&items_[i], true});
        }
        // A name the file gave before renaming the item still reaches it.
        for (const RefusedNameStandIn& standIn : standIns_)
            if (found.empty() && standIn.written == upper && mayStandIn(standIn, naming, itemWords))
                if (const NamedItem* item = itemOf(standIn)) found.push_back({item, true});
        // The name an item holds, which the file gave it under another name.
        for (const NamedItem& item : items_)
            if (found.empty() && item.upper == upper) found.push_back({&item});
        return take(found);
    }

private:
    // The refused name that is the file's name for the item now, or null.
    const RefusedNameStandIn* fileNameStandIn(const NamedItem& item) const {
        const RefusedNameStandIn* latest = nullptr;
        for (const RefusedNameStandIn& standIn : standIns_)
            if (standIn.kind == item.kind && standIn.index == item.index &&
                standIn.heldName == item.upper)
                latest = &standIn;
        return latest;
    }

    const NamedItem* itemOf(const RefusedNameStandIn& standIn) const {
        for (const NamedItem& item : items_)
            if (item.kind == standIn.kind && item.index == standIn.index) return &item;
        return nullptr;
    }

    Reading take(const std::vector<Reading>& found) {
        for (const Reading& reading : found) {
            if (std::find(used_.begin(), used_.end(), reading.item) != used_.end()) continue;
            used_.push_back(reading.item);
            return reading;
        }
        return found.empty() ? Reading{} : found.front();
    }

    const RefusedNameStandIns& standIns_;
    const NamedItems& items_;
    std::vector<const RefusedNameStandIn*> fileNames_; // per item, as items_
    std::vector<const NamedItem*> used_;
};

} // namespace

std::string withKeptNames(const std::string& line, const RefusedNameStandIns& standIns,
                          const std::function<NamedItems()>& liveItems) {
    if (standIns.empty()) return line;
    LineWords cut = cutIntoWords(line);
    if (cut.words.empty()) return line;
    const std::string verb = toUpperCopy(cut.words[0]);
    const ItemNamingVerb* naming = itemNamingVerb(verb);
    if (naming == nullptr) return line; // its words are the verb's own, as written
    // A NAME line's last word is the name it gives, never an item it names.
    const size_t end = verb == "NAME" ? cut.words.size() - 1 : cut.words.size();
    const NamedItems items = liveItems();
    FileNamesOfLine fileNames(standIns, items);
    // The item words that follow the verb, keys among them; the line's own words and texts
    // after them stay as they are.
    size_t itemWords = 0;
    for (size_t i = 1; i < end; ++i) {
        const std::string upper = toUpperCopy(cut.words[i]);
        if (isKeyForm(upper)) continue;
        const FileNamesOfLine::Reading reading = fileNames.read(upper, *naming, itemWords);
        if (reading.item == nullptr) break;
        if (reading.throughStandIn) cut.words[i] = reading.item->name;
        ++itemWords;
    }
    return joined(cut);
}
