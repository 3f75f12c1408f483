// Names a file gives that the naming rules refuse: the item keeps the name it has, and the rest
// of the load reads each line as the build that wrote the file read it, the item reached through
// the name the file gave it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// A stage item as lines reach it: its kind (1 source, 2 target, 3 group, 5 room, so also the
// order in which the name pass searches the kinds) and its index.
struct ItemKey {
    int32_t kind;
    int32_t index;
};

struct RefusedNameStandIn {
    std::string written;  // the refused name, upper-cased, as the file's lines write it
    ItemKey item;         // the item the file gave it
    std::string heldName; // the item's name, upper-cased, when the file gave it the refused one
    bool lineWord;        // the name is itself a word that lines read besides item names
    std::string told;     // what the person is told of it, once the load has run
    bool said = false;
};

// The refused names of the load in progress, in the order the file gave them.
class RefusedNameStandIns {
public:
    // The file gave the item a refused name. Given again, it is the item's latest name again.
    void give(RefusedNameStandIn standIn);
    // The file gave the item a name it took: no refused name is the file's name for it now,
    // though each still reaches it where nothing else holds the word.
    void taken(ItemKey item);
    // The item is named by its handle again: no refused name the file gave it reaches it more.
    void forget(ItemKey item);
    // The stage the names were given on is reset: they stand for nothing more, and are told.
    void retire();
    // The items of the kind from that index on are out of use.
    void retireItemsFrom(int32_t kind, int32_t firstGone);
    void clear();
    bool standsForNone() const { return byWritten_.empty(); }
    // What is to be told of the names not told yet, each once, which count as told from now on.
    std::vector<std::string> untold();
    bool allTold() const; // no name given waits to be told

    // The refused names the file has given an item, as an undo keeps the item: an undo gives the
    // item back the names it had then (those a reset ended since among them), and those given
    // since reach it no more.
    class ItemNamesThen {
        friend class RefusedNameStandIns;
        std::vector<std::pair<size_t, std::string>> given_; // each name, and the name held then
        size_t latest_ = static_cast<size_t>(-1);
    };
    ItemNamesThen namesOf(ItemKey item) const;
    void giveBack(ItemKey item, const ItemNamesThen& then);

    // The refused name that is the file's name for the item while it holds the name `heldUpper`:
    // the latest name the file gave it, when that was refused while it held that name; or null.
    const RefusedNameStandIn* fileNameOf(ItemKey item, const std::string& heldUpper) const;
    // The names given as the word, in the order given.
    std::vector<const RefusedNameStandIn*> writtenAs(const std::string& upper) const;

private:
    using Key = std::pair<int32_t, int32_t>;
    static constexpr size_t kNoName = static_cast<size_t>(-1);
    // The refused names the file gave one item, and which of them it gave last.
    struct ItemNames {
        std::unordered_map<std::string, size_t> byWritten;
        size_t latest = kNoName; // none once the file gave the item a name it took
    };
    // The name no longer reaches its item.
    void unindex(size_t standIn);

    std::vector<RefusedNameStandIn> standIns_;
    std::unordered_map<std::string, std::vector<size_t>> byWritten_;
    std::map<Key, ItemNames> byItem_;
};

// What the reading asks of the stage.
struct StageNames {
    // The live items whose name, upper-cased, is the word, in the name pass's order.
    std::function<std::vector<ItemKey>(const std::string& upper)> holders;
    // The name a live item holds, or null for an item not in use.
    std::function<const std::string*(ItemKey item)> nameOf;
};

// The line with each item word read as the file's writer read it: a word names the first item
// (in the name pass's order) that the file had given that name, the refused names included, and
// is put back to the name the item holds (as the verb compares names). While an item keeps
// the name it held when a refused name was given, that refused name is the file's name for it;
// after a later rename the refused name still reaches it. Refused names stand only among the
// item words that follow the verb of a line that names items, where the verb reads items (256
// at most, as the executor reads), and a name that is itself a word of the lines (ON, GATE,
// -INF) only where the verb's saved line names an item, once an item.
std::string withKeptNames(const std::string& line, const RefusedNameStandIns& standIns,
                          const StageNames& stage);

// The verbs whose lines name items, each with the shape of its line in the reading above.
std::vector<const char*> itemNamingVerbs();
