// A seeded storm of mouse gestures, keys and command lines with every panel open, then a save
// and a load into a fresh instance: the loaded instance sends the same state on every pin,
// apart from what a patch does not hold (listed with the reason in state_pins_round_trip.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../fuzz/command_line_generator.h"
#include "patch_round_trip_support.h"
#include "qxplatform/test_hooks.h"
#include "screen_fixture.h"
#include "state_pins_round_trip.h"
#include "view/pages/mixer/strip_records.h"

namespace {

using patch_test::expectTheSameStatePinsAfterReload;

constexpr const char* kPanels[] = {"VIRTUAL",   "DELAY", "FILTERS", "DYNAMICS", "MUTES",
                                   "ENVELOPES", "FFT",   "SCOPE",   "CLI",      "MACRO"};
constexpr int kKeys[] = {'A', 'E', 'G', 'P',      'S',        'X',
                         'Z', 'C', 'M', VK_SHIFT, VK_CONTROL, VK_MENU};

bool linesInStorm() {
    const char* lines = std::getenv("STORM_LINES");
    return lines == nullptr || std::strcmp(lines, "0") != 0;
}

// Seeds run beyond the fixed ones; under the sanitizers each takes several times as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t kMoreSeeds = 40;
#else
constexpr uint32_t kMoreSeeds = 200;
#endif

// One random event: a move, a press or release of one of three buttons (in or out of the
// window), a drag, a wheel notch, a key held or let go, a key tap, a command line, a timer tick.
void stormEvent(ScreenFixture& f, FuzzChoices& choices) {
    using Button = ScreenFixture::Button;
    const int32_t x = static_cast<int32_t>(choices.below(1476)) - 50;
    const int32_t y = static_cast<int32_t>(choices.below(900)) - 50;
    const Button button = static_cast<Button>(choices.below(3));
    switch (choices.below(10)) {
    case 0:
        f.move(x, y);
        break;
    case 1:
        f.press(x, y, button);
        break;
    case 2:
        f.release(x, y, button);
        break;
    case 3:
        f.drag(x, y, static_cast<int32_t>(choices.below(1476)) - 50,
               static_cast<int32_t>(choices.below(900)) - 50);
        break;
    case 4:
        f.wheel(choices.chance(2) ? 1 : -1);
        break;
    case 5:
        if (choices.chance(2))
            f.hold({kKeys[choices.below(std::size(kKeys))]});
        else
            f.letGoAll();
        break;
    case 6:
        f.tap(kKeys[choices.below(std::size(kKeys))]);
        break;
    case 7:
        // The fuzzer's random command lines; STORM_LINES=0 leaves them out, to look into a seed.
        if (linesInStorm()) f.run(fuzz_lines::randomCommandLine(choices));
        break;
    case 8:
        f.advanceClock(static_cast<int32_t>(choices.below(200)));
        f.gui->onTimer();
        break;
    default:
        f.run(std::string("SHOW_PANEL ") + kPanels[choices.below(std::size(kPanels))]);
        break;
    }
}

// Edits that a storm once showed a patch losing, each on a small stage.
TEST(StormRoundTrip, EditsThatOnceLostStateReloadTheSame) {
    using Edit = void (*)(ScreenFixture&);
    // A name typed into the room's text entry (the room is R2, the entry's id is 5).
    static const auto nameRoom = [](ScreenFixture& f, const char* text) {
        f.gui->currentRoom = 1;
        f.gui->openTextEntry(100, 100, -1, -1, text, -1, 0, "R2", "NAME ROOM", 0);
        f.gui->textEntry.textEntryId = 5;
        f.tap(VK_RETURN);
    };
    // A name typed into the first source's text entry, once the second one is named KICK.
    static const auto nameSource = [](ScreenFixture& f, const char* text) {
        f.run("NAME S2 KICK");
        f.gui->currentSource = 0;
        f.gui->openTextEntry(100, 100, -1, -1, text, 15, 0, "S1", "NAME SOURCE", 0);
        f.gui->textEntry.textEntryId = 1;
        f.tap(VK_RETURN);
    };
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"an editor shows a fresh equaliser",
         [](ScreenFixture& f) { f.gui->loadFiltersPanel(2, 1); }},
        {"an editor stores a fresh equaliser",
         [](ScreenFixture& f) {
             f.gui->loadFiltersPanel(2, 1);
             f.gui->storeFilterSettings(2, 1);
         }},
        {"a designed band reset to its defaults",
         [](ScreenFixture& f) {
             f.run("FILTER T2 BAND:2 ENABLE TYPE:PEAK F:400 G:3 BW:1");
             f.run("RESETFILTERS T2");
         }},
        {"a source size between two hundredths",
         [](ScreenFixture& f) { f.gui->sources[0].size = 0.390000015f; }},
        {"a target radius between two hundredths",
         [](ScreenFixture& f) {
             f.run("GLOBALZ T2 FALSE");
             f.gui->targets[1].ownRadius = 120.123f;
         }},
        // The radius drag reaches 0 for a target's own radius and for the global one.
        {"a target radius dragged to 0",
         [](ScreenFixture& f) {
             f.run("GLOBALZ T2 FALSE");
             f.gui->targets[1].ownRadius = 0.0f;
         }},
        {"the global radius dragged to 0",
         [](ScreenFixture& f) { f.gui->viewSettings.globalRadius = 0.0f; }},
        {"a source a hair off the centre", [](ScreenFixture& f) { f.gui->sources[0].x = 3e-6f; }},
        {"a group turning between two tenths of a turn",
         [](ScreenFixture& f) { f.gui->groups[0].rotationSpeed = 0.01f; }},
        {"a group moving in steps finer than four decimals",
         [](ScreenFixture& f) { f.gui->groups[0].movementX = 0.123456f; }},
        {"a strip's dynamics switch sets a record up",
         [](ScreenFixture& f) { f.gui->setUpProcessingRecord(1, 2, kControlDynamics); }},
        {"a slice stored again over no source",
         [](ScreenFixture& f) {
             f.run("POS S1 X:10 Y:10");
             const int32_t around[4] = {0, 0, 20, 20};
             std::copy(around, around + 4, f.gui->marqueeRect);
             f.gui->storeSlice(0);
             std::fill(f.gui->marqueeRect, f.gui->marqueeRect + 4, -500);
             f.gui->storeSlice(0);
         }},
        {"a feedback mix cleared on its page",
         [](ScreenFixture& f) {
             f.run("FEEDBACK T1 S2 0.25");
             // A right press on the input port column (cell 8) of the source's row (cell 1).
             f.gui->feedbackPageRButtonDown(0, f.gui->interaction.pageGridX + 67 + 8 * 9 + 4,
                                            f.gui->interaction.pageGridY + 67 + 1 * 9 + 4);
         }},
        {"a note moved between two hundredths",
         [](ScreenFixture& f) {
             f.run("NOTE X:10 Y:10 S:2 RED:1 GREEN:1 BLUE:1 L:1 \"HI\"");
             f.gui->notes[0].x = 3.14159f;
             f.gui->notes[0].y = -7.0031f;
         }},
        {"a selection stored in slot 0, which only a typed line reaches",
         [](ScreenFixture& f) {
             f.run("SELECT S1 T2");
             f.run("STORE_SELECT 0");
         }},
        {"slot 0 current while other slots hold names",
         [](ScreenFixture& f) {
             f.run("SEL X:3 S2 T1");
             f.run("SELECT S1");
             f.run("STORE_SELECT 0");
         }},
        {"a room named with blanks (the entry's standing text)",
         [](ScreenFixture& f) { nameRoom(f, "TYPE YOUR TEXT"); }},
        {"a source named as a renamed group starts",
         [](ScreenFixture& f) {
             f.run("NAME G1 DRUMS");
             nameSource(f, "G1");
         }},
        {"a source named as a renamed source starts",
         [](ScreenFixture& f) { nameSource(f, "S2"); }},
    };
    patch_test::ScratchFolder scratch("edits");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenFixture f;
        patch_test::runLines(*f.gui, {"HARD_RESET", "SET NUM_ROOM 3", "SET NUM_TARGET 4",
                                      "SET NUM_SOURCE 4", "FILTER T1 BAND:1 ENABLE F:90"});
        c.edit(f);
        expectTheSameStatePinsAfterReload(*f.gui, scratch.path);
    }
}

// The stages a person starts from: a fresh instance has no room, HARD_RESET leaves eight. Each
// saved, reloaded and saved again gives the same text, and every state pin the same.
TEST(StormRoundTrip, FreshAndResetStagesReloadTheSame) {
    const struct {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"a fresh instance", {}},
        {"a fresh instance, T1 soloed", {"SOLO T1"}},
        {"HARD_RESET", {"HARD_RESET"}},
        {"HARD_RESET, T1 soloed and S1 cabled to it", {"HARD_RESET", "SOLO T1", "CABLE S1 T1"}},
    };
    patch_test::ScratchFolder scratch("defaults");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenFixture f;
        patch_test::runLines(*f.gui, c.lines);
        const std::string first = scratch.path + "/FIRST.txt";
        ASSERT_EQ(f.gui->writePatchFile(first, 0), 0);
        auto loaded = std::make_unique<QX_GUI>();
        patch_test::loadPatch(*loaded, first);
        EXPECT_EQ(loaded->roomCount, f.gui->roomCount);
        EXPECT_EQ(patch_test::firstDifferentLine(patch_test::readFile(first),
                                                 loaded->composePatchText(0)),
                  "");
        expectTheSameStatePinsAfterReload(*f.gui, scratch.path);
    }
}

TEST(StormRoundTrip, ASavedStormReloadsToTheSameStatePins) {
    qxplatform::setShellOpensRecorded(true);
    qxplatform::clearDialogAnswers();
    patch_test::ScratchFolder scratch("storm");
    // The stages a storm starts from: the rich stage of the round trips, a fresh instance (no
    // room) and the stage HARD_RESET leaves. Every seed starts from each.
    struct Storm {
        uint32_t seed;
        int start;
    };
    const std::vector<std::string> starts[] = {patch_test::fullLoadCommands(), {}, {"HARD_RESET"}};
    const char* const startNames[] = {"the full load", "a fresh instance", "HARD_RESET"};
    std::vector<uint32_t> seeds = {20261210u, 7u, 4242u, 11u, 12u, 13u, 14u, 15u};
    // STORM_SEEDS=N runs N seeds beyond the fixed ones in place of the usual number.
    const char* more = std::getenv("STORM_SEEDS");
    const uint32_t moreSeeds = more ? static_cast<uint32_t>(std::atoi(more)) : kMoreSeeds;
    for (uint32_t k = 0; k < moreSeeds; ++k) seeds.push_back(1000 + k);
    std::vector<Storm> storms;
    for (uint32_t seed : seeds)
        for (int s = 0; s < 3; ++s) storms.push_back({seed, s});
    // STORM_SEED=N runs that one seed alone (from each start), to look into it.
    if (const char* only = std::getenv("STORM_SEED")) {
        const uint32_t seed = static_cast<uint32_t>(std::atoi(only));
        storms = {{seed, 0}, {seed, 1}, {seed, 2}};
    }
    for (const Storm& storm : storms) {
        const uint32_t seed = storm.seed;
        const std::vector<std::string>& start = starts[storm.start];
        SCOPED_TRACE("seed " + std::to_string(seed) + " from " + startNames[storm.start]);
        ScreenFixture f;
        f.gui->graphicsReady = 1;
        patch_test::runLines(*f.gui, start);
        for (const char* panel : kPanels) f.run(std::string("SHOW_PANEL ") + panel);
        FuzzChoices choices(seed);
        for (int event = 0; event < 600; ++event) stormEvent(f, choices);
        f.letGoAll();
        for (int tick = 0; tick < 250 && f.gui->queueActive; ++tick) f.gui->runNextQueuedLine();

        expectTheSameStatePinsAfterReload(*f.gui, scratch.path);
    }
    qxplatform::clearRecordedShellOpens();
    qxplatform::setShellOpensRecorded(false);
}

} // namespace
