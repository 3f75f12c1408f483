// The words lines read besides item names, and which names they put out of a line's reach.
#include "command/line_words.h"

#include "command/verb_support.h"
#include "model/item_kinds.h"

namespace lineWords {

const WordList kSwitchOn = {"TRUE", "ON", "YES"};
const WordList kSwitchOff = {"FALSE", "OFF", "NO"};
const WordList kGlobalRadius = {"TRUE", "YES", "1", "GLOBAL"};
const WordList kMuteOn = {"1", "YES", "TRUE", "MUTE", "ON"};
const WordList kMuteOff = {"0", "NO", "FALSE", "UNMUTE", "OFF"};
const WordList kSoloOn = {"1", "YES", "TRUE", "SOLO", "ON"};
const WordList kSoloOff = {"0", "NO", "FALSE", "UNSOLO", "OFF"};
const WordList kPhaseForwards = {"1", "FORWARDS", "NORMAL"};
const WordList kPhaseReverse = {"-1", "REVERSE", "ANTIPHASE"};
const WordList kCableYes = {"YES", "TRUE", "1"};
const WordList kCableNo = {"NO", "FALSE", "0", "-1"};
const WordList kExcludeNo = {"NO", "FALSE", "0"};
const WordList kGroupSwitches = {"YES", "NO"};
const char* const kHorizontal = "HORIZONTAL";
const char* const kVertical = "VERTICAL";
const char* const kAll = "ALL";
const char* const kNone = "NONE";
const char* const kMarquee = "MARQUEE";
const char* const kExclude = "EXCLUDE";
const char* const kRooms = "ROOMS";

const char* const kForceHidden = "HIDE";
const char* const kSwitchOnText = "ON";
const char* const kSwitchOffText = "OFF";
const char* const kBandOnText = "ENABLE";
const char* const kBandOffText = "DISABLE";
const char* const kTimeText = "TIME";
const char* const kExcludedLevelText = "-INF";
const WordList kSideChainSelf = {"INTERNAL", "RESET"};
const WordList kSideChainPlaces = {"PRE_DELAY", "PRE_FILTER", "POST_FILTER", "POST_DYNAMICS"};

namespace {

// Every word that some line reads besides the items' names.
std::vector<WordList> wordsLinesRead() {
    return {
        kSwitchOn,
        kSwitchOff,
        kGlobalRadius,
        kMuteOn,
        kMuteOff,
        kSoloOn,
        kSoloOff,
        kPhaseForwards,
        kPhaseReverse,
        kCableYes,
        kCableNo,
        kExcludeNo,
        {kHorizontal, kVertical, kAll, kNone, kMarquee, kExclude, kRooms, kForceHidden},
        {kSwitchOnText, kSwitchOffText, kBandOnText, kBandOffText, kTimeText, kExcludedLevelText},
        dynamicsTypeWords(),
        kSideChainSelf,
        kSideChainPlaces,
        dynamicsModeWords(),
        mixerSubVerbWords(),
        selectorWords()};
}

// Words a name may not hold: wherever one stands in a line, its verb reads it. The executor
// replaces the selectors in every line; the others are found by the lines that name sources and
// targets (DELAY, FILTER, DYNAMICS, SIDECHAIN, CABLE), and never name a group or a room.
std::vector<WordList> wordsFoundAnywhere(bool channelItem) {
    if (!channelItem) return {selectorWords()};
    return {selectorWords(),
            {kSwitchOffText, kBandOffText, kExcludedLevelText},
            dynamicsTypeWords(),
            kSideChainSelf,
            kSideChainPlaces};
}

// Words a source or a target may not be, besides those: a saved DELAY, FILTER or DYNAMICS line
// writes ON, and a FILTER line ENABLE, among the item names, where the verbs would read it as
// the item so named too. Inside a longer name they do no harm: OFF wins over ON and DISABLE over
// ENABLE, and every such line writes one of each pair it reads.
//
// Every other word that lines read stays a name (MUTE, SOLO, YES, ALL, HORIZONTAL, MID ...): a
// saved line reads it only where no name stands, after its item names, or not at all.
const WordList kChannelWholeWords = {kSwitchOnText, kBandOnText};

// Nor may a group be YES or NO, which its saved SET_ROTATION and SET_MOVEMENT lines end in: the
// name pass would take the switch of a neighbour's line as the group so named too.
const WordList& wholeWordsOfKind(int32_t kind) {
    static const WordList none;
    if (kind == kKindSource || kind == kKindTarget) return kChannelWholeWords;
    return kind == kKindGroup ? kGroupSwitches : none;
}

} // namespace

std::string wordFaultOfName(const std::string& upper, int32_t kind) {
    const bool channelItem = kind == kKindSource || kind == kKindTarget;
    for (const char* key : namedKeyWords())
        if (upper.find(key) != std::string::npos) return upper + " HOLDS THE KEY " + key;
    if (verbs::isNumberWord(upper)) return "";
    for (const WordList& list : wordsFoundAnywhere(channelItem))
        for (const char* word : list)
            if (upper.find(word) != std::string::npos)
                return upper == word ? upper + " IS A COMMAND WORD"
                                     : upper + " HOLDS THE WORD " + word;
    for (const char* word : wholeWordsOfKind(kind))
        if (upper == word) return upper + " IS A COMMAND WORD";
    return "";
}

bool isLineWord(const std::string& upper) {
    for (const WordList& list : wordsLinesRead())
        for (const char* word : list)
            if (upper == word) return true;
    return false;
}

} // namespace lineWords
