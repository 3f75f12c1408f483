// The probes of mixers reached by number beside items named by numbers
// (tests/fixtures/number_addressed_mixers, exact files), with what their save holds; shared by
// the round trip through a patch file and the restart through qxhost.
#pragma once

#include <string>

namespace number_addressed {

inline const std::string kFixtures =
    std::string(QX_SOURCE_DIR) + "/tests/fixtures/number_addressed_mixers/";

struct Probe {
    const char* name;
    const char* held; // the mixer's heading and its first line in the save
};

inline const Probe kProbes[] = {
    // S3 goes to virtual channel 5, so mixer 3 is reached by number while S1 is named 1.
    {"same_kind_moved", "# INPUT_MIXER 3\nINPUT_MIXER 01 ADD_PIN 9"},
    // The speaker named 1 is of the other kind: the number read as its name failed the line.
    {"other_kind_lost", "# INPUT_MIXER 3\nINPUT_MIXER 01 ADD_PIN 9"},
    // Past the two targets in use no speaker reaches mixer 7; a source holds its number 5.
    {"past_the_count", "# OUTPUT_MIXER 7\nOUTPUT_MIXER 05 ADD_PIN 9"},
};

inline std::string probePath(const Probe& probe) {
    return kFixtures + probe.name + ".probe.txt";
}

} // namespace number_addressed
