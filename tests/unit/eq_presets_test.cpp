// The EQ preset file reader, applying stored and algorithmic presets, and the export.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/text_services.h"
#include "processing_test_support.h"
#include "qxplatform/file_writer.h"
#include "qxplatform/runtime.h"
#include "qxplatform/test_hooks.h"

using namespace processing_test;

namespace {

// A preset file beside the module, removed after the test.
struct PresetFile {
    std::string name;
    std::string hostPath;
    // Written in binary mode, so the "\r\n" ending of the fixture's first line reaches the reader
    // unchanged; the reader is later given only the bare name, and hostPath is where that name
    // lands beside the module.
    PresetFile(const std::string& fileName, const std::string& text) : name(fileName) {
        hostPath = qxplatform::toHostPath(modulePath("")) + fileName;
        std::ofstream(hostPath, std::ios::binary) << text;
    }
    // Runs even when an ASSERT returns early from a test, so no fixture file is left behind.
    ~PresetFile() { std::remove(hostPath.c_str()); }
};

// Each line probes one reader rule: a CRLF comment line, an opening with a comment mark that is
// dropped, a remark and a blank line inside a block that are dropped, a stray line outside any
// block, UNCLOSED reopened as NO_Q before it closes, and NEVER_CLOSED cut off by the end of the
// file.
const char* const kFixture =
    "; presets for the tests\r\n"
    "EQ_PRESET|BEFORE_COMMENT ; opening after a comment mark is skipped whole\n"
    "EQ_PRESET|VOCAL\n"
    "NODE\n"
    "TYPE|5\n"
    "FREQUENCY|120\n"
    "GAIN|-3\n"
    "Q|1.5\n"
    "/NODE\n"
    "# a remark inside a block is skipped\n"
    "\n"
    "NODE\n"
    "TYPE|4\n"
    "FREQUENCY|3000\n"
    "GAIN|2.5\n"
    "Q|2\n"
    "/NODE\n"
    "/EQ_PRESET\n"
    "stray line outside any block\n"
    "EQ_PRESET|UNCLOSED\n"
    "NODE\n"
    "TYPE|1\n"
    "EQ_PRESET|NO_Q\n"
    "NODE\n"
    "TYPE|0\n"
    "FREQUENCY|800\n"
    "GAIN|4\n"
    "/NODE\n"
    "/EQ_PRESET\n"
    "EQ_PRESET|NEVER_CLOSED\n"
    "NODE\n";

struct EqPresetTest : ::testing::Test, ProcessingStage {
    // One file per process: ctest runs the cases in parallel, and each removes its file.
    PresetFile file{"EQ_PRESETS_TEST_FIXTURE_" + std::to_string(::getpid()) + ".txt", kFixture};
    // The table is read fresh for each test, and the filters panel is loaded on item (1, 0), whose
    // record the tests read back as inputFilters[0].
    void SetUp() override {
        gui->eqPresets = gui->readEqPresetFile(file.name);
        gui->loadFiltersPanel(1, 0);
    }
};

TEST_F(EqPresetTest, ReaderKeepsClosedBlocksOnly) {
    const EqPresetTable& table = gui->eqPresets;
    // Of the five openings, only VOCAL and NO_Q reach a closing line.
    ASSERT_EQ(table.count, 2);
    EXPECT_EQ(table.entries[0].name, "VOCAL");
    // A block keeps its node lines with "\n" endings, without its opening, its closing or the
    // dropped remark and blank line.
    EXPECT_EQ(table.entries[0].lines, "NODE\nTYPE|5\nFREQUENCY|120\nGAIN|-3\nQ|1.5\n/NODE\n"
                                      "NODE\nTYPE|4\nFREQUENCY|3000\nGAIN|2.5\nQ|2\n/NODE\n");
    // A block opened again before it closed restarts under the new name.
    EXPECT_EQ(table.entries[1].name, "NO_Q");
    EXPECT_EQ(table.entries[1].lines, "NODE\nTYPE|0\nFREQUENCY|800\nGAIN|4\n/NODE\n");
    // The lookup answers "-" for a name that is not in the table.
    EXPECT_EQ(gui->findEqPresetText("NEVER_CLOSED"), "-");
    // A file that cannot be opened yields an empty table rather than an error.
    EXPECT_EQ(gui->readEqPresetFile("NO_SUCH_PRESET_FILE.txt").count, 0);
}

TEST_F(EqPresetTest, StoredPresetSetsBandsStoresAndSwitchesOn) {
    // Band 3 is switched on first, so the loop below shows that loading the preset switches it
    // off.
    gui->filtersEditor.eqEditBands[3].active = 1;
    // Flags are cleared so the send checks below see only what loadEqPreset raised.
    clearFlags();
    gui->loadEqPreset("VOCAL");
    const EqBand* b = gui->filtersEditor.eqEditBands;
    EXPECT_EQ(b[0].type, 5);
    EXPECT_EQ(b[0].frequency, 120.0);
    EXPECT_EQ(b[0].gainDb, -3.0);
    EXPECT_EQ(b[0].width, 1.5);
    EXPECT_EQ(b[1].type, 4);
    EXPECT_EQ(b[1].gainDb, 2.5);
    // Bands the preset does not name are flat, inactive peaks at their old frequencies.
    for (int k = 2; k < 5; ++k) {
        EXPECT_EQ(b[k].active, 0);
        EXPECT_EQ(b[k].type, 4);
        EXPECT_EQ(b[k].gainDb, 0.0);
    }
    EXPECT_EQ(b[3].frequency, 3000.0);
    const FilterRecord& r = gui->inputFilters[0];
    EXPECT_EQ(r.enabled, 1);
    // The preset's two nodes become the record's two active bands.
    EXPECT_EQ(r.activeBandCount, 2);
    EXPECT_EQ(r.bands[0].frequency, 120.0f);
    EXPECT_TRUE(flag(kSendInputEq) && flag(kSendOutputEq));
    EXPECT_EQ(consoleLines(*gui).back(), "LOAD EQ PRESET : VOCAL");

    // A node without a Q line stays inactive.
    gui->loadEqPreset("NO_Q");
    EXPECT_EQ(gui->filtersEditor.eqEditBands[0].active, 0);
    EXPECT_EQ(gui->filtersEditor.eqEditBands[0].type, 0);
    EXPECT_EQ(gui->inputFilters[0].activeBandCount, 0);
}

TEST_F(EqPresetTest, AlgorithmicNamesBuildFilters) {
    // The name is built into filters rather than looked up; the status line reports that a fourth
    // order is made as two bands.
    gui->loadEqPreset("BW_LP_4_1000");
    EXPECT_EQ(gui->console.statusMessage, "TRY TO MAKE 2 POLES");
    const EqBand* b = gui->filtersEditor.eqEditBands;
    EXPECT_EQ(b[0].type, 0);
    EXPECT_EQ(b[0].active, 1);
    EXPECT_EQ(b[0].frequency, 1000.0);
    EXPECT_FLOAT_EQ(static_cast<float>(b[0].width), 2.384808f);
    EXPECT_FLOAT_EQ(static_cast<float>(b[1].width), 1.078875f);
    // Only the first band carries the -3 gain; the second stays flat.
    EXPECT_EQ(b[0].gainDb, -3.0);
    EXPECT_EQ(b[1].gainDb, 0.0);
    EXPECT_EQ(b[2].active, 0);
    EXPECT_EQ(gui->inputFilters[0].activeBandCount, 2);
}

TEST_F(EqPresetTest, UnknownNameChangesNothingAndSaysSo) {
    gui->loadEqPreset("VOCAL");
    const FilterRecord before = gui->inputFilters[0];
    // Each name fails: the odd-order algorithmic name, an unknown name, and "vocal", which shows
    // the lookup is case-sensitive. The command path reports through pendingError, and
    // loadEqPreset reports through the status line.
    for (const char* name : {"BW_LP_3_1000", "NOT_A_PRESET", "vocal"}) {
        EXPECT_EQ(gui->applyEqPresetByName(name), 1) << name;
        EXPECT_EQ(gui->console.pendingError, std::string("NO EQ PRESET NAMED ") + name);
        gui->loadEqPreset(name);
        EXPECT_EQ(gui->console.statusMessage, std::string("NO EQ PRESET NAMED ") + name);
    }
    // The record and the editor still hold VOCAL after all three failed loads.
    EXPECT_EQ(gui->inputFilters[0].bands[0].frequency, before.bands[0].frequency);
    EXPECT_EQ(gui->inputFilters[0].enabled, 1);
    EXPECT_EQ(gui->filtersEditor.eqEditBands[1].gainDb, 2.5);
}

TEST_F(EqPresetTest, ExportWritesTheActiveBandsAndReadsBack) {
    char folder[] = "/tmp/qx_eq_export_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // The export writes EQ_PRESET.txt into the current folder, so the test moves into a fresh
    // temporary folder.
    ASSERT_EQ(::chdir(folder), 0);

    gui->loadEqPreset("VOCAL");
    // The export writes six significant digits, so 12345.678 appears as 12345.7 in the file.
    gui->filtersEditor.eqEditBands[1].frequency = 12345.678;
    gui->filtersEditor.eqEditBands[1].width = 0.5;
    gui->executeCommandString("EXPORT_EQ_PRESET");
    std::ifstream in(std::string(folder) + "/EQ_PRESET.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The export writes only active bands, always under the name XXX, and ends without a final
    // line break.
    EXPECT_EQ(text.str(), "EQ_PRESET|XXX\n"
                          "NODE\nTYPE|5\nFREQUENCY|120\nGAIN|-3\nQ|1.5\n/NODE\n"
                          "NODE\nTYPE|4\nFREQUENCY|12345.7\nGAIN|2.5\nQ|0.5\n/NODE\n"
                          "/EQ_PRESET");

    // With no active band only the frame is written.
    for (int b = 0; b < 5; ++b) gui->filtersEditor.eqEditBands[b].active = 0;
    gui->saveEqPreset();
    std::ifstream empty(std::string(folder) + "/EQ_PRESET.txt", std::ios::binary);
    std::stringstream emptyText;
    emptyText << empty.rdbuf();
    EXPECT_EQ(emptyText.str(), "EQ_PRESET|XXX\n/EQ_PRESET");

    // The process's folder is restored before the read-back, because PresetFile writes beside the
    // module.
    std::remove((std::string(folder) + "/EQ_PRESET.txt").c_str());
    ASSERT_EQ(::chdir(previous), 0);
    ::rmdir(folder);

    // The exported block reads back as a preset that a command line can name.
    PresetFile copy("EQ_PRESETS_TEST_EXPORT.txt", text.str() + "\n");
    gui->eqPresets = gui->readEqPresetFile(copy.name);
    EXPECT_TRUE(gui->isEqPresetName("XXX"));
    EXPECT_EQ(gui->findEqPresetText("XXX"),
              "NODE\nTYPE|5\nFREQUENCY|120\nGAIN|-3\nQ|1.5\n/NODE\n"
              "NODE\nTYPE|4\nFREQUENCY|12345.7\nGAIN|2.5\nQ|0.5\n/NODE\n");
}

// The export goes through the platform's writer: a link planted at a name beside it is never
// followed, the folder is synced after the rename, and a failed write keeps the old export
// and says why on the console.
TEST_F(EqPresetTest, ExportNeverFollowsALinkAndKeepsTheOldFileOnFailure) {
    char folder[] = "/tmp/qx_eq_safe_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string root = folder;
    const std::string exported = root + "/EQ_PRESET.txt";
    const std::string victim = root + "/victim.txt";
    auto readText = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::ofstream(victim) << "PRIVATE\n";
    // A link is planted at the writer's temporary name and points at a file that must stay
    // untouched.
    ASSERT_EQ(::symlink(victim.c_str(), (exported + ".partial").c_str()), 0);
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(folder), 0);

    using qxplatform::WriteStep;
    std::vector<WriteStep> steps;
    // Each step the platform writer takes is recorded until the recorder is cleared.
    qxplatform::setFileWriteStepRecorder([&steps](WriteStep step) { steps.push_back(step); });
    gui->saveEqPreset();
    qxplatform::setFileWriteStepRecorder(nullptr);
    EXPECT_EQ(readText(victim), "PRIVATE\n");
    // The rfind at position 0 checks that the export starts with its opening line.
    EXPECT_EQ(readText(exported).rfind("EQ_PRESET|XXX\n", 0), 0u);
    ASSERT_GE(steps.size(), 2u);
    // The last two steps must be the rename and then the folder sync.
    EXPECT_EQ(steps[steps.size() - 2], WriteStep::Rename);
    EXPECT_EQ(steps.back(), WriteStep::SyncFolder);

    const std::string before = readText(exported);
    gui->filtersEditor.eqEditBands[0].active = 0;
    // The message is absent before the failing export, so the later check is caused by that export
    // alone.
    EXPECT_FALSE(printed(consoleLines(*gui), "-> EQ PRESET NOT EXPORTED: INPUT/OUTPUT ERROR"));
    // The rename fails with EIO, so the text of the earlier export must survive.
    qxplatform::setFileWriteFault(WriteStep::Rename, EIO);
    gui->executeCommandString("EXPORT_EQ_PRESET");
    qxplatform::setFileWriteFault(WriteStep::NoFailure, 0);
    EXPECT_EQ(readText(exported), before);
    EXPECT_TRUE(printed(consoleLines(*gui), "-> EQ PRESET NOT EXPORTED: INPUT/OUTPUT ERROR"))
        << ::testing::PrintToString(consoleLines(*gui));
    // A folder at the name is no file to replace.
    ASSERT_EQ(std::remove(exported.c_str()), 0);
    // A folder created at the export's name must be refused with its own message.
    ASSERT_EQ(::mkdir(exported.c_str(), 0700), 0);
    gui->saveEqPreset();
    EXPECT_TRUE(printed(consoleLines(*gui), "-> EQ PRESET NOT EXPORTED: THE NAME IS A FOLDER"));
    ASSERT_EQ(::rmdir(exported.c_str()), 0);

    ASSERT_EQ(::chdir(previous), 0);
    for (const std::string& name : {exported, exported + ".partial", victim})
        std::remove(name.c_str());
    // rmdir succeeds only on an empty folder, which shows that neither a temporary file nor a copy
    // was left.
    EXPECT_EQ(::rmdir(folder), 0); // nothing else, no temporary, was left there
}

} // namespace

// A hand-edited preset's value that is no finite number leaves the band's value and is told;
// a NAN typed into a band's field reads as 0, as any text that is no number does.
TEST_F(EqPresetTest, AValueThatIsNoNumberLeavesTheBandAsItWas) {
    EqPresetTable& table = gui->eqPresets;
    // The entry is appended directly after the read entries. Its values are NaN, a value too large
    // for a float, and a value too large for a double.
    table.entries[table.count++] = {"HAND_EDITED",
                                    "NODE\nTYPE|4\nFREQUENCY|nan\nGAIN|1e39\nQ|1e400\n/NODE\n"};
    const EqBand before = gui->filtersEditor.eqEditBands[0];
    gui->loadEqPreset("HAND_EDITED");
    const EqBand& band = gui->filtersEditor.eqEditBands[0];
    EXPECT_EQ(band.frequency, before.frequency);
    EXPECT_EQ(band.gainDb, 0.0);
    EXPECT_EQ(band.width, before.width);
    const std::vector<std::string> lines = consoleLines(*gui);
    for (const char* line : {"FREQUENCY|nan", "GAIN|1e39", "Q|1e400"})
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "EQ PRESET VALUE IS NOT A NUMBER : " + std::string(line)),
                  lines.end())
            << line;

    // Each row gives a band field's commit id, a pointer to that field, and the value a typed NAN
    // must leave in it.
    const struct {
        int32_t id;
        double EqBand::*field;
        double typedNan;
    } fields[] = {
        {100, &EqBand::gainDb, 0.0}, {200, &EqBand::frequency, 20.0}, {300, &EqBand::width, 0.1f}};
    for (const auto& field : fields) {
        gui->commitFilterBand(field.id, "NAN");
        // band still refers to eqEditBands[0], so each row checks that band's field after the
        // commit.
        EXPECT_EQ(band.*field.field, field.typedNan) << field.id;
    }
}
