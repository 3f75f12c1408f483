// The state sender, compare-before-send, the local-id handshake and the patch checker.
#include <gtest/gtest.h>

#include <functional>

#include "command_test_support.h"
#include "dsp_link_recording_gui.h"
#include "patch_round_trip_support.h"

namespace {

// Sets each of the twenty listed send flags to 1, so one sender pass has every section raised;
// flags not in the list keep their value.
void raiseAll(QX_GUI& gui) {
    for (int flag : {1, 2, 3, 4, 5, 11, 12, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30})
        gui.sendFlags[flag] = 1;
}

// Builds a small stage: two named sources and targets, one room, two groups, and one cable from
// source 0 to target 1 at level 1. Stored selection 1 holds S1 and T2, so the selection sections
// have content to send.
void populate(QX_GUI& gui) {
    gui.sourceCount = 2;
    gui.targetCount = 2;
    gui.roomCount = 1;
    gui.groupCount = 2;
    gui.cableCount = 1;
    gui.cables[0].source = 0;
    gui.cables[0].target = 1;
    gui.cables[0].level = 1.0f;
    for (int i = 0; i < 2; ++i) {
        gui.sources[i].name = "S" + std::to_string(i + 1);
        gui.targets[i].name = "T" + std::to_string(i + 1);
        gui.sources[i].level = 1.0f;
        // Sources sit at x 0 and 10; a later test moves source 1 to 11 so that exactly one
        // source's bytes differ.
        gui.sources[i].x = 10.0f * i;
    }
    gui.storedSelections[1][0] = "S1";
    gui.storedSelections[1][1] = "T2";
}

// Twenty raised flags yield twenty-two pin ids in the listed order. That order is the sender's
// own, not the order of the flag numbers or of the pin ids.
TEST(StateSender, WalksTheFlagsInTheFixedOrder) {
    auto gui = makeGui();
    populate(*gui);
    gui->targets[0].gainRow[0] = 1.0f; // a non-empty matrix
    raiseAll(*gui);
    gui->sendStateToDsp();
    std::vector<int32_t> expected = {5,  7,  8,  10, 9,  11, 21, 15, 24, 25, 22,
                                     23, 12, 18, 13, 16, 14, 17, 27, 29, 30, 31};
    EXPECT_EQ(gui->sentIds(), expected);
    // All 64 flags must read zero after the pass, including those that were never raised.
    for (int flag = 0; flag < 64; ++flag) EXPECT_EQ(gui->sendFlags[flag], 0) << flag;
}

TEST(StateSender, SendsNothingWithoutFlagsOrDuringABatch) {
    auto gui = makeGui();
    populate(*gui);
    gui->sendStateToDsp();
    EXPECT_TRUE(gui->sent.empty());
    raiseAll(*gui);
    // A nonzero batch holds the whole pass back: nothing goes out, and the raised flags stay set
    // for a later pass.
    gui->batch = 1;
    gui->sendStateToDsp();
    EXPECT_TRUE(gui->sent.empty());
    EXPECT_EQ(gui->sendFlags[1], 1); // the flags wait for the batch to end
}

TEST(StateSender, APinSendsOnlyWhenItsBytesChange) {
    auto gui = makeGui();
    populate(*gui);
    raiseAll(*gui);
    gui->sendStateToDsp();
    // Clearing the log of the first pass leaves only what later passes send to be checked.
    gui->sent.clear();

    raiseAll(*gui); // an edit that changes nothing
    gui->sendStateToDsp();
    // Raised flags alone do not send: each pin's bytes are compared with what it last sent, and
    // identical bytes are skipped.
    EXPECT_TRUE(gui->sent.empty());

    gui->sources[1].x = 11.0f; // an edit that changes one source
    raiseAll(*gui);
    gui->sendStateToDsp();
    // Moving source 1 from x 10 to 11 changes only the bytes of pin 9, so that one pin goes out.
    EXPECT_EQ(gui->sentIds(), std::vector<int32_t>{9});
}

// The patch record is 280 bytes whatever the stage knows of its file: saved, loaded, changed,
// untitled, with the auto save and backup switched.
TEST(StateSender, ThePatchRecordIsAlways280Bytes) {
    patch_test::ScratchFolder scratch("patch_record");
    const std::string path = scratch.path + "/P.txt";
    auto gui = makeGui();
    // Each step changes what the stage knows of its patch file: written, auto save on, a count
    // changed, reloaded, backup on, path emptied.
    const std::vector<std::function<void()>> steps = {
        [&] { gui->writePatchFile(path, 0); },
        [&] { gui->executeCommandString("AUTO_SAVE ON"); },
        [&] { gui->executeCommandString("SET NUM_SOURCE 3"); },
        [&] { gui->runMacroLoad(path, false, false); },
        [&] { gui->executeCommandString("AUTO_BACKUP ON"); },
        [&] { gui->setPatchPath(""); },
    };
    for (const auto& step : steps) {
        step();
        // Flag 29 is raised after every step so that the record is offered for sending in each
        // state.
        gui->sendFlags[29] = 1;
        gui->sendStateToDsp();
    }
    size_t records = 0;
    for (const SentPin& sent : gui->sent) {
        if (sent.id != 30) continue;
        ++records;
        EXPECT_EQ(sent.bytes.size(), 280u);
    }
    // Four records are required, not six, because a step that leaves the record's bytes unchanged
    // sends nothing.
    EXPECT_GE(records, 4u);
}

TEST(StateSender, OnlyLocalIdZeroRecomputesTheMatrix) {
    auto gui = makeGui();
    populate(*gui);
    // With local id 1, this instance keeps the matrix it last received instead of rebuilding it
    // from the cables.
    gui->localId = 1;
    gui->targets[1].gainRow[0] = 0.25f; // as last received; a recompute would change it
    gui->targets[1].cabled[0] = 1;
    gui->sendFlags[15] = 1;
    gui->sendStateToDsp();
    // Pin 15 carries 16 bytes here. Past the first eight, the received gain 0.25 must still sit at
    // offset 4, which shows that no recompute ran.
    std::vector<uint8_t> bytes = gui->lastSent(15);
    ASSERT_EQ(bytes.size(), 16u);
    Golden g(8);
    g.u8(0, 0).u8(1, 1).u8(2, 64).u8(3, 64).f32(4, 0.25f);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.end()), g.bytes);
}

TEST(LocalId, IsClampedToTheInstancesAndWrittenBack) {
    struct Case {
        int32_t given;
        int32_t instances;
        int32_t id;
        bool writtenBack;
    };
    // An id below 0 becomes 0, and one at or above the instance count becomes count minus 1 (7
    // with 3 instances gives 2). The result is capped at 255 (300 with 999 gives 255). A changed
    // id is sent back on pin 1 as a 4-byte int; an unchanged one is not.
    const Case cases[] = {{-3, 3, 0, true}, {7, 3, 2, true},       {1, 3, 1, false},
                          {5, 0, 0, true},  {300, 999, 255, true}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        auto gui = makeGui();
        gui->configuration.instanceCount = c.instances;
        gui->deliverInt(1, c.given);
        EXPECT_EQ(gui->localId, c.id) << c.given;
        EXPECT_EQ(gui->wasSent(1), c.writtenBack) << c.given;
        if (c.writtenBack) {
            Golden g(4);
            g.i32(0, c.id);
            EXPECT_EQ(gui->lastSent(1), g.bytes);
        }
        // Every case, written back or not, logs the final id as the first console line.
        EXPECT_EQ(gui->console.lines[0], " --> SET LOCAL ID TO " + std::to_string(c.id));
    }
}

TEST(LocalId, TakesTheOwnRecordOfTheConfigurationBlock) {
    auto gui = makeGui();
    gui->configuration.instances[2].startPage = 3;
    gui->configuration.instances[2].asleep = 0;
    // Taking id 2 copies instance record 2 of the configuration block into ownInstance.
    gui->deliverInt(1, 2);
    EXPECT_EQ(gui->ownInstance.startPage, 3);
    EXPECT_EQ(gui->ownInstance.asleep, 0);
}

struct PatchChecker : ::testing::Test {
    std::unique_ptr<RecordingGui> gui = makeGui();
    // Three sources and three targets, then every blob is sent once at sizes that match those
    // counts. The send log is then cleared, so each test sees only its own sends.
    void SetUp() override {
        gui->sourceCount = 3;
        gui->targetCount = 3;
        gui->sendInputDelaysBlob();
        gui->sendOutputDelaysBlob();
        gui->sendInputEqBlob();
        gui->sendOutputEqBlob();
        gui->sendInputDynamicsBlob();
        gui->sendOutputDynamicsBlob();
        gui->sent.clear();
    }
};

TEST_F(PatchChecker, PassesWhenEveryBlobMatchesTheCounts) {
    gui->patchCheckPending = 0;
    gui->checkPatch();
    EXPECT_EQ(gui->console.statusMessage,
              "----- PATCH CHECKS COMPLETE :) ----------------------------");
    EXPECT_EQ(gui->patchCheckPending, 0);
    // A passing check resends nothing.
    EXPECT_TRUE(gui->sent.empty());
}

TEST_F(PatchChecker, ResendsAMismatchAndRetriesTwoTicksLater) {
    // 736 bytes is two records of 368, while counts of three need 1104 bytes (three records), so
    // the checker finds a mismatch.
    std::vector<uint8_t> twoRecords(736, 0);
    gui->deliver(13, twoRecords);
    gui->checkPatch();
    EXPECT_EQ(gui->sentIds(), std::vector<int32_t>{13});
    EXPECT_EQ(gui->lastSent(13).size(), 1104u);
    EXPECT_EQ(gui->console.statusMessage,
              "----- PATCH FAILED VERIFICATION - TRIGGER RETRY -----------");
    // The failed check arms a retry: pending is 1 and the countdown is 2 ticks. The second advance
    // runs the check again, and it now passes.
    EXPECT_EQ(gui->patchCheckPending, 1);
    EXPECT_EQ(gui->patchCheckCountdown, 2);
    gui->advancePatchRetry();
    EXPECT_EQ(gui->patchCheckPending, 1);
    gui->advancePatchRetry();
    EXPECT_EQ(gui->patchCheckPending, 0);
    EXPECT_EQ(gui->console.statusMessage,
              "----- PATCH CHECKS COMPLETE :) ----------------------------");
}

// While a retry is pending, the matrix blob is held back, yet the staging entry count still
// records the one cabled gain.
TEST_F(PatchChecker, PendingRetryHoldsTheMatrixBackButCountsIt) {
    gui->targets[0].gainRow[0] = 1.0f;
    gui->targets[0].cabled[0] = 1;
    gui->patchCheckPending = 1;
    gui->sendGainMatrixBlob();
    EXPECT_FALSE(gui->wasSent(15));
    EXPECT_EQ(gui->gainMatrixStaging.entryCount, 1);
}

TEST_F(PatchChecker, RetryRequestsAreNotLost) {
    // Pin 19 and the output-delays callback arm the retry; a new message cannot clear it.
    gui->deliverInt(19, 1);
    EXPECT_EQ(gui->patchCheckPending, 1);
    EXPECT_EQ(gui->patchCheckCountdown, 2);
    gui->patchCheckPending = 0;
    // Sixteen bytes delivered on pin 18 re-arm the retry after it was cleared by hand.
    gui->deliver(18, std::vector<uint8_t>(16, 0));
    EXPECT_EQ(gui->patchCheckPending, 1);
    EXPECT_EQ(gui->patchCheckCountdown, 2);
    command_test::clearFlags(*gui); // what the next window message does
    gui->advancePatchRetry();
    gui->advancePatchRetry();
    // The check ran: it sent the short output delays again and armed a new retry.
    EXPECT_EQ(gui->sentIds(), std::vector<int32_t>{18});
    EXPECT_EQ(gui->lastSent(18).size(), 32u);
    EXPECT_EQ(gui->patchCheckPending, 1);
}

} // namespace
