// The verbs whose lines name items, which a file's refused names reach, and the dispatcher's
// verbs agree: a verb added to the dispatcher is either read for its items or listed here as
// one whose words name none, so a file's refused names cannot miss its lines unseen.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "command/refused_name_stand_ins.h"
#include "command/verb_table.h"

namespace {

// The dispatcher's verbs whose handlers read no item from the line's words: texts, numbers,
// switch words, files, panels, the editor's own item, the marquee or a stored selection.
const std::set<std::string> kVerbsNamingNoItem = {"UNDO",
                                                  "INTRO",
                                                  "DRAW_ON_TOP",
                                                  "DRAW_WITH_STAGE",
                                                  "DRAW_IN_MACRO",
                                                  "_AT",
                                                  "_AT+",
                                                  "_AT-",
                                                  "VERBOSE",
                                                  "CLS",
                                                  "ENTER",
                                                  "SET",
                                                  "REDRAW",
                                                  "CONFIRM",
                                                  "INK",
                                                  "PAINT",
                                                  "RECT",
                                                  "TEXT",
                                                  "BUTTON",
                                                  "NOTE",
                                                  "CLEANUP",
                                                  "RESET_ALL_NAMES",
                                                  "RESETALLNAMES",
                                                  "TOGGLE_HIDE_ALL",
                                                  "LIST_CABLES",
                                                  "ZOOM_LEVEL",
                                                  "ZOOM",
                                                  "ZOOM_IN",
                                                  "ZOOM_OUT",
                                                  "FLAT_ZOOM_IN",
                                                  "FLAT_ZOOM_OUT",
                                                  "DISPLACE_STAGE",
                                                  "FULLSCREEN",
                                                  "TOGGLE_PANEL",
                                                  "SHOW_PANEL",
                                                  "HIDE_PANEL",
                                                  "PAGE",
                                                  "NEXTPAGE",
                                                  "PREVIOUSPAGE",
                                                  "NO_PANELS",
                                                  "RESET_PANELS",
                                                  "PANEL_SETUP",
                                                  "POSITION_PANEL_AT",
                                                  "STEALTH",
                                                  "RESET_FILTERS_DSP",
                                                  "RESET_FILTERS",
                                                  "COPY_FILTER",
                                                  "PASTE_FILTER",
                                                  "PASTE_DYNAMIC",
                                                  "DYNAMICS_MODE",
                                                  "TOGGLE",
                                                  "DISMISS",
                                                  "RESET_TOOLBOX",
                                                  "STORE_SELECT",
                                                  "RETRIEVE_SELECT",
                                                  "SWITCH_SELECT",
                                                  "RESET_SELECT",
                                                  "PRINT_SELECTED",
                                                  "WRAP",
                                                  "READ",
                                                  "SLEEP_CLIENT",
                                                  "WAKE_CLIENT",
                                                  "SLEEP_NOW",
                                                  "WAKE_NOW",
                                                  "HARD_RESET_PROMPT",
                                                  "HARD_RESET",
                                                  "RESET_V",
                                                  "RESET_F",
                                                  "RESET_DY",
                                                  "RESET_DE",
                                                  "RESET_FF",
                                                  "GRID",
                                                  "BLOB2PATCH",
                                                  "SET_FILTER_TYPE",
                                                  "EQ_PRESET",
                                                  "EXPORT_EQ_PRESET",
                                                  "LOAD_EQ_PRESETS",
                                                  "COPY_DYNAMICS",
                                                  "RESET_DYNAMICS",
                                                  "SR",
                                                  "SIDE_CHAIN_INTERNAL",
                                                  "SIDE_CHAIN_SELECT",
                                                  "SIDE_CHAIN_PRE_DELAY",
                                                  "SIDE_CHAIN_PRE_FILTER",
                                                  "SIDE_CHAIN_POST_FILTER",
                                                  "SIDE_CHAIN_POST_DYNAMICS",
                                                  "LOAD_MACRO",
                                                  "LOAD_MACRO_FILE",
                                                  "RELOAD_ON_RESIZE",
                                                  "STOP_MACRO",
                                                  "SAVE_PATCH",
                                                  "SAVE_NOW",
                                                  "AUTO_SAVE",
                                                  "AUTO_BACKUP",
                                                  "SYSTEM",
                                                  "SYSTEM_INFO",
                                                  "WEB",
                                                  "SYN_MODE",
                                                  "STORE_SLICE",
                                                  "JUMP_TO_SLICE",
                                                  "DRIFT_TO_SLICE",
                                                  "SLICE_X",
                                                  "SLICE_Y",
                                                  "SLICE_S",
                                                  "SLICE_L"};

// Collects the verb of every row from verbTableBegin up to, but not including, verbTableEnd into a
// set. A verb that fills two rows of the table therefore counts once, and the passes below can
// compare verbs by membership alone. An empty table yields an empty set, and then every entry of
// either list fails as "no verb of the dispatcher".
std::set<std::string> dispatcherVerbs() {
    std::set<std::string> verbs;
    // The walk steps a row pointer one row at a time, so it depends on verbTableEnd pointing just
    // past the last row of the same array that verbTableBegin starts.
    for (const VerbRow* row = verbTableBegin(); row != verbTableEnd(); ++row)
        verbs.insert(row->verb);
    return verbs;
}

// Three passes cover the three ways the lists can drift from the table. The first catches a verb
// read for items that no dispatcher row carries, or that is also listed as naming none. The second
// catches a dispatcher verb that is in neither list. The third catches a none-naming entry the
// dispatcher no longer has.
TEST(ItemNamingVerbs, EveryDispatcherVerbIsReadForItemsOrNamesNone) {
    // Built once here and shared by all three passes below.
    const std::set<std::string> dispatched = dispatcherVerbs();
    // Filled only by the first pass, from itemNamingVerbs(), so that the second pass can look up
    // each dispatcher verb in it.
    std::set<std::string> naming;
    for (const char* verb : itemNamingVerbs()) {
        // insert leaves .second false when the verb is already in the set, so a verb that
        // itemNamingVerbs() yields twice fails here. The duplicate still counts once in the sum
        // below, so only this check reports it.
        EXPECT_TRUE(naming.insert(verb).second) << verb << " has two rows";
        // Since dispatched is a set, count is 0 or 1. A 0 means the item-naming list holds a verb
        // no table row carries, such as a misspelt verb or one whose row was taken out.
        EXPECT_EQ(dispatched.count(verb), 1u) << verb << " is no verb of the dispatcher";
        // Keeps the two lists disjoint. A verb in both would also give a sum of 2 in the second
        // pass, but this message points at the overlap itself.
        EXPECT_EQ(kVerbsNamingNoItem.count(verb), 0u) << verb << " is listed as naming none";
    }
    // For each dispatcher verb the two counts must add up to exactly one. A verb added to the
    // table but written into neither list gives 0 + 0 = 1 expected, so it fails with the message
    // naming it. A verb in both lists gives 1 + 1 and fails as well.
    for (const std::string& verb : dispatched)
        EXPECT_EQ(naming.count(verb) + kVerbsNamingNoItem.count(verb), 1u)
            << verb << ": add it to the verbs that name items, or to those naming none";
    // The reverse check: an entry left in kVerbsNamingNoItem after its verb has left the table
    // fails. Without this pass a stale entry would go unnoticed, because the second pass only
    // walks verbs the table still has.
    for (const std::string& verb : kVerbsNamingNoItem)
        EXPECT_EQ(dispatched.count(verb), 1u) << verb << " is no verb of the dispatcher";
}

} // namespace
