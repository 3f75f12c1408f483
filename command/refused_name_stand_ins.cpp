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
// words (ON, OFF, GATE, -INF ...). A name that is itself such a word stands for an item only
// there: in no other verb's line (AUTO_SAVE ON, SET_MASTER -INF), and never after a line's
// items. A SIDECHAIN line names its key then its item, or its item then INTERNAL or RESET for
// itself, which so stay the line's own.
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

// Whether a word that is itself a line word may stand for an item, after so many item words.
bool lineWordMayBeItem(const ItemNamingVerb* naming, size_t itemWords, const std::string& upper) {
    if (naming == nullptr || itemWords >= naming->items) return false;
    if (itemWords == 0 || naming->ownWordsAfterFirst == nullptr) return true;
    for (const char* own : *naming->ownWordsAfterFirst)
        if (upper == own) return false;
    return true;
}

// Tells which stand-in a word of one line reads: of several items that wrote one refused name,
// each in turn, as a saved line names each item once.
class StandInsOfLine {
public:
    explicit StandInsOfLine(const RefusedNameStandIns& standIns) : standIns_(standIns) {}

    const RefusedNameStandIn* next(const std::string& upper, bool asLineWord) {
        const RefusedNameStandIn* first = nullptr;
        for (const RefusedNameStandIn& standIn : standIns_) {
            if (standIn.written != upper || standIn.lineWord != asLineWord) continue;
            if (first == nullptr) first = &standIn;
            if (std::find(used_.begin(), used_.end(), &standIn) != used_.end()) continue;
            used_.push_back(&standIn);
            return &standIn;
        }
        return asLineWord ? nullptr : first; // a word of the line itself after its items
    }

private:
    const RefusedNameStandIns& standIns_;
    std::vector<const RefusedNameStandIn*> used_;
};

} // namespace

std::string withKeptNames(const std::string& line, const RefusedNameStandIns& standIns,
                          const std::function<bool(const std::string& upper)>& namesItem) {
    if (standIns.empty()) return line;
    LineWords cut = cutIntoWords(line);
    if (cut.words.empty()) return line;
    const std::string verb = toUpperCopy(cut.words[0]);
    // A NAME line's last word is the name it gives, never an item it names.
    const size_t end = verb == "NAME" ? cut.words.size() - 1 : cut.words.size();
    const ItemNamingVerb* naming = itemNamingVerb(verb);
    StandInsOfLine standInsOfLine(standIns);
    // The item words that follow the verb, keys among them; the line's own words and texts
    // after them stay as they are.
    size_t itemWords = 0;
    for (size_t i = 1; i < end; ++i) {
        const std::string upper = toUpperCopy(cut.words[i]);
        if (isKeyForm(upper)) continue;
        const RefusedNameStandIn* standIn = standInsOfLine.next(upper, false);
        if (standIn == nullptr && lineWordMayBeItem(naming, itemWords, upper))
            standIn = standInsOfLine.next(upper, true);
        if (standIn != nullptr)
            cut.words[i] = standIn->kept;
        else if (!namesItem(upper))
            break;
        ++itemWords;
    }
    return joined(cut);
}
