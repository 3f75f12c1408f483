// Names a file gives that the naming rules refuse: the item keeps the name it has, and the rest
// of the load reads each line as the build that wrote the file read it, the item reached through
// the name the file gave it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A live item as the name pass finds it.
struct NamedItem {
    int32_t kind;
    int32_t index;
    std::string name;  // as the stage holds it
    std::string upper; // upper-cased, as lines are compared with it
};

// Sources, then targets, groups and rooms: the order in which the name pass searches them.
using NamedItems = std::vector<NamedItem>;

struct RefusedNameStandIn {
    std::string written; // the refused name, upper-cased, as the file's lines write it
    int32_t kind;        // the item the file gave it
    int32_t index;
    std::string heldName; // the item's name, upper-cased, when the file gave it the refused one
    bool lineWord;        // the name is itself a word that lines read besides item names
    std::string told;     // what the person is told of it, once the load has run
    bool said = false;
};

// In the order the file gave them.
using RefusedNameStandIns = std::vector<RefusedNameStandIn>;

// The line with each item word read as the file's writer read it: a word names the first item
// (in the name pass's order) that the file had given that name, the refused names included, and
// is put back to the name the item holds. While an item keeps the name it held when a refused
// name was given, that refused name is the file's name for it; after a later rename the refused
// name still reaches it. Refused names stand only among the item words that follow the verb of
// a line that names items, where the verb reads items: a name that is itself a word of the lines
// (ON, GATE, -INF) only where the verb's saved line names an item, once an item. `liveItems`
// gives the stage's items, asked only for a line whose verb names items.
std::string withKeptNames(const std::string& line, const RefusedNameStandIns& standIns,
                          const std::function<NamedItems()>& liveItems);
