// A mixer that no item routes to is saved by its number, spelled so that no item's name reads
// in its place: a saved patch brings every mixer back on its own entry whatever names the
// items hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command/line_words.h"
#include "number_addressed_probes.h"
#include "patch_round_trip_support.h"
#include "same_file_expectation.h"

namespace {

using patch_test::holdsLines;
using patch_test::loadAndSave;
using patch_test::LoadedText;

TEST(NumberAddressedMixers, EachProbeSavesReloadsAndSavesTheSameFile) {
    for (const number_addressed::Probe& probe : number_addressed::kProbes) {
        SCOPED_TRACE(probe.name);
        const LoadedText first =
            loadAndSave(patch_test::readFile(number_addressed::probePath(probe)));
        ASSERT_EQ(first.failed, std::vector<std::string>());
        EXPECT_TRUE(holdsLines(first.saved, probe.held));
        const LoadedText second = loadAndSave(first.saved);
        EXPECT_EQ(second.failed, std::vector<std::string>());
        expectSameFile(first.saved, second.saved, "the save of the reload");
    }
}

// The number keeps its plain digits unless an item of any kind holds them, and gains a zero
// for each spelling that is held.
TEST(NumberAddressedMixers, TheNumberIsSpelledAsNoItemIsNamed) {
    const struct {
        std::vector<std::string> lines;
        const char* held;
    } rows[] = {
        {{"SET NUM_SOURCE 2", "INPUT_MIXER 4 LEVEL_MASTER -6"},
         "# INPUT_MIXER 6\nINPUT_MIXER 4 LEVEL_MASTER -6.0000"},
        {{"VIRTUALISE S1 5", "INPUT_MIXER 0 LEVEL_MASTER -6"},
         "# INPUT_MIXER 1\nINPUT_MIXER 0 LEVEL_MASTER -6.0000"},
        {{"VIRTUALISE S1 5", "INPUT_MIXER 0 LEVEL_MASTER -6", "NAME S2 0"},
         "# INPUT_MIXER 1\nINPUT_MIXER 00 LEVEL_MASTER -6.0000"},
        {{"SET NUM_SOURCE 2", "INPUT_MIXER 4 LEVEL_MASTER -6", "NAME R1 4", "NAME G1 04"},
         "# INPUT_MIXER 6\nINPUT_MIXER 004 LEVEL_MASTER -6.0000"},
        {{"SET NUM_TARGET 2", "OUTPUT_MIXER 4 ADD_PIN 2", "NAME T2 4", "NAME S1 004"},
         "# OUTPUT_MIXER 6\nOUTPUT_MIXER 04 ADD_PIN 2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.held);
        auto gui = std::make_unique<QX_GUI>();
        std::vector<std::string> lines = {"HARD_RESET", "SET NUM_SOURCE 4", "SET NUM_TARGET 4"};
        lines.insert(lines.end(), row.lines.begin(), row.lines.end());
        ASSERT_EQ(patch_test::runLines(*gui, lines), std::vector<std::string>());
        const std::string saved = gui->composePatchText(0);
        EXPECT_TRUE(holdsLines(saved, row.held));
        expectSameFile(saved, loadAndSave(saved).saved, "the save of the reload");
    }
}

// A random stage: sources, speakers, groups and rooms named by numbers, beside VIRTUALISE
// lines, count changes and mixer lines of every sub-verb, addressed by handle or by number.
// Lines the verbs refuse are simply not taken.
std::vector<std::string> numberNamedMixerLines(std::mt19937& random) {
    auto pick = [&random](int n) { return std::to_string(random() % n); };
    const WordList subVerbs = mixerSubVerbWords();
    const char* kinds[] = {"S", "T", "G", "R"};
    std::vector<std::string> lines = {"HARD_RESET", "SET NUM_SOURCE " + pick(9),
                                      "SET NUM_TARGET " + pick(9)};
    for (int step = 0; step < 40; ++step) {
        const bool input = random() % 2 == 0;
        const std::string kind = input ? "S" : "T";
        switch (random() % 5) {
        case 0:
            lines.push_back(std::string("SET NUM_") + (input ? "SOURCE " : "TARGET ") + pick(12));
            break;
        case 1:
            lines.push_back("VIRTUALISE " + kind + "1" + pick(8) + " " + pick(13));
            break;
        case 2:
            lines.push_back(std::string("NAME ") + kinds[random() % 4] + "1" + pick(4) + " " +
                            (random() % 4 == 0 ? "0" : "") + pick(12));
            break;
        default: {
            const std::string address = random() % 2 == 0
                                            ? kind + "1" + pick(8)
                                            : std::string(random() % 4 ? "" : "0") + pick(12);
            lines.push_back(std::string(input ? "INPUT_MIXER " : "OUTPUT_MIXER ") + address + " " +
                            subVerbs[random() % subVerbs.size()] + " " + pick(12) + " -" +
                            pick(12));
        }
        }
    }
    return lines;
}

std::vector<std::string> mixerLinesOf(const std::string& patch) {
    std::vector<std::string> lines;
    std::istringstream text(patch);
    for (std::string line; std::getline(text, line);)
        if (line.rfind("INPUT_MIXER ", 0) == 0 || line.rfind("OUTPUT_MIXER ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// The word after the verb.
std::string addressOf(const std::string& line) {
    const size_t start = line.find(' ') + 1;
    return line.substr(start, line.find(' ', start) - start);
}

// A number with zeros put before it, naming no item.
bool isRespelledNumber(QX_GUI& gui, const std::string& word) {
    return word.size() > 1 && word[0] == '0' &&
           std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(c) != 0; }) &&
           gui.resolveItemName(word).type == -1;
}

TEST(NumberAddressedMixers, SeededRoundTripsOfNumberNamesLoseNoMixerLine) {
    int mixerLines = 0;
    int lostLines = 0;
    int respelled = 0; // lines whose number gained a zero, as an item held its digits
    std::set<unsigned> failingSeeds;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        std::mt19937 random(seed);
        auto gui = std::make_unique<QX_GUI>();
        patch_test::runLines(*gui, numberNamedMixerLines(random));
        const std::string saved = gui->composePatchText(0);
        const LoadedText reloaded = loadAndSave(saved);
        const std::vector<std::string> written = mixerLinesOf(saved);
        const std::vector<std::string> back = mixerLinesOf(reloaded.saved);
        mixerLines += static_cast<int>(written.size());
        for (const std::string& line : written) {
            if (isRespelledNumber(*gui, addressOf(line))) ++respelled;
            if (std::find(back.begin(), back.end(), line) == back.end()) ++lostLines;
        }
        if (!reloaded.failed.empty() || reloaded.saved != saved) failingSeeds.insert(seed);
    }
    EXPECT_EQ(lostLines, 0) << "of " << mixerLines << " mixer lines saved";
    EXPECT_EQ(failingSeeds, std::set<unsigned>());
    // The stages do hold mixers, and numbers that items hold.
    EXPECT_GT(mixerLines, 600);
    EXPECT_GT(respelled, 20);
}

} // namespace
