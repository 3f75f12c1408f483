// Incoming pin values: state restored from blobs, scripts, the configuration block, meters, and
// the guards against values that do not fit their tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "command_test_support.h"
#include "dsp_link/configuration_codec.h"
#include "dsp_link/state_pins.h"
#include "dsp_link_recording_gui.h"

namespace {

// Fills a GUI with a small scene of three sources, two targets, two groups, one room and one
// cable. It also writes values into delays, filters, dynamics, mixers, selections, slices, panels
// and the view, so the tests that send from it find those entries set away from their defaults.
void buildScene(QX_GUI& gui) {
    gui.sourceCount = 3;
    gui.targetCount = 2;
    gui.groupCount = 2;
    gui.roomCount = 1;
    for (int i = 0; i < 3; ++i) {
        SourceRecord& s = gui.sources[i];
        s.name = "S" + std::to_string(i + 1);
        // For i = 0, 1, 2 this gives x of -5, 5 and 15, levels of 0.5, 0.6 and 0.7, and a
        // different colour for each source; only the source at index 1 is muted.
        s.x = 10.0f * i - 5.0f;
        s.y = 3.0f * i;
        s.level = 0.5f + 0.1f * i;
        s.size = 1.0f + i;
        s.colour = 0x00102030u + i;
        s.virtualChannel = i;
        s.mute = i == 1;
    }
    // The membership is written on both sides, in the source and in the group, so the source's own
    // record and the group's member list agree.
    gui.sources[2].addToGroup(1);
    gui.groups[1].addMember(2);
    for (int i = 0; i < 2; ++i) {
        TargetRecord& t = gui.targets[i];
        t.name = "T" + std::to_string(i + 1);
        t.x = 50.0f + i;
        t.ownRadius = 2.0f;
        // Target 0 uses its own radius of 2 and target 1 the global radius; the global-radius test
        // reads target 1's byte expecting 1.
        t.useGlobalRadius = i;
        t.virtualChannel = i;
    }
    for (int g = 0; g < 2; ++g) gui.groups[g].name = "G" + std::to_string(g + 1);
    gui.rooms[0].name = "R1";
    gui.rooms[0].width = 100.0f;
    gui.rooms[0].height = 80.0f;
    gui.cableCount = 1;
    // The cable is reset to a default record before its fields are set, so nothing left in that
    // slot from earlier reaches the cables blob.
    gui.cables[0] = CableRecord{};
    gui.cables[0].source = 1;
    gui.cables[0].target = 0;
    gui.cables[0].level = 0.75f;
    // The values sit at different indices in each table (input delay 0, output delay 1, filter 1
    // band 2, mixer 3), so a record restored into the wrong slot changes the bytes compared later.
    gui.inputDelays[0].time = -2.0f;
    gui.inputDelays[0].on = 1;
    gui.outputDelays[1].time = 4.0f;
    gui.inputFilters[1].bands[2].gain = 3.0f;
    gui.outputDynamics[0].attack = 12.0f;
    gui.inputMixers[3].pinCount = 2;
    gui.feedbackMixes[1].masterLevel = 0.5f;
    // Selection set 1 holds S1 and T2 and is the current set; the restore test expects exactly
    // those two items selected on the second instance.
    gui.storedSelections[1][0] = "S1";
    gui.storedSelections[1][1] = "T2";
    gui.storedSelectionNumber = 1;
    // Slice 2 gets one member, source 1.
    gui.slices[2].memberCount = 1;
    gui.slices[2].sourceIndex[0] = 1;
    gui.panelFrame.panels[3].shown = 1;
    gui.stageView.gridShown = 0;
    gui.view.viewZoom = 2.0f;
    // The editors show their items, as in a running session (a restored panel layout loads
    // them again).
    gui.loadDelayPanel(gui.delayEditor.delayPanelKind, gui.delayEditor.delayPanelIndex);
    gui.loadFiltersPanel(gui.filtersEditor.filterPanelKind, gui.filtersEditor.filterPanelIndex);
    gui.loadDynamicsPanel(gui.dynamicsEditor.dynamicsPanelKind,
                          gui.dynamicsEditor.dynamicsPanelIndex);
}

// Raises each listed send flag, so the next sendStateToDsp writes every pin those flags guard;
// flag numbers not in the list keep whatever value they had.
void raiseEverything(QX_GUI& gui) {
    for (int flag : {1, 2, 3, 4, 5, 11, 12, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 28, 29, 30})
        gui.sendFlags[flag] = 1;
}

// One instance sends its whole state, a second takes each blob in restore order, and both then
// resend with every flag raised; each pin must hold the same size and bytes on both.
TEST(PinCallbacks, RestoredInstanceSendsTheSameBytesOnEveryPin) {
    auto first = makeGui();
    buildScene(*first);
    raiseEverything(*first);
    first->sendStateToDsp();

    auto second = makeGui();
    // Blobs are delivered in the order kStatePinsInRestoreOrder gives, the same order a host
    // restoring the list would use.
    for (const StatePin& pin : kStatePinsInRestoreOrder)
        second->deliver(pin.pinId, first->lastSent(pin.pinId));
    // The output delays armed a patch check; it runs two ticks later and passes.
    second->advancePatchRetry();
    second->advancePatchRetry();
    EXPECT_EQ(second->patchCheckPending, 0);
    // Clearing the log and the flags first means only the resend that follows is recorded.
    second->sent.clear();
    command_test::clearFlags(*second);
    raiseEverything(*second);
    // The first instance resends with every flag raised, but its state is unchanged, so the sender
    // writes nothing; this shows unchanged pins are skipped.
    first->sent.clear();
    raiseEverything(*first);
    first->sendStateToDsp(); // nothing changed: nothing sent
    EXPECT_TRUE(first->sent.empty());
    second->sendStateToDsp();
    // Whatever the second instance sends must equal what the first holds on that pin.
    for (const StatePin& pin : kStatePinsInRestoreOrder) {
        // The comparison reads each pin's held data through findPin, not the sent log, because the
        // first instance's resend sent nothing.
        const int32_t id = pin.pinId;
        MpGuiPinBase* a = first->findPin(id);
        MpGuiPinBase* b = second->findPin(id);
        // ASSERT stops this test at the first size mismatch, before memcmp could read past the
        // shorter buffer.
        ASSERT_EQ(a->getSize(), b->getSize()) << "pin " << id;
        if (a->getSize() > 0) {
            EXPECT_EQ(0, std::memcmp(a->getData(), b->getData(), a->getSize())) << "pin " << id;
        }
    }
    // Because selection set 1 is current, restoring it selects source 0 (S1) and target 1 (T2) on
    // the second instance.
    EXPECT_EQ(second->storedSelections[1][1], "T2");
    EXPECT_EQ(second->sources[0].selected, 1);
    EXPECT_EQ(second->targets[1].selected, 1);
}

// Colours reach the records as their own setColour gives them: a restored stage writes the
// same patch as the stage it was restored from (the components of 0xC0C0C0 are 192 x the f32
// 0.003921569, one step above 192 / 255).
TEST(PinCallbacks, ARestoredStageWritesTheSamePatchAsItsOrigin) {
    // The scene is built from commands instead of buildScene, and S2 gets its colour through the
    // RGB command.
    auto first = makeGui();
    for (const char* line : {"HARD_RESET", "SET NUM_ROOM 2", "SET NUM_SOURCE 3", "SET NUM_TARGET 2",
                             "SET NUM_GROUP 2", "RGB S2 RED:0.3 GREEN:0.6 BLUE:0.9"})
        ASSERT_EQ(first->executeCommandString(line), 0) << line;
    raiseEverything(*first);
    first->sendStateToDsp();
    auto second = makeGui();
    for (const StatePin& pin : kStatePinsInRestoreOrder)
        second->deliver(pin.pinId, first->lastSent(pin.pinId));
    // The first group's red component must come through the restore unchanged.
    EXPECT_EQ(second->groups[0].colourRed, first->groups[0].colourRed);
    // The item sections: rooms, targets, sources and groups.
    auto sections = [](QX_GUI& gui) {
        // Only the text before the "# GROUPIFICATION" marker is compared; if the marker were
        // missing, find gives npos and substr keeps the whole text.
        const std::string text = gui.composePatchText(0);
        return text.substr(0, text.find("# GROUPIFICATION"));
    };
    EXPECT_EQ(sections(*second), sections(*first));
}

// The state pins a host keeps are exactly the pins the sender writes, each under its own flag:
// a pin the sender writes but the list lacks would be lost by every host that keeps the list.
TEST(PinCallbacks, TheStatePinsAreWhatTheSenderWritesUnderTheirFlags) {
    // Collects every pin id that any single flag writes, for the reverse check at the end.
    std::vector<int32_t> written;
    for (int flag : kSendOrder) {
        if (flag == kSendPatchCheck) continue; // the check rewrites records sent under their flags
        // Each flag runs on a fresh GUI with only that flag raised, so every id sent belongs to
        // that flag alone.
        auto gui = makeGui();
        buildScene(*gui);
        gui->noteCount = 1; // an empty notes blob is never sent
        command_test::clearFlags(*gui);
        gui->sendFlags[flag] = 1;
        gui->sendStateToDsp();
        // Every flag in the send order except the patch check must write at least one pin.
        EXPECT_FALSE(gui->sent.empty()) << "flag " << flag;
        for (int32_t id : gui->sentIds()) {
            // find_if returns the end iterator for an unlisted pin; the ASSERT stops the test
            // before the next line dereferences it.
            const auto listed = std::find_if(std::begin(kStatePinsInRestoreOrder),
                                             std::end(kStatePinsInRestoreOrder),
                                             [&](const StatePin& pin) { return pin.pinId == id; });
            ASSERT_NE(listed, std::end(kStatePinsInRestoreOrder)) << "pin " << id;
            EXPECT_EQ(listed->sendFlag, flag) << "pin " << id;
            written.push_back(id);
        }
    }
    // The reverse direction: each listed pin must be written by at least one flag.
    for (const StatePin& pin : kStatePinsInRestoreOrder)
        EXPECT_NE(std::find(written.begin(), written.end(), pin.pinId), written.end())
            << "pin " << pin.pinId << " is never written";
}

// A target byte "uses the global radius" of 2 reads as 1: the gain matrix and the targets
// blob then agree with what a byte of 1 gives.
TEST(PinCallbacks, AnyNonZeroGlobalRadiusByteMeansTheGlobalRadius) {
    auto first = makeGui();
    buildScene(*first);
    // A global radius of 7 differs from the targets' own radius of 2, so the byte's meaning
    // changes the gain matrix.
    first->viewSettings.globalRadius = 7.0f; // unlike the targets' own radius of 2
    raiseEverything(*first);
    first->sendStateToDsp();
    // Pin 8 carries the targets blob in 64-byte records; byte 33 of the second record (offset 64 +
    // 33) is target 1's byte, which buildScene set to 1.
    std::vector<uint8_t> targets = first->lastSent(8);
    ASSERT_GE(targets.size(), 2u * 64);
    ASSERT_EQ(targets[64 + 33], 1);

    // Changes the captured targets blob in place, restores a fresh GUI with it and the first
    // instance's other blobs, then resends everything so the pins hold the restored state.
    auto restoreWithByte = [&](uint8_t byte) {
        auto gui = makeGui();
        targets[64 + 33] = byte;
        for (const StatePin& pin : kStatePinsInRestoreOrder)
            gui->deliver(pin.pinId, pin.pinId == 8 ? targets : first->lastSent(pin.pinId));
        gui->advancePatchRetry(); // the patch check armed by the restore passes
        gui->advancePatchRetry();
        gui->sent.clear();
        raiseEverything(*gui);
        gui->sendStateToDsp();
        return gui;
    };
    auto one = restoreWithByte(1);
    auto two = restoreWithByte(2);
    EXPECT_EQ(two->targets[1].useGlobalRadius, 1);
    // Copies a pin's current held data through findPin, whatever was last sent.
    auto held = [](RecordingGui& gui, int32_t id) {
        const MpGuiPinBase* pin = gui.findPin(id);
        const uint8_t* data = static_cast<const uint8_t*>(pin->getData());
        return std::vector<uint8_t>(data, data + pin->getSize());
    };
    // Pin 15 must hold data; otherwise two empty vectors would compare equal and the check below
    // would prove nothing.
    ASSERT_FALSE(held(*one, 15).empty());
    for (int32_t id : {8, 15}) EXPECT_EQ(held(*two, id), held(*one, id)) << "pin " << id;
}

// The record count comes from the blob size in 64-byte records: 128 bytes gives 2 and replaces the
// count of 9.
TEST(PinCallbacks, SourcesBlobSizeSetsTheCount) {
    auto gui = makeGui();
    gui->sourceCount = 9;
    std::vector<uint8_t> blob(128, 0);
    blob[64] = 1; // second record names source 1
    gui->deliver(9, blob);
    EXPECT_EQ(gui->sourceCount, 2);
    // 300 records is more than the table holds; the count stops at 64.
    std::vector<uint8_t> oversized(64 * 300, 0);
    gui->deliver(9, oversized);
    EXPECT_EQ(gui->sourceCount, 64);
}

// After the GUI has sent its own sources blob, an empty delivery on pin 9 leaves the count at 1
// instead of clearing it.
TEST(PinCallbacks, EmptyRecordBlobsKeepTheModel) {
    auto gui = makeGui();
    gui->sourceCount = 1;
    gui->sendSourcesBlob();
    gui->deliver(9, {});
    EXPECT_EQ(gui->sourceCount, 1);
}

TEST(PinCallbacks, CableIndicesOutsideTheGridAreSkipped) {
    auto gui = makeGui();
    gui->sourceCount = 2;
    gui->targetCount = 2;
    Golden blob(32);
    // Two 16-byte cable records hold a level at 0, a source at 8 and a target at 9; the first
    // joins source 1 to target 0.
    blob.f32(0, 0.5f).u8(8, 1).u8(9, 0);
    blob.f32(16, 0.5f).u8(24, 200).u8(25, 250); // beyond any table row
    gui->deliver(11, blob.bytes);
    // Only the first record fits the 2 x 2 grid, so one cable is taken; its row and gain appear on
    // target 0 at column 1.
    EXPECT_EQ(gui->cableCount, 1);
    EXPECT_EQ(gui->targets[0].cabled[1], 1);
    EXPECT_FLOAT_EQ(gui->targets[0].gainRow[1], 0.5f);
}

// A full grid of 64 x 64 gives 4096 cables; the sent blob must hold all of them at 16 bytes each,
// which is 65536 bytes.
TEST(PinCallbacks, CableStagingHoldsAFullCableTable) {
    auto gui = makeGui();
    gui->sourceCount = 64;
    gui->targetCount = 64;
    gui->cableCount = 4096;
    for (int i = 0; i < 4096; ++i) {
        gui->cables[i].source = i / 64;
        gui->cables[i].target = i % 64;
        gui->cables[i].level = 1.0f;
    }
    gui->sendCablesBlob();
    std::vector<uint8_t> bytes = gui->lastSent(11);
    ASSERT_EQ(bytes.size(), 4096u * 16);
    // The last record, 4095, has source 4095 / 64 = 63 and target 4095 % 64 = 63.
    EXPECT_EQ(bytes[4095 * 16 + 8], 63);
    EXPECT_EQ(bytes[4095 * 16 + 9], 63);
}

// An empty input delays blob resets every entry, including index 4, which was set, to channel 255,
// switched off, time 0, and posts a status message.
TEST(PinCallbacks, EmptyDelayBlobResetsEveryDelay) {
    auto gui = makeGui();
    gui->inputDelays[4].time = 3.0f;
    gui->inputDelays[4].on = 1;
    gui->sourceCount = 1;
    gui->sendInputDelaysBlob();
    gui->deliver(12, {});
    EXPECT_EQ(gui->console.statusMessage, "RESETTING INPUT DELAYS");
    for (const DelayRecord& d : gui->inputDelays) {
        EXPECT_EQ(d.channel, 255);
        EXPECT_EQ(d.on, 0);
        EXPECT_EQ(d.time, 0.0f);
    }
}

// A slices blob of 25679 bytes is not taken: slice 0 keeps its 3 members and only a log line
// appears.
TEST(PinCallbacks, SlicesOfTheWrongSizeOnlyLog) {
    auto gui = makeGui();
    gui->slices[0].memberCount = 3;
    gui->deliver(31, std::vector<uint8_t>(25679, 0));
    EXPECT_EQ(gui->slices[0].memberCount, 3);
    EXPECT_EQ(gui->console.lines[1], "RECEIVE SLICES");
}

// A script addressed to 2 is not run on this instance: the console write index stays at 0 and only
// the addressee is reported.
TEST(PinCallbacks, ScriptRunsOnlyForItsAddressee) {
    auto gui = makeGui();
    ScriptRecord other;
    other.addressee = 2;
    other.append("SLEEP_NOW");
    gui->deliver(3, script_codec::encode(other));
    EXPECT_EQ(gui->console.statusMessage, "SCRIPT IS FOR : 2");
    EXPECT_EQ(gui->console.writeIndex, 0);

    // An addressee of 0 is treated as this instance, and each of the three items is logged.
    ScriptRecord mine;
    mine.addressee = 0;
    for (const char* line : {"A", "B", "C"}) mine.append(line);
    gui->deliver(3, script_codec::encode(mine));
    EXPECT_EQ(gui->console.lines[0], "SCRIPT IS FOR ME!");
    int32_t items = 0;
    // rfind with a start position of 0 only matches at the front, so this counts the lines that
    // begin with the item prefix.
    for (const std::string& line : gui->console.lines)
        if (line.rfind("   -> ITEM ", 0) == 0) ++items;
    EXPECT_EQ(items, 3);
}

TEST(PinCallbacks, ScriptItemsOutsideTheBlobAreSkipped) {
    ScriptRecord script;
    script.addressee = 0;
    script.append("FIRST");
    script.append("SECOND");
    // The bytes of a valid two-item script are altered to test how decode guards items that point
    // outside the blob.
    std::vector<uint8_t> bytes = script_codec::encode(script);
    bytes[8 + 20] = 31;       // capacity 31: the text would lie elsewhere
    bytes[8 + 24 + 12] = 'X'; // no NUL within the 16 bytes: cut at 15
    for (int i = 0; i < 16; ++i) bytes[8 + 24 + i] = 'Y';
    // The item count is set to 0xFFFF; decode takes no more than 100 items, so the count cannot
    // run past the table.
    bytes[2408] = 0xFF; // count far beyond 100
    bytes[2409] = 0xFF;
    script_codec::Received received;
    ASSERT_TRUE(script_codec::decode(bytes.data(), static_cast<int32_t>(bytes.size()), received));
    ASSERT_EQ(received.lines.size(), 99u); // 100 items, the first skipped
    // The second item's text has no NUL in its 16 bytes and comes back as 15 characters.
    EXPECT_EQ(received.lines[0], std::string(15, 'Y'));
    // A 7-byte buffer is too short for decode, which returns false.
    EXPECT_FALSE(script_codec::decode(bytes.data(), 7, received));
}

TEST(PinCallbacks, ConfigurationBlockIsTakenWithClampedCounts) {
    auto gui = makeGui();
    // With a local id of 1, instance record 1 is this instance, so its start page of 4 becomes the
    // current page and the own start page.
    gui->localId = 1;
    ConfigurationBlock block;
    block.displayCount = 5000;
    block.instanceCount = -4;
    block.instances[1].startPage = 4;
    std::vector<uint8_t> bytes = configuration_codec::encode(block);
    gui->deliver(2, bytes);
    // A display count of 5000 is clamped to 256, and an instance count of -4 is clamped to 0.
    EXPECT_EQ(gui->configuration.displayCount, 256);
    EXPECT_EQ(gui->configuration.instanceCount, 0);
    EXPECT_EQ(gui->view.currentPage, 4);
    EXPECT_EQ(gui->ownInstance.startPage, 4);

    auto shortBlock = makeGui();
    // A block cut to 100 bytes is rejected: the instance count keeps its starting value of 3 and a
    // status message is posted.
    bytes.resize(100);
    shortBlock->deliver(2, bytes);
    EXPECT_EQ(shortBlock->configuration.instanceCount, 3);
    EXPECT_EQ(shortBlock->console.statusMessage, "CONFIGURATION BLOB IS TOO SHORT");

    auto invalid = makeGui();
    std::vector<uint8_t> notValid = configuration_codec::encode(block);
    // With its first byte changed the block is not taken, and the current page stays at 0.
    notValid[0] = 2;
    invalid->deliver(2, notValid);
    EXPECT_EQ(invalid->view.currentPage, 0);
}

TEST(PinCallbacks, OwnScreenFullScreenOnlyForTheFirstTenIds) {
    auto gui = makeGui();
    // Every display asks for full screen, so only the local id and the fullScreenDone table decide
    // the result.
    gui->graphicsReady = 1;
    gui->configuration.displayCount = 256;
    for (DisplayRecord& d : gui->configuration.displays) d.fullScreen = 1;
    // fullScreenDone is shared across tests, so it is cleared before use.
    for (uint8_t& done : fullScreenDone) done = 0;
    gui->localId = 9;
    EXPECT_TRUE(gui->wantsFullScreenOnOwnScreen());
    // Once id 9 is marked done, it is not asked again; ids 10 and 200 are outside the first ten
    // and never are.
    fullScreenDone[9] = 1;
    EXPECT_FALSE(gui->wantsFullScreenOnOwnScreen());
    gui->localId = 10;
    EXPECT_FALSE(gui->wantsFullScreenOnOwnScreen());
    gui->localId = 200;
    EXPECT_FALSE(gui->wantsFullScreenOnOwnScreen());
}

TEST(PinCallbacks, MeterBytesAreQuarterDecibelsFallingTwoPerUpdate) {
    auto gui = makeGui();
    gui->dspLink.meterLevels[0] = -20.0f;
    gui->dspLink.meterLevels[1] = -4.0f;
    Golden blob(16);
    // Word 12 packs two meter bytes of 40; read as quarter decibels, each is 10 dB below zero.
    blob.u32(0, 0x50748).u32(4, 0).u32(8, 1).u32(12, 40u << 8 | 40u);
    gui->deliver(61, blob.bytes);
    // Channel 0 at -20 rises straight to -10, while channel 1 at -4 drops by only 2 dB to -6, not
    // all the way to -10.
    EXPECT_FLOAT_EQ(gui->dspLink.meterLevels[0], -10.0f); // from below: jumps up
    EXPECT_FLOAT_EQ(gui->dspLink.meterLevels[1], -6.0f);  // falls by 2 dB
}

// The monitored channel's samples from word 507 and its spectrum from word 1019: each meter blob
// brings the newest curve and moves the older ones back by one.
TEST(PinCallbacks, MeterBlobCarriesScopeSamplesAndTheSpectrumTrail) {
    auto gui = makeGui();
    // Builds the display tables; x5 keeps the frequency of point 5 so the axis can be checked
    // after the updates.
    gui->initSpectrumTables();
    const MeterDisplayTables& t = *gui->dspLink.display;
    const float x5 = t.spectrumCurves[0][5][0];
    // Three blobs are sent with bases -10, -20 and -30; point p holds base - 0.01 p, so point 5 is
    // base - 0.05.
    for (float base : {-10.0f, -20.0f, -30.0f}) {
        Golden blob(4 * (1019 + 1948));
        blob.u32(0, 0x50748).u32(4, 0).u32(8, 0);
        // Scope samples go at word 507 and word 1018, which land in scope rows 0 and 511.
        blob.f32(4 * 507, -0.5f).f32(4 * (507 + 511), 0.75f);
        for (int p = 0; p < 1948; ++p) blob.f32(4 * (1019 + p), base - 0.01f * p);
        gui->deliver(61, blob.bytes);
    }
    // Each scope row's x is its row index.
    EXPECT_EQ(t.scopeTable[0][0], 0.0f);
    EXPECT_EQ(t.scopeTable[0][1], -0.5f); // the word's float, not its integer
    EXPECT_EQ(t.scopeTable[511][0], 511.0f);
    EXPECT_EQ(t.scopeTable[511][1], 0.75f);
    // 7792 is 4 x 1948.
    EXPECT_EQ(t.spectrumLength, 7792);
    // Curve 0 holds the newest blob, then -20 and -10; curve 3 was never filled and keeps -200.
    const float newestFirst[] = {-30.0f, -20.0f, -10.0f, -200.0f};
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(t.spectrumCurves[c][5][1], newestFirst[c] - (c < 3 ? 0.05f : 0.0f)) << c;
        EXPECT_EQ(t.spectrumCurves[c][5][0], x5) << c; // the frequency axis stays
    }
    // Point 1947 of the newest curve is -30 - 0.01 x 1947; point 1948 lies past the section and
    // stays -200.
    EXPECT_FLOAT_EQ(t.spectrumCurves[0][1947][1], -30.0f - 19.47f);
    EXPECT_EQ(t.spectrumCurves[0][1948][1], -200.0f); // past the section: untouched

    Golden shortBlob(4 * (1019 + 1947)); // a section cut short is not taken
    shortBlob.u32(0, 0x50748);
    gui->deliver(61, shortBlob.bytes);
    // The blob one point short is ignored, so curve 0's point 5 still holds -30.05 from the last
    // full blob.
    EXPECT_FLOAT_EQ(t.spectrumCurves[0][5][1], -30.05f);
}

TEST(PinCallbacks, FirstTenActivityBlobsAreIgnored) {
    auto gui = makeGui();
    gui->targets[0].virtualChannel = 0;
    Golden blob(332);
    blob.u32(0, 0x50750).u32(4, 64).u8(268, 7);
    // The first ten deliveries alternate between the full blob and one a byte short; none of them
    // changes target 0's activity.
    for (int i = 0; i < 10; ++i)
        gui->deliver(63, i % 2 ? blob.bytes
                               : std::vector<uint8_t>(blob.bytes.begin(), blob.bytes.end() - 1));
    EXPECT_EQ(gui->targets[0].activity, 0);
    // The eleventh delivery, two bytes short of 332, is taken and sets target 0's activity to 7
    // from byte 268.
    gui->deliver(63, std::vector<uint8_t>(blob.bytes.begin(), blob.bytes.end() - 2));
    EXPECT_EQ(gui->targets[0].activity, 7);
}

TEST(PinCallbacks, StatusBlobReplacesTheBlockAtItsOwnOffsets) {
    // Each blob is patterned by its own offsets; the block keeps the first 4,100 bytes of it.
    const struct {
        size_t size;
        bool taken;
    } cases[] = {{11, false}, {12, true}, {100, true}, {4100, true}, {5000, true}};
    for (const auto& c : cases) {
        auto gui = makeGui();
        std::fill(gui->pipelineStatus, gui->pipelineStatus + 4100, uint8_t{0xEE});
        std::vector<uint8_t> blob(c.size);
        // At each checked offset the pattern gives neither 0xEE nor 0; offset 64, for example,
        // gives 449 mod 256 = 193, so taken and untaken bytes can be told apart.
        for (size_t i = 0; i < c.size; ++i) blob[i] = static_cast<uint8_t>(i * 7 + 1);
        gui->deliver(26, blob);
        for (size_t at : {size_t{0}, size_t{11}, size_t{64}, size_t{99}, size_t{128}, size_t{3968},
                          size_t{4099}}) {
            // A rejected blob leaves the 0xEE fill; a taken blob gives its own byte within its
            // size and 0 beyond it.
            const uint8_t want = !c.taken ? 0xEE : at < c.size ? blob[at] : 0;
            EXPECT_EQ(gui->pipelineStatus[at], want) << c.size << " byte " << at;
        }
    }
}

TEST(PinCallbacks, NameListsRoundTripDropsEmptyWords) {
    auto gui = makeGui();
    gui->sourceCount = 1;
    gui->sources[0].name = "S1";
    gui->storedSelections[4][0] = "S1";
    gui->storedSelections[4][1] = "G2";
    gui->storedSelectionNumber = 4;
    // The text command pin carries the current stored selection, which another instance rebuilds
    // by name.
    gui->sendTextCommandPin();
    auto other = makeGui();
    other->sourceCount = 1;
    other->sources[0].name = "S1";
    other->deliver(29, gui->lastSent(29));
    EXPECT_EQ(other->storedSelections[4][0], "S1");
    EXPECT_EQ(other->storedSelections[4][1], "G2");
    // Only the two non-empty words come back; the third slot stays empty, two items are selected,
    // and source S1 is marked selected.
    EXPECT_EQ(other->storedSelections[4][2], "");
    EXPECT_EQ(other->storedSelectionNumber, 4);
    EXPECT_EQ(other->selectedCount, 2);
    EXPECT_EQ(other->sources[0].selected, 1);
}

TEST(PinCallbacks, PatchRecordLengthNeverPassesThePath) {
    auto gui = makeGui();
    Golden blob(280, 'A');
    // The 256-byte path field is filled with 'A' and both length fields hold 5000; the path length
    // is clamped to 255 and byte 255 is forced to NUL.
    blob.i32(256, 5000).i32(272, 5000);
    gui->deliver(30, blob.bytes);
    EXPECT_EQ(gui->patchPath[255], 0);
    EXPECT_EQ(gui->patchPathLength, 255);
}

// A record of 280 bytes, and one of 312 that a desk kept by an earlier build holds (a file
// stamp after the 280), bring the path and the switches back; no other size is taken. What the
// stage knew of the file is not in the record: nothing is known of it until the restore is over.
TEST(PinCallbacks, PatchRecordOf280Or312BytesBringsBackThePathAndSwitches) {
    for (const size_t size : {280u, 312u}) {
        auto gui = makeGui();
        // The file stamp is marked as held before the restore; the record must clear it, so
        // nothing about the file is known after the restore.
        gui->saveState.patchFileStamp.held = 1;
        Golden record(size);
        record.text(0, "PATCHES/A.txt").i32(256, 13).u8(260, 1).i32(272, 5000).u8(277, 1);
        // The 312-byte record carries extra stamp fields after byte 280; the test expects none of
        // them to reach saveState.
        if (size == 312) record.u8(280, 1).u8(281, 1).i32(284, 7).u32(288, 1234);
        gui->deliver(30, record.bytes);
        EXPECT_EQ(gui->patchPathText(), "PATCHES/A.txt") << size;
        EXPECT_EQ(gui->autoSave, 1) << size;
        EXPECT_EQ(gui->autoBackupOn, 1) << size;
        EXPECT_EQ(gui->autoSaveInterval, 5000) << size;
        EXPECT_EQ(gui->saveState.patchFileStamp.held, 0) << size;
        EXPECT_EQ(gui->saveState.heldStage.held, 0) << size;
    }
    // Every other size is rejected, including 281, 296 and 313, which do hold a path; the path
    // length stays 0.
    for (const size_t size : {0u, 279u, 281u, 296u, 313u}) {
        auto gui = makeGui();
        Golden record(size);
        if (size >= 280) record.text(0, "PATCHES/B.txt").i32(256, 13);
        gui->deliver(30, record.bytes);
        EXPECT_EQ(gui->patchPathLength, 0) << size;
    }
}

TEST(PinCallbacks, Pin38SetsLocksAndLabels) {
    auto gui = makeGui();
    std::u16string text = u"1,0,1,0,1,,,,,,1,0,1,1";
    for (int i = 0; i < 200; ++i) text += u",1"; // more fields than the table holds
    // setPin takes the UTF-16 text with a size in bytes, twice the character count, and notifyPin
    // then parses it; the 200 extra fields are beyond the table and must not change it.
    gui->setPin(38, 0, static_cast<int32_t>(text.size() * 2), text.data());
    gui->notifyPin(38, 0);
    EXPECT_EQ(gui->view.stageLock, 1);
    EXPECT_EQ(gui->stageView.roomsLocked, 0);
    EXPECT_EQ(gui->stageView.sourcesLocked, 1);
    EXPECT_EQ(gui->stageView.roomLabels, 1);
    EXPECT_EQ(gui->stageView.targetLabels, 0);
    EXPECT_EQ(gui->stageView.sourceLabels, 1);
}

TEST(PinCallbacks, NotesTravelAndComeBack) {
    auto gui = makeGui();
    // Each NOTE command adds one note, and each note is sent as a 320-byte record, which gives the
    // 640-byte blob.
    gui->executeCommandString("NOTE X:100 Y:50 S:4 RED:0.5 \"HELLO\"");
    gui->executeCommandString("NOTE X:10 Y:20 S:2 \"SECOND\"");
    ASSERT_EQ(gui->noteCount, 2);
    gui->sendStateToDsp();
    const std::vector<uint8_t> bytes = gui->lastSent(28);
    ASSERT_EQ(bytes.size(), 640u);
    const NoteRecord& first = gui->notes[0];
    // The expected first record repeats the note's fields at their offsets, with the text at 56
    // and its length 5 at 312.
    Golden g(320);
    g.f32(0, first.x).f32(4, first.y).f32(8, first.width).f32(12, 20.0f).i32(16, 1);
    g.f32(20, 4.0f).f32(24, 0.5f).f32(28, first.green).f32(32, first.blue).f32(36, first.alpha);
    g.text(56, "HELLO").i32(312, 5);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 320), g.bytes);

    auto other = makeGui();
    other->deliver(28, bytes);
    ASSERT_EQ(other->noteCount, 2);
    EXPECT_STREQ(other->notes[1].text, "SECOND");
    EXPECT_EQ(other->notes[1].textLength, 6);
    EXPECT_EQ(other->notes[0].x, first.x);

    // A torn record is dropped; a text that fills its field stays terminated; an empty blob
    // clears the table.
    std::vector<uint8_t> torn(bytes.begin(), bytes.begin() + 330);
    torn[56 + 255] = 'X';
    torn[312] = 0x7F;
    other->deliver(28, torn);
    ASSERT_EQ(other->noteCount, 1);
    // The text's last byte is set to 'X' but reads back as NUL, and textLength stays 5, the length
    // of HELLO, even though the length field now holds a larger number.
    EXPECT_EQ(other->notes[0].text[255], '\0');
    EXPECT_EQ(other->notes[0].textLength, 5);
    // An empty blob clears the whole notes table.
    other->deliver(28, {});
    EXPECT_EQ(other->noteCount, 0);
}

TEST(PinCallbacks, EmptyProcessingBlobsResetTheirTables) {
    struct Case {
        int32_t pin;
        const char* status;
    } cases[] = {{13, "RESETTING INPUT FILTERS"},
                 {16, "RESETTING OUTPUT FILTERS"},
                 {14, "RESETTING INPUT DYNAMICS"},
                 {17, "RESETTING OUTPUT DYNAMICS"}};
    for (const Case& c : cases) {
        auto gui = makeGui();
        gui->inputFilters[1].bands[2].gain = 6.0f;
        gui->outputFilters[1].bands[2].gain = 6.0f;
        gui->inputDynamics[1].attack = 5.0f;
        gui->outputDynamics[1].attack = 5.0f;
        // Each empty blob resets only its own table: filter gains go to 0 and dynamics attack goes
        // to a default DynamicsRecord's value.
        gui->deliver(c.pin, {});
        EXPECT_EQ(gui->console.statusMessage, c.status) << c.pin;
        // Picks the table that belongs to the pin under test, so the check reads the table that
        // was reset.
        const float gain = (c.pin == 16 ? gui->outputFilters : gui->inputFilters)[1].bands[2].gain;
        const float attack = (c.pin == 17 ? gui->outputDynamics : gui->inputDynamics)[1].attack;
        if (c.pin == 13 || c.pin == 16) {
            EXPECT_EQ(gain, 0.0f) << c.pin;
        } else {
            EXPECT_EQ(attack, DynamicsRecord{}.attack) << c.pin;
        }
    }
}

TEST(PinCallbacks, ShownEditorsShowWhatCameIn) {
    auto first = makeGui();
    first->sourceCount = 2;
    first->inputDelays[1].on = 1;
    first->inputDelays[1].time = 0.25f;
    first->sendInputDelaysBlob();

    auto gui = makeGui();
    gui->sourceCount = 2;
    // The editor has an item loaded and panel 7 shown, so a delivered delays blob is also copied
    // into the editor's fields.
    gui->loadDelayPanel(1, 1);
    gui->panelFrame.panels[7].shown = 1; // the DELAY panel
    gui->deliver(12, first->lastSent(12));
    EXPECT_EQ(gui->delayEditor.delayEnabled, 1);
    EXPECT_FLOAT_EQ(gui->delayEditor.delayTime, 0.25f);

    // A hidden editor is left as it was.
    gui->panelFrame.panels[7].shown = 0;
    first->inputDelays[1].time = 0.5f;
    first->sendInputDelaysBlob();
    gui->deliver(12, first->lastSent(12));
    EXPECT_FLOAT_EQ(gui->delayEditor.delayTime, 0.25f);
}

TEST(PinCallbacks, Blob2PatchSendsTheBlockWithTheMousePosition) {
    auto gui = makeGui();
    gui->localId = 3; // any instance
    gui->interaction.pointerPixelX = 123;
    gui->interaction.pointerPixelY = -7;
    // BLOB2PATCH sends the whole configuration block on pin 2, and an instance with any local id
    // can send it.
    gui->executeCommandString("BLOB2PATCH");
    const std::vector<uint8_t> bytes = gui->lastSent(2);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(ConfigurationBlock::kEncodedSize));
    Golden expected(8);
    expected.i32(0, 123).i32(4, -7);
    // The pointer position goes into bytes 5104 to 5111 as two 32-bit integers, x then y, negative
    // values included.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 5104, bytes.begin() + 5112), expected.bytes);
    const std::vector<std::string> lines = command_test::consoleLines(*gui);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TESTING CONFIGURATION TO PATCH ..."),
              lines.end());
}

} // namespace
