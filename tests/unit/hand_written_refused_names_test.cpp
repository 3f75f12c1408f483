// Files written by hand that give refused names (tests/fixtures/hand_written): each line reads
// every item its verb reads, as the builds before the naming rules read it. Each probe loads as
// the same stage written with the items it reached (`taken`), whole file compared; so does the
// earlier build's own save of the probe (`saved`, made with tools/save-with-earlier-build.sh:
// mixer_line and room_number by 35bc558, the others by 0486881), and a reload of the save gives it
// back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "patch_round_trip_support.h"
#include "same_file_expectation.h"

namespace {

using patch_test::loadAndSave;
using patch_test::LoadedText;

const std::string kFixtures = std::string(QX_SOURCE_DIR) + "/tests/fixtures/hand_written/";

struct HandWrittenProbe {
    const char* name;
    std::vector<std::string> held; // lines the save holds
};

const HandWrittenProbe kProbes[] = {
    // T3 is named OFFSTAGE, refused: the feedback path and the side chain reach it.
    {"feedback_and_side_chain",
     {"FEEDBACK T1 S1 0.5000", "FEEDBACK T3 S1 0.5000", "SIDECHAIN S1 T3 POST_FILTER"}},
    // S3 is named OH-L, and T3 given S3, source 3's handle: the line mutes both cables.
    {"cable_switch",
     {"TOGGLE_CABLE_MUTE OH-L T2 1", "CABLE OH-L T3 X:0.000", "TOGGLE_CABLE_MUTE OH-L T3 1"}},
    // S2 is named ADD_PIN, and S3 given 3, which S4 holds: the mixer's items end at its
    // sub-verb, so the pin and its level are the line's own.
    {"mixer_line",
     {"# INPUT_MIXER 1", "INPUT_MIXER S1 ADD_PIN 3", "INPUT_MIXER S1 LEVEL_PIN 3 -6.0000"}},
    // S1 is named 2, and R4 given 2: the name pass finds the source first, so the verb reads
    // the number as room 3 (rooms count from 0).
    {"room_number",
     {"POS R3 X:0.00 y:0.00 w:120.00 h:120.00", "POS R4 X:-110.00 y:-200.00 w:100.00 h:100.00"}},
    // S2 and T3 are given OFFSTAGE, refused for both; the earlier build's save names T3's mixer
    // so, and the mixer line reads only targets.
    {"mixer_of_a_name_given_twice", {"OUTPUT_MIXER T3 LEVEL_MASTER -4.0000"}},
    // An undo of the refused NAME gives S6 back to the sixth source alone.
    {"undo_of_name", {"SET_SIZE S6 6.00", "SET_SIZE S5 1.00"}},
};

TEST(HandWrittenRefusedNames, EachLineReadsEveryItemItsVerbReads) {
    for (const HandWrittenProbe& probe : kProbes) {
        SCOPED_TRACE(probe.name);
        const std::string base = kFixtures + probe.name;
        const LoadedText taken = loadAndSave(patch_test::readFile(base + ".taken.txt"));
        ASSERT_EQ(taken.failed, std::vector<std::string>());

        const LoadedText probed = loadAndSave(patch_test::readFile(base + ".probe.txt"));
        EXPECT_EQ(probed.failed, std::vector<std::string>());
        expectSameFile(taken.saved, probed.saved, "the probe");
        for (const std::string& line : probe.held)
            EXPECT_TRUE(patch_test::holdsLines(probed.saved, line)) << line;

        const LoadedText earlier = loadAndSave(patch_test::readFile(base + ".saved.txt"));
        EXPECT_EQ(earlier.failed, std::vector<std::string>());
        expectSameFile(taken.saved, earlier.saved, "the earlier build's save");
        expectSameFile(probed.saved, loadAndSave(probed.saved).saved, "a reload of the save");
    }
}

} // namespace
