// Two sources and two speakers, a group and a room, with cables, filters, a delay, dynamics and
// side chains: a stage whose settings must stay on their items whatever the items are named.
#pragma once

#include <string>
#include <vector>

namespace stereo_stage {

inline const std::vector<std::string> kLines = {
    "HARD_RESET",
    "SET NUM_ROOM 1",
    "SET NUM_TARGET 2",
    "SET NUM_SOURCE 2",
    "SET NUM_GROUP 1",
    "CABLE S1 T1",
    "CABLE S2 T2",
    "CABLE S1 T2 X:-12",
    "FILTER T1 BAND:1 ENABLE TYPE:LS F:80 G:6 BW:1",
    "FILTER T1 ON",
    "FILTER S2 BAND:3 ENABLE TYPE:PEAK F:1000 G:-3 BW:1",
    "FILTER S2 ON",
    "DELAY T2 ON TIME:3",
    "DYNAMICS T2 COMPRESSOR ON",
    "SIDECHAIN T1 T2 PRE_DELAY",
    "DYNAMICS S1 GATE ON",
    "SIDECHAIN S2 S1 PRE_FILTER"};

} // namespace stereo_stage
