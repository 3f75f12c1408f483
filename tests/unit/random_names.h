// Random names as a person gives them, each taken only when NAME accepts it, on a stereo stage
// with a setting of every kind on its items; shared by the round trip through a patch file and
// the restart through qxhost.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "app/qx_gui.h"
#include "stereo_stage.h"

namespace random_names {

// What the naming entry types: letters (upper case), digits, and the other keys' characters,
// with the mappings of its keys (the semicolon key types ":", the backquote key "'", SHIFT+2 a
// quote) and the first key's own characters.
inline const std::string kEntryCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_*+-./:=,'[\\]\"`;";

// One to fifteen characters; one name in five a number, half of those a speaker's 1 to 8.
inline std::string randomName(std::mt19937& random) {
    const int length = 1 + static_cast<int>(random() % QX_GUI::kMaxNameLength);
    std::string name;
    if (random() % 5 == 0) {
        if (random() % 2 == 0) return std::string(1, static_cast<char>('1' + random() % 8));
        if (random() % 3 == 0) name = "-";
        for (int i = 0; i < length && name.size() < 8; ++i)
            name += static_cast<char>('0' + random() % 10);
        if (random() % 3 == 0) name += ".5";
        return name;
    }
    for (int i = 0; i < length; ++i) name += kEntryCharacters[random() % kEntryCharacters.size()];
    return name;
}

// The stereo stage, with a delay switched off, a cable at level 0, the cables' and a feedback
// path's switches, and a stored selection besides: lines a patch writes with a word or a number
// after the names.
inline std::vector<std::string> stageLines() {
    std::vector<std::string> lines = stereo_stage::kLines;
    for (const char* line :
         {"DELAY S1 OFF TIME:1.5", "CABLE S2 T1 X:-INF", "TOGGLE_CABLE_MUTE S1 T1 1",
          "TOGGLE_CABLE_PHASE S2 T2 -1", "TOGGLE_CABLE_USE_GROUP S1 T2 0", "FEEDBACK T1 S2 0.25",
          "TOGGLE_FEEDBACK_MUTE T1 S2 1", "TOGGLE_FEEDBACK_PHASE T1 S2 -1", "SEL X:2 S1 T2"})
        lines.push_back(line);
    return lines;
}

// The handles of the stage's six items, in the order they are named.
inline const std::vector<std::string> kHandles = {"S1", "S2", "T1", "T2", "G1", "R1"};

// A name that NAME accepts for the item of the handle, found by trying random ones; the item
// keeps it. Empty when none was found.
inline std::string nameItem(QX_GUI& gui, const std::string& handle, std::mt19937& random) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const std::string name = randomName(random);
        if (gui.executeCommandString("NAME " + handle + " " + name) == 0) return name;
    }
    return "";
}

} // namespace random_names
