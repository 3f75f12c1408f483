// Stages at the int32 range's ends (tests/fixtures/stage_reach, exact files): a group in a room
// spanning the range, and rooms reaching past it. Shared by the gesture tests and the window
// tests, which drag on them and compare with the same stage in a small room.
#pragma once

#include <string>
#include <vector>

#include "patch_round_trip_support.h"

namespace stage_reach {

inline const std::string kFixtures = std::string(QX_SOURCE_DIR) + "/tests/fixtures/stage_reach/";
inline const std::string kGroupInASpanningRoom = "group_in_a_room_spanning_the_range";
inline const std::string kRoomsPastTheRange = "rooms_past_the_range";
inline const std::string kSpanningRoomLine =
    "POS R1 X:-2147483648 Y:-2147483648 W:4294967296 H:4294967296";
inline const std::string kSmallRoomLine = "POS R1 X:-400 Y:-300 W:800 H:600";

// The probe's lines, with R1's line given as `roomLine` when one is given.
inline std::vector<std::string> probeLines(const std::string& name,
                                           const std::string& roomLine = "") {
    std::vector<std::string> lines;
    std::string text = patch_test::readFile(kFixtures + name + ".probe.txt");
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        lines.push_back(!roomLine.empty() && line == kSpanningRoomLine ? roomLine : line);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

} // namespace stage_reach
