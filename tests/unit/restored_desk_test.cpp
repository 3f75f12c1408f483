// A desk restored from the host's pins, as at a restart: it writes the patch it was restored
// from, apart from what the pins do not carry (the stage's pan, the syndication mode, the
// panels' sizes, STEALTH, the heat map, the DEBUG view), and finds every stored selection. The
// restore is no change: the auto save leaves the file alone until the stage changes, and the
// first save over a file that does not hold the restored stage keeps that file in BACKUPS first.
#include <gtest/gtest.h>

#include <algorithm>

#include "command_test_support.h"
#include "dsp_link/state_pins.h"
#include "dsp_link_recording_gui.h"
#include "file_kept_before_save.h"
#include "full_disk.h"
#include "module_file.h"
#include "patch_round_trip_support.h"
#include "qxplatform/runtime.h"
#include "qxplatform/test_hooks.h"
#include "restore_losses.h"
#include "state_pins_round_trip.h"

using namespace patch_test;
using restore_losses::linesOf;
using restore_losses::withoutWhatARestoreLoses;

namespace {

struct RestoredDesk : FileKeptBeforeSave {
    // A run that loads the file and ends; the next one starts on the desk it left.
    std::unique_ptr<RecordingGui> restart() {
        auto first = makeGui();
        loadPatch(*first, file);
        sendEverything(*first);
        auto restored = makeGui();
        restored->timerStarted = 1;
        for (const ::StatePin& pin : kStatePinsInRestoreOrder)
            restored->deliver(pin.pinId, first->lastSent(pin.pinId));
        return restored;
    }
    // Ticks the timer through `intervals` auto-save intervals.
    static void leaveAlone(QX_GUI& gui, int intervals) {
        for (int i = 0; i < intervals; ++i) {
            gui.onTimer();
            qxplatform::advanceManualClock(gui.autoSaveInterval + 10);
            gui.onTimer();
        }
    }
};

// The full load with the auto save on, the heat map, the DEBUG view and STEALTH, which no pin
// carries.
std::vector<std::string> richPatch() {
    std::vector<std::string> lines = fullLoadCommands();
    for (const char* line : {"AUTO_SAVE ON", "TOGGLE HEATMAP", "TOGGLE DEBUG", "STEALTH"})
        lines.push_back(line);
    return lines;
}

std::vector<std::string> selectedNames(const QX_GUI& gui) {
    return std::vector<std::string>(gui.selectedNames, gui.selectedNames + gui.selectedCount);
}

// The stored selections of slots 10 to 1 and which one is current come back with the names'
// counts, so a save writes each and RETRIEVE_SELECT finds each as after a load of the file.
TEST_F(RestoredDesk, WritesThePatchItCameFromApartFromWhatThePinsDoNotCarry) {
    writePatch(richPatch());
    const std::string saved = readFile(file);
    auto restored = restart();
    EXPECT_EQ(withoutWhatARestoreLoses(restored->composePatchText(0)),
              withoutWhatARestoreLoses(saved));
    auto loaded = makeGui();
    loadPatch(*loaded, file);
    int slots = 0;
    for (const std::string& line : linesOf(saved)) {
        if (line.rfind("SEL X:", 0) != 0) continue;
        const std::string retrieve = "RETRIEVE_SELECT " + line.substr(6, line.find(' ', 6) - 6);
        ASSERT_EQ(loaded->executeCommandString(retrieve), 0);
        ASSERT_EQ(restored->executeCommandString(retrieve), 0);
        EXPECT_NE(selectedNames(*loaded), std::vector<std::string>()) << line;
        EXPECT_EQ(selectedNames(*restored), selectedNames(*loaded)) << line;
        ++slots;
    }
    EXPECT_GE(slots, 4) << saved;
}

TEST_F(RestoredDesk, TheAutoSaveLeavesTheFileAloneUntilTheStageChanges) {
    writePatch(richPatch());
    const std::string saved = readFile(file);
    auto restored = restart();
    ASSERT_EQ(restored->autoSave, 1);
    leaveAlone(*restored, 3);
    EXPECT_EQ(readFile(file), saved) << "byte for byte";
    EXPECT_EQ(backups.added(), std::vector<std::string>());

    ASSERT_EQ(restored->executeCommandString("MUTE S1"), 0);
    leaveAlone(*restored, 1);
    EXPECT_EQ(readFile(file), restored->composePatchText(0));
    EXPECT_EQ(keptText(*restored), saved) << "the pan and the panels' sizes stay in BACKUPS";
}

enum class Save { Now, ByTheTimer, AsOntoTheFile };

// A file edited while no run held it is kept by the first save after the restore, whether a
// person saves, the auto save does or SAVE AS names the file (as the dialog names it, not as the
// load did); a file that holds the restored stage needs no copy, and a later save makes none.
TEST_F(RestoredDesk, TheFirstSaveKeepsAFileThatDoesNotHoldTheRestoredStage) {
    const struct {
        const char* what;
        bool editedBetweenRuns;
        Save save;
    } cases[] = {{"edited, SAVE_NOW", true, Save::Now},
                 {"edited, the auto save", true, Save::ByTheTimer},
                 {"edited, SAVE AS onto it", true, Save::AsOntoTheFile},
                 {"as restored, SAVE_NOW", false, Save::Now}};
    for (const auto& c : cases) {
        writePatch({"SET NUM_SOURCE 3", "NAME S2 KICK", "AUTO_SAVE ON"});
        auto first = makeGui();
        loadPatch(*first, file);
        sendEverything(*first);
        std::string onDisk = readFile(file);
        if (c.editedBetweenRuns) {
            onDisk += "MUTE S3\n";
            writeFile(file, onDisk);
        }
        auto restored = makeGui();
        restored->timerStarted = 1;
        for (const ::StatePin& pin : kStatePinsInRestoreOrder)
            restored->deliver(pin.pinId, first->lastSent(pin.pinId));
        ASSERT_EQ(restored->executeCommandString("SOLO S1"), 0);
        if (c.save == Save::ByTheTimer) leaveAlone(*restored, 1);
        if (c.save == Save::Now) {
            ASSERT_EQ(restored->executeCommandString("SAVE_NOW"), 0);
        }
        if (c.save == Save::AsOntoTheFile) {
            qxplatform::queueDialogAnswer(qxplatform::DialogKind::Save, file);
            ASSERT_EQ(restored->executeCommandString("SAVE_PATCH"), 0);
            ASSERT_NE(restored->patchPathText(), file) << "the dialog names it otherwise";
        }
        EXPECT_EQ(readFile(file), restored->composePatchText(0)) << c.what;
        EXPECT_EQ(keptText(*restored), c.editedBetweenRuns ? onDisk : "") << c.what;

        ASSERT_EQ(restored->executeCommandString("SOLO S3"), 0);
        ASSERT_EQ(restored->executeCommandString("SAVE_NOW"), 0) << c.what;
        EXPECT_EQ(backups.added().size(), c.editedBetweenRuns ? 1u : 0u) << c.what;
        for (const std::string& name : backups.added())
            std::remove((backups.folder + "/" + name).c_str());
    }
}

// Where the file cannot be kept (a full disk), the save writes nothing and says why; the file
// stays as it was.
TEST_F(RestoredDesk, ASaveThatCannotKeepTheFileLeavesIt) {
    writePatch(richPatch());
    const std::string saved = readFile(file);
    auto restored = restart();
    ASSERT_EQ(restored->executeCommandString("MUTE S1"), 0);
    EXPECT_TRUE(holdsOnAFullDisk([&] {
        command_test::clearConsoleLog(*restored);
        const bool refused = restored->executeCommandString("SAVE_NOW") == 1 &&
                             restored->console.lastError ==
                                 "-> NOT SAVED: THE FILE COULD NOT BE KEPT IN BACKUPS FIRST";
        const std::vector<std::string> said = command_test::consoleLines(*restored);
        return refused && std::find(said.begin(), said.end(), "-> FILE TOO LARGE") != said.end();
    })) << "refused, with its message and the reason";
    EXPECT_EQ(readFile(file), saved);
    EXPECT_EQ(backups.added(), std::vector<std::string>());
}

// A load after the restore makes the stage the loaded file's: its first save keeps no copy.
TEST_F(RestoredDesk, ALoadEndsTheRestore) {
    const std::string other = scratch.path + "/OTHER.txt";
    auto writer = std::make_unique<QX_GUI>();
    ASSERT_EQ(runLines(*writer, {"SET NUM_SOURCE 2", "NAME S1 OTHER"}), std::vector<std::string>());
    ASSERT_EQ(writer->writePatchFile(other, 0), 0);
    writePatch({"SET NUM_SOURCE 3", "NAME S2 KICK"});
    auto restored = restart();
    loadPatch(*restored, other);
    ASSERT_EQ(restored->patchPathText(), other);
    ASSERT_EQ(restored->executeCommandString("MUTE S2"), 0);
    ASSERT_EQ(restored->executeCommandString("SAVE_NOW"), 0);
    EXPECT_EQ(backups.added(), std::vector<std::string>());
}

} // namespace
