// A float that a pin hands in and that is no finite number (a corrupt restore, a faulty peer)
// keeps the value that was: the desk holds none, sends none on and saves none, so its save
// stays the one it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dsp_link/blob_layouts.h"
#include "dsp_link_recording_gui.h"
#include "patch_round_trip_support.h"

namespace {

// A desk with one of everything the pins carry a float of.
const char* const kDesk[] = {
    "HARD_RESET",
    "SET NUM_SOURCE 2",
    "SET NUM_TARGET 2",
    "SET NUM_GROUP 1",
    "SET NUM_ROOM 1",
    "POS R1 X:-100 Y:-100 W:300 H:300",
    "LEVEL S1 -6",
    "SET_SIZE S1 2",
    "LEVEL T1 -3",
    "GROUPIFY S1 S2 G1",
    "SET_MOVEMENT G1 X:1 Y:2 OFF",
    "CABLE S1 T1 X:-12",
    "INPUT_MIXER S1 LEVEL_PIN 1 -6",
    "FEEDBACK S1 T1 0.5",
    "DELAY S1 ON TIME:20",
    "FILTER S1 BAND:2 ENABLE TYPE:PEAK F:400 G:4.5 BW:1.25",
    "FILTER S1 ON",
    "DYNAMICS S1 GATE ON",
    "NOTE X:10 Y:20 S:3 RED:1 GREEN:0.5 BLUE:0 L:1 \"HI\"",
    "SLICE_M S:1 X:2\tS1\tS2",
    "SLICE_L S:1 X:2\t0.5\t1",
};

struct Field {
    const char* what;
    int32_t pin;
    size_t at; // byte of the float in the pin's value
};

// The first record's float of each kind, as the blobs lay them out.
const Field kFields[] = {
    {"source level", 9, 12},
    {"source phase", 9, 16},
    {"source size", 9, 20},
    {"target level", 8, 12},
    {"target radius", 8, 20},
    {"group level", 10, 8},
    {"group movement", 10, 16},
    {"group rotation speed", 10, 24},
    {"room level", 7, 0},
    {"cable level", 11, 0},
    {"cable phase", 11, 4},
    {"note size", 28, 20},
    {"note colour", 28, 24},
    {"slice level", 31, 260},
    {"slice x", 31, 516},
    {"input delay", 12, blob_layout::kDelayHeadSize + 4},
    {"eq band frequency", 13, 8 + 72 + 8},
    {"eq band gain", 13, 8 + 72 + 12},
    {"dynamics attack", 14, 4},
    {"dynamics point", 14, 28},
    {"input mixer gain", 22, 332},
    {"input mixer master", 22, 908},
    {"feedback gain", 27, 332},
};

std::vector<uint8_t> withFloat(std::vector<uint8_t> bytes, size_t at, float value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
}

TEST(PinNonFiniteValues, AFloatThatIsNoFiniteNumberKeepsTheValueThatWas) {
    auto gui = makeGui();
    for (const char* line : kDesk) ASSERT_EQ(gui->executeCommandString(line), 0) << line;
    gui->sendStateToDsp();
    const std::string before = gui->composePatchText(0);
    for (const Field& field : kFields) {
        const std::vector<uint8_t> sent = gui->lastSent(field.pin);
        ASSERT_GE(sent.size(), field.at + 4) << field.what;
        for (float bad :
             {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
              -std::numeric_limits<float>::infinity()}) {
            SCOPED_TRACE(std::string(field.what) + " " + std::to_string(bad));
            gui->deliver(field.pin, withFloat(sent, field.at, bad));
            const std::string saved = gui->composePatchText(0);
            const auto differ = patch_test::firstDifferingLines(before, saved);
            EXPECT_EQ(differ.number, 0) << differ.left << " | " << differ.right;
            gui->sendStateToDsp();
            const std::vector<uint8_t> back = gui->lastSent(field.pin);
            ASSERT_GE(back.size(), field.at + 4);
            float sentOn = 0.0f;
            std::memcpy(&sentOn, back.data() + field.at, sizeof sentOn);
            EXPECT_TRUE(std::isfinite(sentOn));
        }
    }
}

// A note's size or box that is no finite number is worked out from the rest of the note, as
// NOTE does, not taken from whatever the note table's slot held before: the note saves where
// it was.
TEST(PinNonFiniteValues, ANotesSizeAndBoxComeFromItsTextAndHeight) {
    auto first = makeGui();
    ASSERT_EQ(
        first->executeCommandString("NOTE X:100 Y:50 S:20 RED:1 GREEN:1 BLUE:1 L:1 \"HELLO\""), 0);
    first->sendNotesBlob();
    const std::string saved = first->writeNoteLines();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (size_t at : {size_t{8}, size_t{12}, size_t{20}}) { // width, height, size
        SCOPED_TRACE(at);
        auto second = makeGui();
        second->deliver(28, withFloat(first->lastSent(28), at, nan));
        ASSERT_EQ(second->noteCount, 1);
        EXPECT_EQ(second->writeNoteLines(), saved);
    }
}

} // namespace
