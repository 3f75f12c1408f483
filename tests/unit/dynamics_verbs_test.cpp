// The DYNAMICS editor's settings, the dynamics verbs and the dynamics patch section.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "patch_round_trip_support.h"
#include "processing_test_support.h"

using namespace processing_test;

namespace {

// Fixture for the dynamics tests: s(i) reads input (source) record i, and t(i) reads output
// (target) record i of the stage under test.
struct DynamicsTest : ::testing::Test, ProcessingStage {
    const DynamicsRecord& s(int i) const { return gui->inputDynamics[i]; }
    const DynamicsRecord& t(int i) const { return gui->outputDynamics[i]; }
};

// Every field of two records, the table included.
void expectSameRecord(const DynamicsRecord& a, const DynamicsRecord& b, const std::string& why) {
    // The why text is appended to every failure, so a loop names the case that failed.
    EXPECT_EQ(a.channel, b.channel) << why;
    EXPECT_EQ(a.type, b.type) << why;
    EXPECT_EQ(a.mode, b.mode) << why;
    EXPECT_EQ(a.active, b.active) << why;
    EXPECT_EQ(a.attack, b.attack) << why;
    EXPECT_EQ(a.release, b.release) << why;
    EXPECT_EQ(a.thresholdX, b.thresholdX) << why;
    EXPECT_EQ(a.ratio, b.ratio) << why;
    EXPECT_EQ(a.knee, b.knee) << why;
    // Points hold five x,y pairs: p0 at indices 0 and 1, p1.x at 2, p2.x at 4, p4.y at 9.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(a.points[k], b.points[k]) << why << " point " << k;
    EXPECT_EQ(a.attackCoefficient, b.attackCoefficient) << why;
    EXPECT_EQ(a.releaseCoefficient, b.releaseCoefficient) << why;
    // The curve table is compared byte by byte with memcmp, so it must match bit for bit.
    EXPECT_EQ(std::memcmp(a.curve, b.curve, sizeof a.curve), 0) << why << " table";
    EXPECT_EQ(a.channelIndex, b.channelIndex) << why;
    EXPECT_EQ(a.direction, b.direction) << why;
    EXPECT_EQ(a.sideChainLocation, b.sideChainLocation) << why;
}

// A person's first load sets the record up at the defaults, the record that the first store
// sets up after a load that only showed it.
TEST_F(DynamicsTest, FirstLoadSetsUpTheDefaults) {
    // A copy taken before any load. The show-only load must leave the record exactly like it and
    // keep the edit curve disabled.
    const DynamicsRecord blank = s(2);
    gui->loadDynamicsPanel(1, 2, EditorLoad::ShowOnly);
    expectSameRecord(s(2), blank, "only shown");
    EXPECT_EQ(gui->dynamicsEditor.dynamicsEditCurve.enabled, 0);
    gui->sendDynamicsSettings(1, 2);
    DynamicsRecord stored = s(2);
    EXPECT_EQ(stored.channel, 2) << "a store writes the channel";
    stored.channel = 255; // a set-up leaves the blank record's channel
    // Restoring the blank record lets the plain load below do the same set-up that the store after
    // a show-only load did.
    gui->inputDynamics[2] = blank;
    gui->loadDynamicsPanel(1, 2);
    const DynamicsRecord& r = s(2);
    expectSameRecord(r, stored, "set up by the load");
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.attack, 250.0f);
    EXPECT_EQ(r.release, 250.0f);
    EXPECT_EQ(r.attackCoefficient, 0.9995824f);
    // Default points lie on the identity line, with the threshold at x 0.5 and a knee from 0.45 to
    // 0.55.
    const float line[10] = {0, 0, 0.45f, 0.45f, 0.5f, 0.5f, 0.55f, 0.55f, 1, 1};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(r.points[k], line[k]);
    EXPECT_EQ(r.channelIndex, 2);
    EXPECT_EQ(r.direction, 1);
    EXPECT_EQ(r.sideChainLocation, 2);
    EXPECT_EQ(gui->dynamicsEditor.dynamicsPanelKind, 1);
    EXPECT_EQ(gui->dynamicsEditor.dynamicsPanelIndex, 2);

    // A record in use keeps its switch.
    gui->inputDynamics[2].mode = 1;
    gui->loadDynamicsPanel(1, 2);
    EXPECT_EQ(gui->dynamicsEditor.dynamicsEditCurve.enabled, 1);

    // Kind 3 is refused outright, and an index of -1 or 64 is refused as out of range; none of
    // these moves the editor off item 2.
    struct Refusal {
        int kind, index;
        const char* status;
    } refusals[] = {{3, 0, "CAN'T RETRIEVE DYNAMICS SETTINGS"},
                    {1, -1, "dynamics target not in range"},
                    {2, 64, "dynamics target not in range"}};
    for (const Refusal& r2 : refusals) {
        gui->loadDynamicsPanel(r2.kind, r2.index);
        EXPECT_EQ(gui->console.statusMessage, r2.status);
        EXPECT_EQ(gui->dynamicsEditor.dynamicsPanelIndex, 2);
    }
    // A store with a bad index reports the source wording, not the target one.
    gui->sendDynamicsSettings(1, -1);
    EXPECT_EQ(gui->console.statusMessage, "dynamics source not in range");
}

// dB values map to 1 + dB/60 on the curve: -30 gives 0.5, -12 gives 0.8, Y2:-45 gives 0.25 and
// LIMIT:-6 gives 0.9. Type words set the type (compressor 0, limiter 4, shaper 7), and an attack
// of 5000 is kept as 2000.
TEST_F(DynamicsTest, DynamicsLinesShapeTheCurve) {
    struct Case {
        const char* line;
        float p[10]; // expected points of S1
        int type;
        float attack;
    } cases[] = {
        {"DYNAMICS S1 COMPRESSOR THRESHOLD:-30",
         {0, 0, 0.45f, 0.45f, 0.5f, 0.5f, 0.55f, 0.55f, 1, 1},
         0,
         250},
        {"DYNAMICS S1 COMPRESSOR THRESHOLD:-12",
         {0, 0, 0.72f, 0.72f, 0.8f, 0.8f, 0.82f, 0.82f, 1, 1},
         0,
         250},
        {"DYNAMICS S1 ON ATTACK:5000",
         {0, 0, 0.45f, 0.45f, 0.5f, 0.5f, 0.55f, 0.55f, 1, 1},
         0,
         2000},
        {"DYNAMICS S1 LIMITER THRESHOLD:-20 LIMIT:-6",
         {0, 0, 0.81f, 0.81f, 0.9f, 0.9f, 0.91f, 0.9f, 1, 0.9f},
         4,
         250},
        {"DYNAMICS S1 SHAPER X2:-30 Y2:-45",
         {0, 0, 0.5f, 0.25f, 0.5f, 0.5f, 0.8f, 0.8f, 1, 1},
         7,
         250},
    };
    for (const Case& c : cases) {
        // Each case starts from a default record, so no earlier line shapes it.
        gui->inputDynamics[0] = DynamicsRecord();
        run(c.line);
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR(s(0).points[k], c.p[k], 1e-5) << c.line << " " << k;
        EXPECT_EQ(s(0).type, c.type) << c.line;
        EXPECT_EQ(s(0).attack, c.attack) << c.line;
        EXPECT_TRUE(flag(kSendInputDynamics)) << c.line;
    }
    // X2: means nothing to a compressor; the later type word wins.
    gui->inputDynamics[0] = DynamicsRecord();
    // X2 is ignored for a compressor, so p1.x stays 0.45.
    run("DYNAMICS S1 COMPRESSOR X2:-30");
    EXPECT_NEAR(s(0).points[2], 0.45f, 1e-6);
    // With two type words in one line, GATE, the later one, gives type 5.
    run("DYNAMICS S1 COMPRESSOR GATE");
    EXPECT_EQ(s(0).type, 5);
}

TEST_F(DynamicsTest, RatioIsKeptAndReadableFromTheCurve) {
    // Threshold -20 puts p2.x near 0.667, so ratio 4 needs p4.y near 0.75: (1 - 0.667) / (0.75 -
    // 0.667) = 4. ON sets mode 1.
    run("DYNAMICS S1 ON COMPRESSOR THRESHOLD:-20 RATIO:4");
    const DynamicsRecord& r = s(0);
    EXPECT_EQ(r.ratio, 4.0f);
    // The editor reads a compressor's ratio back as (1 - p2.x) / (p4.y - p2.x).
    EXPECT_NEAR((1.0f - r.points[4]) / (r.points[9] - r.points[4]), 4.0f, 1e-4);
    EXPECT_EQ(r.mode, 1);
}

TEST_F(DynamicsTest, TypeWordsRunOneModeLinePerItem) {
    // There are two items, so the type word runs its mode line once for S1 and once for S2.
    const auto lines = run("DYNAMICS S1 S2 GATE");
    int modeLines = 0;
    for (const std::string& l : lines) modeLines += l == "-> DYNAMICS_MODE GATE" ? 1 : 0;
    EXPECT_EQ(modeLines, 2);
    EXPECT_EQ(s(0).type, 5);
    EXPECT_EQ(s(1).type, 5);
    // The editor is back on the item it showed before (none: it stays so).
    EXPECT_EQ(gui->dynamicsEditor.dynamicsPanelIndex, 1);
}

// The editor's drawing table is built once, after all records: it must be the table of the
// curve the editor ends on, whether it goes back to a shown item or stays on the last one.
TEST_F(DynamicsTest, AManyItemLineLeavesTheEditorTableOfItsFinalCurve) {
    // Runs once with the editor on S2 and once with it showing nothing.
    for (bool shown : {true, false}) {
        if (shown)
            gui->loadDynamicsPanel(1, 1);
        else
            gui->dynamicsEditor.dynamicsPanelKind = 0; // the editor shows nothing
        run("DYNAMICS S1 S2 S3 T1 COMPRESSOR ON THRESHOLD:-20 RATIO:4 KNEE:30");
        DynamicsCurve& curve = gui->dynamicsEditor.dynamicsEditCurve;
        // The table the line left is saved, then rebuilt from the final curve at the plot width.
        // The two must be equal, and the table size must equal that width.
        std::vector<float> after(curve.table, curve.table + DynamicsCurve::kTableSize);
        curve.buildTable(static_cast<int32_t>(curve.plotWidth));
        EXPECT_EQ(after, std::vector<float>(curve.table, curve.table + DynamicsCurve::kTableSize))
            << (shown ? "shown item" : "last item");
        EXPECT_EQ(curve.tableSize, curve.plotWidth);
    }
}

TEST_F(DynamicsTest, DynamicsModeTemplatesAndMarqueeCopy) {
    gui->loadDynamicsPanel(2, 0);
    run("DYNAMICS_MODE LIMITER"); // only LIMIT means the limiter
    // LIMITER is not taken as the limiter, so the type stays 0 on both the editor curve and T1.
    EXPECT_EQ(gui->dynamicsEditor.dynamicsEditCurve.dynamicsType, 0);
    EXPECT_EQ(t(0).type, 0);
    run("DYNAMICS_MODE FOLLOW");
    // FOLLOW gives type 6 and puts p1.x at 0.2.
    EXPECT_EQ(t(0).type, 6);
    EXPECT_EQ(t(0).points[2], 0.2f);
    // Shown items strictly inside the marquee take the type, table and points.
    setMarquee(*gui, 305, 290, 325, 310); // S2 and S3
    // A default record has type 255, so S1, outside the marquee, can be seen to stay untouched.
    gui->inputDynamics[0] = DynamicsRecord();
    run("DYNAMICS_MODE EQ");
    EXPECT_EQ(s(1).type, 8);
    EXPECT_EQ(s(2).type, 8);
    EXPECT_EQ(s(0).type, 255);
    // The marquee items take the editor's table, which is the one T1 now holds.
    EXPECT_EQ(std::memcmp(s(1).curve, t(0).curve, sizeof s(1).curve), 0);
}

TEST_F(DynamicsTest, CopyPasteAndReset) {
    // An editor that shows no item holds no item's settings: nothing is copied.
    auto lines = run("COPY_DYNAMICS");
    EXPECT_TRUE(printed(lines, "CAN'T RETRIEVE DYNAMICS SETTINGS"));
    EXPECT_EQ(gui->dynamicsClipboardFull, 0);
    // PASTE_DYNAMIC pastes onto the editor's item and PASTE_DYNAMICS onto named items; with an
    // empty clipboard, both refuse.
    lines = run("PASTE_DYNAMIC");
    EXPECT_TRUE(printed(lines, "NO DYNAMICS IN CLIPBOARD!"));
    lines = run("PASTE_DYNAMICS S1");
    EXPECT_TRUE(printed(lines, "NO DYNAMICS IN CLIPBOARD!"));

    // A source keyed on a target, pasted onto a source, is keyed on itself after filtering.
    run("DYNAMICS S1 ON GATE THRESHOLD:-40");
    // Before the copy, S1 is keyed on target index 1; direction 2 marks a target key.
    gui->inputDynamics[0].direction = 2;
    gui->inputDynamics[0].channelIndex = 1;
    gui->loadDynamicsPanel(1, 0);
    run("COPY_DYNAMICS");
    gui->inputDynamics[2].ratio = 3.0f;
    // Pasted onto S3 (index 2), the type comes across, but the key becomes S3 itself: index 2,
    // direction 1, location 2, channel 2.
    run("PASTE_DYNAMICS S3");
    EXPECT_EQ(s(2).type, 5);
    EXPECT_EQ(s(2).channelIndex, 2);
    EXPECT_EQ(s(2).direction, 1);
    EXPECT_EQ(s(2).sideChainLocation, 2);
    EXPECT_EQ(s(2).channel, 2);

    // Pasting through the editor keeps the shown item's ratio.
    gui->loadDynamicsPanel(1, 3);
    gui->inputDynamics[3].ratio = 2.0f;
    gui->loadDynamicsPanel(1, 3);
    run("PASTE_DYNAMIC");
    EXPECT_EQ(s(3).ratio, 2.0f);
    EXPECT_EQ(s(3).type, 5);

    // RESETDYNAMICS S4 returns record 3 to type 0 and mode 0 and reloads the editor, whose p2.x
    // goes back to the default 0.5.
    run("RESETDYNAMICS S4");
    EXPECT_EQ(s(3).type, 0);
    EXPECT_EQ(s(3).mode, 0);
    EXPECT_EQ(gui->dynamicsEditor.dynamicsEditCurve.points[2].x, 0.5f); // the editor was reloaded

    // Kind 2 resets the output records, leaving T6's channel at 255.
    gui->resetDynamics(2);
    EXPECT_EQ(t(5).channel, 255);
    EXPECT_EQ(gui->console.statusMessage, "RESETTING OUTPUT DYNAMICS");
}

// After HARD_RESET, as after every patch load, the editor shows no item but holds the settings
// it last took: COPY_DYNAMICS copies them, and the item pasted on is keyed on itself as the
// copied item was. An editor that never took a record copies nothing, HARD_RESET or not.
TEST_F(DynamicsTest, CopyAfterHardResetCopiesWhatTheEditorLastTook) {
    // No record has been taken yet, so after HARD_RESET there is nothing to copy.
    run("HARD_RESET");
    EXPECT_TRUE(printed(run("COPY_DYNAMICS"), "CAN'T RETRIEVE DYNAMICS SETTINGS"));
    EXPECT_EQ(gui->dynamicsClipboardFull, 0);

    patch_test::ScratchFolder scratch{"copy_dynamics"};
    const std::string patch = scratch.path + "/PATCH.txt";
    patch_test::writeFile(patch, "HARD_RESET\nSET_MASTER -6\n");
    // Two ways to leave the editor showing nothing after it took a record: a HARD_RESET after
    // selecting S3, and a patch load after selecting T2.
    const struct {
        const char* what;
        std::function<void()> before;
        const char* paste;
        int32_t kind, index; // the item pasted on
        const char* written; // its lines in a patch
    } ways[] = {
        {"SELECT S3, then HARD_RESET",
         [&] {
             run("SELECT S3");
             run("HARD_RESET");
         },
         "PASTE_DYNAMICS S2", 1, 1,
         "DYNAMICS S2 OFF COMPRESSOR ATTACK:250 RELEASE:250 THRESHOLD:-30.000 RATIO:1.000 "
         "KNEE:18.000\nSIDECHAIN S2 INTERNAL POST_FILTER\n"},
        {"SELECT T2, then a patch loaded",
         [&] {
             run("SELECT T2");
             patch_test::loadPatch(*gui, patch);
         },
         "PASTE_DYNAMICS T3", 2, 2,
         "DYNAMICS T3 OFF COMPRESSOR ATTACK:250 RELEASE:250 THRESHOLD:-30.000 RATIO:1.000 "
         "KNEE:18.000\nSIDECHAIN T3 INTERNAL POST_FILTER\n"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        way.before();
        ASSERT_EQ(gui->dynamicsEditor.dynamicsPanelKind, -1) << "the editor shows no item";
        // The copy must return 0; on failure, the console's last error is printed.
        EXPECT_EQ(gui->executeCommandString("COPY_DYNAMICS"), 0) << gui->console.lastError;
        EXPECT_EQ(gui->dynamicsClipboardFull, 1);
        run(way.paste);
        // The pasted item writes a default OFF compressor keyed on itself, with INTERNAL
        // POST_FILTER.
        EXPECT_EQ(gui->writeDynamicsPatchSection(way.index, way.kind), way.written);
    }
}

TEST_F(DynamicsTest, SyndicationKeepsMembersSideChains) {
    run("DYNAMICS S1 S2 S3 ON");
    // S2 is keyed on S4 (index 3) at PRE_DELAY, which is location 0.
    run("SIDECHAIN S4 S2 PRE_DELAY");
    gui->loadDynamicsPanel(1, 0);
    // S1 becomes a compander, type 2.
    run("DYNAMICS S1 COMPANDER X3:-10");
    setMarquee(*gui, 290, 290, 315, 310); // S1, S2
    gui->syndicationMode = 1;
    gui->loadDynamicsPanel(1, 0);
    clearFlags();
    // Syndication copies S1's type to S2 in the marquee but keeps S2's key 3 and location 0. S3,
    // outside the marquee, stays type 0, and both dynamics flags are raised.
    gui->syndicateDynamics(false, false, false);
    EXPECT_EQ(s(1).type, 2);
    EXPECT_EQ(s(1).channelIndex, 3);
    EXPECT_EQ(s(1).sideChainLocation, 0);
    EXPECT_EQ(s(2).type, 0); // outside the marquee
    EXPECT_TRUE(flag(kSendInputDynamics) && flag(kSendOutputDynamics));
    // With the third argument true, S2's key index becomes 1, its own index.
    gui->syndicateDynamics(false, false, true);
    EXPECT_EQ(s(1).channelIndex, 1);
}

TEST_F(DynamicsTest, SidechainLines) {
    run("DYNAMICS S1 S2 S3 T1 T2 ON");
    // In each line, the first item is the key and the items after it are keyed on it. PRE_FILTER
    // gives location 1, POST_DYNAMICS gives 3, and a line with no location word gives 2.
    struct Case {
        const char* line;
        int kind, index; // the record checked
        int key, keyKind, location;
        const char* error;
    } cases[] = {
        {"SIDECHAIN S1 S2 S3 PRE_FILTER", 1, 2, 0, 1, 1, nullptr},
        {"SIDECHAIN T1 S1 T2", 2, 1, 0, 2, 2, nullptr},
        {"SIDECHAIN S1 T1 POST_DYNAMICS", 2, 0, 0, 1, 3, nullptr},
        {"SIDECHAIN T1 INTERNAL", 2, 0, 0, 2, 2, nullptr}, // never after its own dynamics
        {"SIDECHAIN S1 S2 POST_DYNAMICS", 1, 1, 0, 1, 1, nullptr},
        {"SIDECHAIN S1 S2 INTERNAL", 1, 1, 1, 1, 1, nullptr},
        {"SIDECHAIN T1 S1", 1, 0, 0, 1, 2, "NO COMPATIBLE NODES SEPCIFIED FOR THIS SIDECHAIN TYPE"},
        {"SIDECHAIN S1", 1, 0, 0, 1, 2, "NOT ENOUGH NODES SPECIFIED"},
    };
    // Cases run in order on one stage, so each sees what earlier lines set. A refused line prints
    // its error and leaves the checked record as it was.
    for (const Case& c : cases) {
        const auto lines = run(c.line);
        const DynamicsRecord& r = c.kind == 1 ? s(c.index) : t(c.index);
        EXPECT_EQ(r.channelIndex, c.key) << c.line;
        EXPECT_EQ(r.direction, c.keyKind) << c.line;
        EXPECT_EQ(r.sideChainLocation, c.location) << c.line;
        if (c.error) {
            EXPECT_TRUE(printed(lines, c.error)) << c.line;
        } else {
            EXPECT_TRUE(flag(kSendInputDynamics) && flag(kSendOutputDynamics)) << c.line;
        }
    }
}

TEST_F(DynamicsTest, PatchSectionTexts) {
    // A record that was never set up, or only shown, writes no section.
    EXPECT_EQ(gui->writeDynamicsPatchSection(0, 1), ""); // never set up
    gui->loadDynamicsPanel(1, 0, EditorLoad::ShowOnly);
    EXPECT_EQ(gui->writeDynamicsPatchSection(0, 1), "");
    gui->loadDynamicsPanel(1, 0);
    EXPECT_EQ(gui->writeDynamicsPatchSection(0, 1),
              "DYNAMICS S1 OFF COMPRESSOR ATTACK:250 RELEASE:250 THRESHOLD:-30.000 "
              "RATIO:1.000 KNEE:18.000\n"
              "SIDECHAIN S1 INTERNAL POST_FILTER\n");

    // A gate writes LIMIT and no RATIO, and the attack keeps its typed 12.9.
    run("DYNAMICS T2 ON GATE ATTACK:12.9 THRESHOLD:-40 LIMIT:-3");
    run("SIDECHAIN S3 T2 PRE_DELAY");
    EXPECT_EQ(gui->writeDynamicsPatchSection(1, 2),
              "DYNAMICS T2 ON GATE ATTACK:12.9 RELEASE:250 THRESHOLD:-40.000 KNEE:18.000 "
              "LIMIT:-3.000 \n"
              "SIDECHAIN S3 T2 PRE_DELAY\n");

    // A follower writes only attack and release.
    run("DYNAMICS S2 ON FOLLOWER RELEASE:100");
    EXPECT_EQ(gui->writeDynamicsPatchSection(1, 1),
              "DYNAMICS S2 ON FOLLOWER ATTACK:250 RELEASE:100\n"
              "SIDECHAIN S2 INTERNAL POST_FILTER\n");

    // A compander writes all five points as dB; the untouched ones keep their defaults.
    run("DYNAMICS S3 OFF COMPANDER X4:-6 Y4:-9");
    EXPECT_EQ(gui->writeDynamicsPatchSection(2, 1),
              "DYNAMICS S3 OFF COMPANDER ATTACK:250 RELEASE:250 X1:-60.000 Y1:-60.000 "
              "X2:-33.000 Y2:-33.000 X3:-30.000 Y3:-30.000 X4:-6.000 Y4:-9.000 X5:0.000 "
              "Y5:0.000\n"
              "SIDECHAIN S3 INTERNAL POST_FILTER\n");
    // Kind 3 names no record, so the section is empty.
    EXPECT_EQ(gui->writeDynamicsPatchSection(0, 3), "");
}

TEST_F(DynamicsTest, PatchSectionsComeBackThroughTheExecutor) {
    const char* setups[] = {
        "DYNAMICS S1 ON COMPRESSOR ATTACK:5 RELEASE:80 THRESHOLD:-17.3 RATIO:3.7 KNEE:25",
        "DYNAMICS S2 OFF LIMITER ATTACK:0.7 KNEE:14 LIMIT:-1.1",
        "DYNAMICS S3 ON GATE THRESHOLD:-47.7 LIMIT:-2",
        "DYNAMICS S4 ON SHAPER X2:-51.3 Y2:-40.1 X3:-29.9 Y3:-33.3 X4:-7.7 Y4:-12.2 Y5:-0.5",
        "DYNAMICS T1 ON FREEFORM ATTACK:1.25 X1:-55 Y1:-59 Y5:-0.1",
        "DYNAMICS T2 ON FOLLOWER ATTACK:33 RELEASE:700",
        "DYNAMICS T3 OFF EQ RELEASE:1999",
        "SIDECHAIN S4 S1 PRE_FILTER",
        "SIDECHAIN S2 T1 POST_DYNAMICS",
        "SIDECHAIN T1 T3 PRE_DELAY",
    };
    // Every setup line must run with return 0 before any section is written.
    for (const char* line : setups) ASSERT_EQ(gui->executeCommandString(line), 0) << line;

    struct Item {
        int kind, index;
    } items[] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}};
    for (const Item& item : items) {
        DynamicsRecord* table = item.kind == 1 ? gui->inputDynamics : gui->outputDynamics;
        const DynamicsRecord saved = table[item.index];
        const std::string section = gui->writeDynamicsPatchSection(item.index, item.kind);
        table[item.index] = DynamicsRecord(); // as a patch load finds it after its reset
        size_t start = 0;
        // The section is run line by line on a default record. It must rebuild the record field
        // for field and then write the same text again.
        while (start < section.size()) {
            const size_t end = section.find('\n', start);
            const std::string line = section.substr(start, end - start);
            EXPECT_EQ(gui->executeCommandString(line), 0) << line;
            start = end + 1;
        }
        expectSameRecord(table[item.index], saved, section);
        EXPECT_EQ(gui->writeDynamicsPatchSection(item.index, item.kind), section);
    }
}

TEST_F(DynamicsTest, EditorSendsItsTableAtOnce) {
    struct Case {
        int kind, index, pin, otherPin;
        size_t records;
    } cases[] = {{1, 2, 14, 17, 4}, {2, 1, 17, 14, 3}};
    // Each case gives the editor's item, its own pin (14 for inputs, 17 for outputs), the other
    // pin, and the record count in the blob (4 inputs, 3 outputs).
    for (const Case& c : cases) {
        gui->loadDynamicsPanel(c.kind, c.index);
        gui->dynamicsEditor.dynamicsEditCurve.attackMs = 12.5f;
        gui->dynamicsEditor.dynamicsEditCurve.points[2].x = 0.375f;
        gui->sent.clear();
        clearFlags();
        // A store from the editor sends the blob of its kind at once and raises no flag, leaving
        // the other pin unsent.
        gui->sendDynamicsSettings(c.kind, c.index);
        EXPECT_FALSE(gui->wasSent(c.otherPin)) << c.kind;
        EXPECT_FALSE(flag(kSendInputDynamics) || flag(kSendOutputDynamics)) << c.kind;
        const std::vector<uint8_t> bytes = gui->lastSent(c.pin);
        // Each record is 860 bytes, and the item's record starts at index times 860, for example
        // 1720 for input 2.
        ASSERT_EQ(bytes.size(), c.records * 860) << c.kind;
        const size_t at = static_cast<size_t>(c.index) * 860;
        EXPECT_EQ(bytes[at], c.index) << c.kind;
        // Byte 0 holds the index and byte 3 the in-use mark. Attack is at 4, threshold x at 12,
        // p2.x at 44 (28 plus 4 per float), index at 848 and kind at 852.
        EXPECT_EQ(bytes[at + 3], 1) << c.kind; // in use
        EXPECT_EQ(wireF32(bytes, at + 4), 12.5f) << c.kind;
        EXPECT_EQ(wireF32(bytes, at + 12), 0.375f) << c.kind;         // threshold x
        EXPECT_EQ(wireF32(bytes, at + 28 + 4 * 4), 0.375f) << c.kind; // third point's x
        EXPECT_EQ(wireI32(bytes, at + 848), c.index) << c.kind;
        EXPECT_EQ(wireI32(bytes, at + 852), c.kind) << c.kind;
    }
}

TEST_F(DynamicsTest, DynamicsLineReachesThePinThroughTheSender) {
    gui->sent.clear();
    // The line only raises the output flag; the sender pass then sends pin 17 with three records.
    run("DYNAMICS T3 ON GATE ATTACK:20");
    gui->sendStateToDsp();
    const std::vector<uint8_t> bytes = gui->lastSent(17);
    ASSERT_EQ(bytes.size(), 3u * 860);
    // T3 is record 2, starting at byte 1720: byte 1 holds the type, byte 2 the on switch, attack
    // sits at 4, and table entry 191 at 80 + 764.
    const size_t at = 2 * 860;
    EXPECT_EQ(bytes[at + 1], t(2).type);
    EXPECT_EQ(bytes[at + 2], 1); // switched on
    EXPECT_EQ(wireF32(bytes, at + 4), 20.0f);
    EXPECT_EQ(wireF32(bytes, at + 80 + 4 * 191), t(2).curve[191]);
}

} // namespace
