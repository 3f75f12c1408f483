/*
 * Tests a parsed line's argument words against the item references that the name pass found,
 * matching each reference's rank to a word's position. A final word may stand as a parameter or
 * setting instead of an item, and rooms moved back within reach are marked in the GUI.
 */
#include "command/verb_support.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "app/qx_gui.h"
#include "command/text_utils.h"
#include "model/item_kinds.h"
#include "model/stage_reach.h"

namespace verbs {

namespace {

// The argument words with their positions (the ranks of the name pass). The arguments text
// ends with a blank, whose empty word is no word of the line. A line of one word has none.
std::vector<std::string> argumentWords(const CliObject& command) {
    std::vector<std::string> words;
    // This marker text stands for a line with no arguments.
    if (command.arguments == "NO ARGUMENTS") return words;
    size_t start = 0;
    const std::string& text = command.arguments;
    // Running to i == size pushes the last word; doubled blanks push empty words so positions stay
    // equal to ranks, e.g. "A  B " gives "A", "", "B".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ') continue;
        words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    if (!words.empty() && words.back().empty()) words.pop_back();
    return words;
}

bool isRefRank(const CliObject& command, int32_t position) {
    for (const ItemRef& ref : command.refs)
        if (ref.rank == position) return true;
    return false;
}

} // namespace

bool isOneOf(const std::string& word, const std::vector<const char*>& words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

bool checkItemWords(QX_GUI& gui, const CliObject& command, LastWord lastWord,
                    const std::vector<const char*>& words) {
    const std::vector<std::string> argumentList = argumentWords(command);
    // With no words last is -1, the loop does not run, and the check passes.
    const int32_t last = static_cast<int32_t>(argumentList.size()) - 1;
    for (int32_t p = 0; p <= last; ++p) {
        const std::string& word = argumentList[static_cast<size_t>(p)];
        if (word.empty()) continue;
        // The final word passes as a Parameter always, or as Optional when it is no reference and
        // either no word list is given or it is one of the listed words.
        if (p == last) {
            if (lastWord == LastWord::Parameter) continue;
            if (lastWord == LastWord::Optional && !isRefRank(command, p) &&
                (words.empty() || isOneOf(word, words)))
                continue;
        }
        if (isRefRank(command, p)) continue;
        // Only the first word that is no reference is reported.
        gui.console.pendingError = "ITEM \"" + word + "\" NOT FOUND";
        return false;
    }
    return true;
}

void dropLastWordRef(CliObject& command) {
    // Refs whose rank is the final word's position are removed; all others are kept in order.
    const int32_t last = static_cast<int32_t>(argumentWords(command).size()) - 1;
    ItemRefList kept;
    for (const ItemRef& ref : command.refs)
        if (ref.rank != last) kept.append(ref);
    command.refs = std::move(kept);
}

bool isNumberWord(const std::string& word) {
    double value = 0.0;
    // Besides the reader's test, only sign, point and digit characters may appear, so "INF", "1E5"
    // and "2X" are not number words.
    return readNumberWord(word, value) &&
           word.find_first_not_of("+-.0123456789") == std::string::npos;
}

void takeLastWordAsPathSetting(CliObject& command, const std::vector<const char*>& words) {
    // The final word's reference is dropped only if the line still names both a source and a
    // target without it.
    if (!isOneOf(command.string, words) && !isNumberWord(command.string)) return;
    CliObject without = command;
    dropLastWordRef(without);
    const SourceTargetLists pair = sortSourcesAndTargets(without);
    if (!pair.sources.empty() && !pair.targets.empty()) command.refs = without.refs;
}

bool readNumberWord(const std::string& word, double& value) {
    size_t i = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) i = 1;
    // A signed or unsigned "INF" reads as infinity; an empty word fails this and the test below.
    if (word.compare(i, std::string::npos, "INF") == 0) {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    // One point may come before the first digit: ".5" and "-.5" pass, "." fails. Characters after
    // the number are ignored, so "5X" reads 5.
    if (i < word.size() && word[i] == '.') ++i;
    if (i >= word.size() || !std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    value = readLeadingNumber(word);
    return true;
}

SourceTargetLists sortSourcesAndTargets(const CliObject& command) {
    SourceTargetLists lists;
    auto add = [](std::vector<int32_t>& list, int32_t index) {
        // Duplicate indices are dropped, keeping the order of first appearance.
        if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
    };
    for (const ItemRef& ref : command.refs) {
        if (ref.type == kKindSource) add(lists.sources, ref.index);
        if (ref.type == kKindTarget) add(lists.targets, ref.index);
    }
    return lists;
}

void carryRoomWithinReach(QX_GUI& gui, ItemSnapshot& item, bool alongX, bool alongY) {
    // Only rooms are carried; each axis is carried only when asked.
    if (item.type != kKindRoom) return;
    const float fromX = item.x, fromY = item.y;
    if (alongX) item.x = carriedCornerWithinReach(item.x, item.width);
    if (alongY) item.y = carriedCornerWithinReach(item.y, item.height);
    const bool carried = item.x != fromX || item.y != fromY;
    // A room counts as carried when either corner coordinate changed, and its index is
    // range-checked before its bit is set.
    if (carried && item.index >= 0 && item.index < QX_GUI::kMaxRooms)
        gui.roomsCarriedToReach.set(static_cast<size_t>(item.index));
}

void carryRoomsWithinReach(QX_GUI& gui, ItemSnapshotList& list) {
    for (ItemSnapshot& item : list) carryRoomWithinReach(gui, item, true, true);
}

} // namespace verbs
