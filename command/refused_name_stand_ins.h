// Names a file gives that the naming rules refuse: the item keeps the name it has, and the rest
// of the load reaches it through that name wherever a line writes the refused one.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct RefusedNameStandIn {
    std::string written; // the refused name, upper-cased, as the file's lines write it
    std::string kept;    // the name the item kept, which the lines read in its place
    bool lineWord;       // the name is itself a word that lines read besides item names
    std::string told;    // what the person is told of it, once the load has run
    bool said = false;
};

using RefusedNameStandIns = std::vector<RefusedNameStandIn>;

// The line with each refused name put back to the item's kept name, among the item words that
// follow its verb (a saved line names its items first; its own words and texts come after). A
// name that is itself a word of the lines (ON, GATE, -INF) is put back only where the verb's
// saved line names an item, once an item. `namesItem` tells whether an upper-cased word names
// a live item.
std::string withKeptNames(const std::string& line, const RefusedNameStandIns& standIns,
                          const std::function<bool(const std::string& upper)>& namesItem);
