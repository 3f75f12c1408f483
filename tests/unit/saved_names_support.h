// A stage whose sources, targets, groups and room each carry a setting of every kind a patch
// writes (cables and their switches, delays, filters, dynamics, side chains both ways, mixers,
// mixers no item routes to and so saved by number, feedback, groups turning and moving, a
// switched-off turn among them, selections, a slice, a note), and the ways its names go through
// a saved patch: loaded by this build, or read as a build before the naming rules read it, each
// NAME line given as written.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/text_services.h"
#include "patch_round_trip_support.h"
#include "random_names.h"

namespace saved_names {

inline std::vector<std::string> stageLines() {
    std::vector<std::string> lines = random_names::stageLines();
    for (const char* line : {"SET NUM_SOURCE 4",
                             "SET NUM_TARGET 4",
                             "POS R1 X:-300 Y:-200 W:600 H:400",
                             "POS S3 X:10 Y:20",
                             "POS S2 X:40 Y:-30",
                             "POS T1 X:-80 Y:60",
                             "GROUPIFY S1 S2 G1",
                             "SET_ROTATION G1 S:30 ON",
                             "SET_MOVEMENT G1 X:0.5 Y:-0.25 ON",
                             "LEVEL G1 -2",
                             "SET NUM_GROUP 2",
                             "GROUPIFY S3 S4 G2",
                             "SET_ROTATION G2 S:10 OFF",
                             "SET_MOVEMENT G2 X:-0.125 Y:0.75 ON",
                             "NOTE X:10 Y:10 S:3 RED:1 GREEN:1 BLUE:1 L:1 \"ALL ON YES\"",
                             "MUTE S2",
                             "SOLO T1",
                             "PHASE S1 T1 -1",
                             "GLOBALZ T2 FALSE",
                             "SET_ZERO T2 120",
                             "LEVEL S1 -3",
                             "LEVEL T2 -1.5",
                             "HIDE T4",
                             "INPUT_MIXER S3 ADD_PIN 9",
                             "OUTPUT_MIXER T3 ADD_PIN 7",
                             "VIRTUALISE S3 12",
                             "VIRTUALISE T3 10",
                             "INPUT_MIXER S1 ADD_PIN 3",
                             "INPUT_MIXER S1 LEVEL_PIN 3 -6",
                             "INPUT_MIXER S1 MUTE_PIN 3",
                             "INPUT_MIXER S2 ADD_PIN 4",
                             "INPUT_MIXER S2 PHASE_PIN 4 -1",
                             "INPUT_MIXER S2 LEVEL_MASTER -2",
                             "OUTPUT_MIXER T2 ADD_PIN 5",
                             "OUTPUT_MIXER T2 PHASE_PIN 5 -1",
                             "OUTPUT_MIXER T2 MUTE_PIN 5",
                             "OUTPUT_MIXER T1 ADD_PIN 3",
                             "OUTPUT_MIXER T1 LEVEL_PIN 3 -3",
                             "DYNAMICS S3 LIMITER ON",
                             "DYNAMICS T3 COMPRESSOR ON",
                             "SIDECHAIN T3 INTERNAL POST_FILTER",
                             "FEEDBACK T2 S1 0.5",
                             "TOGGLE_CABLE_SOLO S2 T2 1",
                             "CABLE S3 T3 T4",
                             "DELAY S2 ON TIME:2",
                             "DELAY T1 OFF TIME:4",
                             "FILTER S1 BAND:2 ENABLE TYPE:PEAK F:500 G:6 BW:1",
                             "FILTER S1 BAND:2 DISABLE",
                             "FILTER S1 OFF",
                             "FILTER T2 BAND:4 ENABLE TYPE:HS F:5000 G:3 BW:1",
                             "FILTER T2 OFF",
                             "DYNAMICS S2 COMPRESSOR ON",
                             "DYNAMICS T1 LIMITER OFF",
                             "SIDECHAIN S1 S2 POST_FILTER",
                             "SIDECHAIN T2 T1 POST_FILTER",
                             "STORE_SLICE 3",
                             "SEL X:4 S1 S2 T1 G1 R1",
                             "TOUCH S1"})
        lines.push_back(line);
    return lines;
}

inline std::unique_ptr<QX_GUI> stage() {
    auto gui = std::make_unique<QX_GUI>();
    for (const std::string& line : stageLines()) gui->executeCommandString(line);
    return gui;
}

// The name of the item of a handle (S1, T2, G1, R1 ...).
inline std::string& nameOf(QX_GUI& gui, const std::string& handle) {
    const int i = std::stoi(handle.substr(1)) - 1;
    switch (handle[0]) {
    case 'S':
        return gui.sources[i].name;
    case 'T':
        return gui.targets[i].name;
    case 'G':
        return gui.groups[i].name;
    default:
        return gui.rooms[i].name;
    }
}

// The patch a stage saves, and the one the stage saves after that file loaded.
struct RoundTrip {
    std::string saved;
    std::string reloaded;
    int32_t loadErrors = 0;
};

// Through a file, as this build loads it.
inline RoundTrip throughFile(QX_GUI& gui, std::unique_ptr<QX_GUI>* loadedOut = nullptr) {
    patch_test::ScratchFolder scratch("saved_names");
    const std::string path = scratch.path + "/NAMED.txt";
    RoundTrip trip;
    trip.saved = gui.composePatchText(0);
    patch_test::writeFile(path, trip.saved);
    auto loaded = std::make_unique<QX_GUI>();
    patch_test::loadPatch(*loaded, path);
    trip.loadErrors = loaded->console.errorCount;
    trip.reloaded = loaded->composePatchText(0);
    if (loadedOut != nullptr) *loadedOut = std::move(loaded);
    return trip;
}

// As a build before the naming rules read the file: every line run in order, each NAME line
// giving its item the name as written.
inline RoundTrip readBeforeTheRules(QX_GUI& gui) {
    RoundTrip trip;
    trip.saved = gui.composePatchText(0);
    auto loaded = std::make_unique<QX_GUI>();
    std::istringstream in(trip.saved);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string verb, item, name;
        words >> verb >> item >> name;
        if (verb == "NAME") {
            nameOf(*loaded, item) = name;
            continue;
        }
        if (loaded->executeCommandString(toUpperCopy(line)) != 0) ++trip.loadErrors;
    }
    loaded->runQueuedLinesNow();
    trip.reloaded = loaded->composePatchText(0);
    return trip;
}

} // namespace saved_names
