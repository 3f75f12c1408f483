// The words that lines naming items read besides the items' names. The verbs read them from
// here, and the naming rules refuse a name that a saved line would read as one of them (for a
// word a verb finds anywhere in its line, a name that holds it), so that a saved line, run
// again, reaches the same items and does the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using WordList = std::vector<const char*>;

namespace lineWords {

// Read as a whole word, mostly the line's last.
extern const WordList kSwitchOn;      // SET_MOVEMENT, SET_ROTATION
extern const WordList kSwitchOff;     // SET_ROTATION
extern const WordList kGroupSwitches; // what a saved SET_ROTATION, SET_MOVEMENT ends in
extern const WordList kGlobalRadius;  // USE_GLOBAL, GLOBALZ: any other word is local
extern const WordList kMuteOn;        // TOGGLE_MUTE, TOGGLE_FEEDBACK_MUTE
extern const WordList kMuteOff;       //
extern const WordList kSoloOn;        // TOGGLE_SOLO
extern const WordList kSoloOff;       //
extern const WordList kPhaseForwards; // TOGGLE_PHASE, TOGGLE_FEEDBACK_PHASE
extern const WordList kPhaseReverse;  //
extern const WordList kCableYes;      // the cable switch verbs
extern const WordList kCableNo;       //
extern const WordList kExcludeNo;     // EXCLUDE_CABLE: any other word excludes
extern const char* const kHorizontal; // SPACING
extern const char* const kVertical;   //
extern const char* const kAll;        // MUTE, UNMUTE, UNHIDE, SELECT, UNSELECT
extern const char* const kNone;       // SELECT
extern const char* const kMarquee;    // SELECT, UNSELECT, ADDSELECT
extern const char* const kExclude;    // CABLE
extern const char* const kRooms;      // the R gesture's RESET line names it beside the selectors

// Found anywhere in a line, inside longer words too.
extern const char* const kForceHidden;       // the selectors take hidden items too
extern const char* const kSwitchOnText;      // DELAY, FILTER, DYNAMICS: ON, unless OFF is there
extern const char* const kSwitchOffText;     //
extern const char* const kBandOnText;        // FILTER: ENABLE, unless DISABLE is there
extern const char* const kBandOffText;       //
extern const char* const kTimeText;          // DELAY: a time is given
extern const char* const kExcludedLevelText; // CABLE: a cable at level 0, as X:-INF
extern const WordList kSideChainSelf;        // SIDECHAIN: keyed on itself
extern const WordList kSideChainPlaces;      // SIDECHAIN: the last of the table found wins

// Why a name, upper-cased, would be read otherwise in a line naming an item of the kind: empty
// when it would not. A channel item (a source or a target) is named by more lines than a group
// or a room. Numbers stay allowed, as each verb takes its numbers from its own place in the line.
std::string wordFaultOfName(const std::string& upper, int32_t kind);

// True when the upper-cased word is one that some line reads besides item names.
bool isLineWord(const std::string& upper);

} // namespace lineWords

// Words of the tables that verbs keep beside what each word does.
WordList selectorWords();     // found anywhere; the executor puts the names in their place
WordList dynamicsTypeWords(); // DYNAMICS: found anywhere, the last of the table found wins
WordList dynamicsModeWords(); // DYNAMICS_MODE
WordList mixerSubVerbWords(); // INPUT_MIXER, OUTPUT_MIXER
// The named-argument keys ("X:", "TIME:" ...), cut out of a line wherever they stand.
WordList namedKeyWords();
