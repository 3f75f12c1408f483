// The first save after a load, by hand or by the timer's auto save, keeps the loaded file in
// BACKUPS first when its text is not the writer's text of the stage it loaded (a comment or a
// line written by hand, a backup's closing lines), and says where. A file the writer made is
// replaced with no copy, so opening patches fills no folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "command_test_support.h"
#include "file_kept_before_save.h"
#include "patch_round_trip_support.h"
#include "qxplatform/runtime.h"
#include "qxplatform/test_hooks.h"

using namespace patch_test;

namespace {

struct FirstSaveAfterLoad : FileKeptBeforeSave {
    // A patch as the writer makes it, with auto save on and slice rows the load defers; or the
    // timer's backup of that stage.
    std::string writersPatch(uint8_t isBackup) {
        std::vector<std::string> lines = fullLoadCommands();
        lines.push_back("AUTO_SAVE ON");
        return writePatch(lines, isBackup);
    }
    static bool consoleStartsWith(const QX_GUI& gui, const std::string& lead) {
        const std::vector<std::string> lines = command_test::consoleLines(gui);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(lead, 0) == 0; });
    }
};

enum class Save { Now, ByTheTimer, NowBeforeTheDeferredLines };
enum class File { Writers, ByHand, Backup };

TEST_F(FirstSaveAfterLoad, KeepsAFileThatIsNotTheWritersTextOfTheLoadedStage) {
    const struct {
        const char* what;
        File file;
        Save save;
    } cases[] = {
        {"by hand, SAVE_NOW", File::ByHand, Save::Now},
        {"by hand, the auto save", File::ByHand, Save::ByTheTimer},
        {"by hand, SAVE_NOW before the deferred lines", File::ByHand,
         Save::NowBeforeTheDeferredLines},
        {"a backup opened, SAVE_NOW", File::Backup, Save::Now},
        {"the writer's, SAVE_NOW", File::Writers, Save::Now},
        {"the writer's, the auto save", File::Writers, Save::ByTheTimer},
        {"the writer's, SAVE_NOW before the deferred lines", File::Writers,
         Save::NowBeforeTheDeferredLines},
    };
    for (const auto& c : cases) {
        std::string onDisk = writersPatch(c.file == File::Backup ? 1 : 0);
        if (c.file == File::ByHand) {
            onDisk.insert(onDisk.find('\n') + 1, "# the kick drum mic is the old one\n");
            writeFile(file, onDisk);
        }
        const bool kept = c.file != File::Writers;
        auto gui = std::make_unique<QX_GUI>();
        gui->timerStarted = 1; // the deferred lines wait for the timer
        if (c.save == Save::NowBeforeTheDeferredLines) {
            gui->runMacroLoad(file, false, false);
            gui->commitModelChange();
            ASSERT_EQ(gui->queueActive, 1) << c.what;
        } else {
            loadPatch(*gui, file);
        }
        ASSERT_EQ(gui->patchPathText(), file) << c.what;
        command_test::clearConsoleLog(*gui);
        if (c.save == Save::ByTheTimer) {
            ASSERT_EQ(gui->autoSave, 1);
            qxplatform::advanceManualClock(gui->autoSaveInterval);
            gui->onTimer();
        } else {
            ASSERT_EQ(gui->executeCommandString("SAVE_NOW"), 0) << c.what;
        }
        EXPECT_EQ(readFile(file), gui->composePatchText(0)) << c.what;
        const size_t made = backups.added().size();
        ASSERT_EQ(made, kept ? 1u : 0u) << c.what;
        EXPECT_EQ(keptText(*gui), kept ? onDisk : "") << c.what;
        EXPECT_EQ(consoleStartsWith(*gui, kKept), kept) << c.what;

        // Once saved, the file is the stage's own: the next save keeps no copy.
        ASSERT_EQ(gui->executeCommandString("SOLO S1"), 0);
        ASSERT_EQ(gui->executeCommandString("SAVE_NOW"), 0) << c.what;
        EXPECT_EQ(backups.added().size(), made) << c.what;
        for (const std::string& name : backups.added())
            std::remove((backups.folder + "/" + name).c_str());
    }
}

// A load that turns the auto save on asks the auto save's question about a file the writer did
// not make as the load ends, before any tick. No keeps the file and holds the auto saves off it;
// Yes writes it at once, its copy kept in BACKUPS, and the auto saves write it from then on.
// No tick asks again.
TEST_F(FirstSaveAfterLoad, ALoadThatTurnsTheAutoSaveOnAsksItsQuestionAsItEnds) {
    const std::string byHand = "SET NUM_SOURCE 2\nAUTO_SAVE ON\n";
    auto questions = [] {
        size_t n = 0;
        for (const auto& box : qxplatform::recentMessageBoxes()) n += (box.type & 0x0F) == MB_YESNO;
        return n;
    };
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        writeFile(file, byHand);
        qxplatform::clearMessageBoxes();
        qxplatform::clearMessageBoxAnswers();
        qxplatform::queueMessageBoxAnswer(yes ? IDYES : IDNO);
        auto gui = std::make_unique<QX_GUI>();
        gui->timerStarted = 1;
        loadPatch(*gui, file);
        ASSERT_EQ(gui->autoSave, 1);
        EXPECT_EQ(questions(), 1u) << "asked as the load ended";
        const std::vector<std::string> lines = command_test::consoleLines(*gui);
        auto printed = [&lines](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        EXPECT_TRUE(printed("-> NOT A PATCH FILE: ITS FIRST LINE IS NOT # RESET EVERYTHING"));
        EXPECT_EQ(readFile(file), yes ? gui->composePatchText(0) : byHand);
        EXPECT_EQ(keptText(*gui), yes ? byHand : "");
        EXPECT_EQ(printed("[AUTO SAVE] SKIPS THIS FILE UNTIL A SAVE BY HAND"), !yes);
        for (int tick = 0; tick < 3; ++tick) {
            qxplatform::advanceManualClock(gui->autoSaveInterval);
            gui->onTimer();
        }
        EXPECT_EQ(questions(), 1u) << "the answer holds for the auto saves that follow";
        EXPECT_EQ(readFile(file), yes ? gui->composePatchText(0) : byHand);
        for (const std::string& name : backups.added())
            std::remove((backups.folder + "/" + name).c_str());
    }
}

} // namespace
