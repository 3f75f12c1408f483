// A name is refused only where a saved line would read it otherwise at the reload: each refused
// word has its line, and the words no saved line reads otherwise stay names, on every kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "command/line_words.h"
#include "command/verb_support.h"
#include "model/item_kinds.h"
#include "saved_names_support.h"

namespace {

// A word, the item it names, the line of the saved patch it changes, and what the patch saved
// after the reload holds in that line's place, had the name been taken.
struct MisreadName {
    const char* name;
    const char* handle;
    const char* savedLine;
    const char* reloadedLine;
    const char* what; // what the line did
};

const MisreadName kMisread[] = {
    {"SEQ", "S1", "DYNAMICS SEQ GATE THRESHOLD:-30.000",
     "DYNAMICS SEQ ON EQ ATTACK:250 RELEASE:250", "the gate read as EQ, found in SEQ"},
    {"OFFSTAGE", "T1", "FILTER OFFSTAGE ON", "FILTER OFFSTAGE OFF",
     "the filter switched off, OFF found in OFFSTAGE"},
    {"PRESET_FX", "S1", "SIDECHAIN S2 PRESET_FX PRE_FILTER",
     "SIDECHAIN PRESET_FX INTERNAL POST_FILTER", "S2's key read as itself, RESET found"},
    {"NOISE_GATE", "S2",
     "DYNAMICS NOISE_GATE ON COMPRESSOR ATTACK:250 RELEASE:250 THRESHOLD:-30.000 RATIO:1.000 "
     "KNEE:18.000",
     "DYNAMICS NOISE_GATE ON GATE ATTACK:250 RELEASE:250 THRESHOLD:-30.000 KNEE:18.000 "
     "LIMIT:0.000 ",
     "the compressor read as a gate"},
    {"ON", "S1", "DELAY ON OFF TIME:1.50", "DELAY ON ON TIME:3.00",
     "T2's DELAY line, which writes ON, reached S1 too"},
    {"OFF", "T2", "DELAY OFF ON TIME:3.00", "DELAY OFF OFF TIME:3.00",
     "the delay switched off by its own name"},
    {"ENABLE", "S1", "FILTER ENABLE BAND:2 DISABLE TYPE:PEAK F:500.00 G:6.00 BW:1.00",
     "FILTER ENABLE BAND:1 ENABLE TYPE:LS F:80.00 G:6.00 BW:1.00",
     "T1's band line, which writes ENABLE, reached S1 too"},
    {"DISABLE", "T1", "FILTER DISABLE BAND:1 ENABLE TYPE:LS F:80.00 G:6.00 BW:1.00",
     "FILTER DISABLE BAND:1 DISABLE TYPE:LS F:80.00 G:6.00 BW:1.00",
     "the band switched off by its own name"},
    {"-INF", "S1", "CABLE -INF T1 X:0.000", "CABLE -INF T1 X:-inf", "the cable's level cut to 0"},
    {"COMPRESSOR", "S1", "DYNAMICS COMPRESSOR GATE THRESHOLD:-30.000",
     "DYNAMICS COMPRESSOR ON COMPRESSOR ATTACK:250 RELEASE:250 THRESHOLD:-30.000 RATIO:1.000 "
     "KNEE:18.000",
     "S2's DYNAMICS line reached S1 too"},
    {"LIMITER", "T2",
     "DYNAMICS LIMITER ON COMPRESSOR ATTACK:250 RELEASE:250 THRESHOLD:-30.000 RATIO:1.000 "
     "KNEE:18.000",
     "DYNAMICS LIMITER ON LIMITER ATTACK:250 RELEASE:250 KNEE:18.000 LIMIT:-30.000",
     "the compressor read as a limiter"},
    {"GATE", "S2",
     "DYNAMICS GATE ON COMPRESSOR ATTACK:250 RELEASE:250 THRESHOLD:-30.000 RATIO:1.000 "
     "KNEE:18.000",
     "DYNAMICS GATE ON GATE ATTACK:250 RELEASE:250 THRESHOLD:-30.000 KNEE:18.000 LIMIT:0.000 ",
     "the compressor read as a gate"},
    {"EQ", "T1", "DYNAMICS EQ OFF LIMITER ATTACK:250 RELEASE:250 KNEE:18.000 LIMIT:-30.000",
     "DYNAMICS EQ OFF EQ ATTACK:250 RELEASE:250", "the limiter read as EQ"},
    {"INTERNAL", "S1", "SIDECHAIN S2 INTERNAL PRE_FILTER",
     "SIDECHAIN INTERNAL INTERNAL POST_FILTER", "S2's key read as itself"},
    {"RESET", "T1", "SIDECHAIN T2 RESET POST_FILTER", "SIDECHAIN RESET INTERNAL PRE_DELAY",
     "T2's key read as itself"},
    {"PRE_DELAY", "T1", "SIDECHAIN T2 PRE_DELAY POST_FILTER",
     "SIDECHAIN PRE_DELAY INTERNAL PRE_DELAY", "T1's own line named it twice, as its key"},
    {"PRE_FILTER", "T1", "SIDECHAIN PRE_FILTER T2 PRE_DELAY", "SIDECHAIN PRE_FILTER T2 PRE_FILTER",
     "the key's place read as PRE_FILTER"},
    {"POST_DYNAMICS", "T2", "SIDECHAIN T1 POST_DYNAMICS PRE_DELAY",
     "SIDECHAIN T1 POST_DYNAMICS POST_FILTER", "the key's place moved"},
    {"SOURCES", "S1", "SLICE_M S:4 X:1\tSOURCES", "SLICE_M S:4 X:1\t",
     "the selector replaced by the marked sources"},
    {"ALL_SOURCES", "G1", "GROUPIFY S1 S2 ALL_SOURCES", "GROUPIFY S3 S4 G2",
     "the selector replaced by every source: no group"},
    {"MYGROUPS", "G1", "GROUPIFY S1 S2 MYGROUPS", "GROUPIFY S3 S4 G2",
     "GROUPS found in it and replaced: no group"},
    {"NO", "G1", "SET_ROTATION G1 S:30.0 YES", "SET_ROTATION G1 S:10.0 NO",
     "G2's switched-off turn, which ends in NO, reached G1 too"},
    {"YES", "G1", "SET_MOVEMENT G1 X:0.5000 Y:-0.2500 YES",
     "SET_MOVEMENT G1 X:-0.1250 Y:0.7500 YES", "G2's movement, which ends in YES, reached G1 too"},
};

TEST(NameWordRule, AWordIsRefusedWhereASavedLineWouldReadItOtherwise) {
    for (const MisreadName& row : kMisread) {
        SCOPED_TRACE(std::string(row.handle) + " " + row.name + ": " + row.what);
        auto refusing = saved_names::stage();
        EXPECT_EQ(
            refusing->executeCommandString(std::string("NAME ") + row.handle + " " + row.name), 1);
        EXPECT_EQ(saved_names::nameOf(*refusing, row.handle), row.handle);

        auto given = saved_names::stage();
        saved_names::nameOf(*given, row.handle) = row.name;
        const saved_names::RoundTrip trip = saved_names::readBeforeTheRules(*given);
        const patch_test::DifferingLines lines =
            patch_test::firstDifferingLines(trip.saved, trip.reloaded);
        EXPECT_EQ(lines.left, row.savedLine);
        EXPECT_EQ(lines.right, row.reloadedLine);
    }
}

// Words that lines read only where no name stands: a mid/side pair, a channel's switches, a
// group named ALL, a room named HORIZONTAL, mixer sub-verbs.
TEST(NameWordRule, AWordNoSavedLineReadsOtherwiseIsTakenAndComesBack) {
    const struct {
        const char* handle;
        const char* name;
    } rows[] = {{"S1", "MID"},       {"S2", "SIDE"}, {"T1", "SOLO"},       {"T2", "MUTE"},
                {"S1", "YES"},       {"G1", "ALL"},  {"R1", "HORIZONTAL"}, {"S2", "ADD_PIN"},
                {"T2", "PHASE_PIN"}, {"S1", "TIME"}, {"T1", "FALSE"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.handle) + " " + row.name);
        auto gui = saved_names::stage();
        ASSERT_EQ(gui->executeCommandString(std::string("NAME ") + row.handle + " " + row.name), 0)
            << gui->console.lastError;
        const saved_names::RoundTrip trip = saved_names::throughFile(*gui);
        EXPECT_NE(trip.saved.find(std::string("NAME ") + row.handle + " " + row.name + "\n"),
                  std::string::npos);
        EXPECT_EQ(trip.loadErrors, 0);
        const patch_test::DifferingLines lines =
            patch_test::firstDifferingLines(trip.saved, trip.reloaded);
        EXPECT_EQ(lines.left + " / " + lines.right, " / ");
    }
}

// Every word of the lines' tables, alone and inside a longer name, on each kind of item: a word
// is refused only where the stage's patch, read as a build before the rules read it, comes back
// otherwise on some item of that kind. The selectors stay refused everywhere, as the executor
// expands them in any line, and so do the words a verb finds inside a longer name, where a
// table's order lets a few come back (COMPRESSOR and PRE_DELAY lose to every other type and
// place).
std::vector<std::string> tableWords() {
    std::vector<std::string> words;
    auto add = [&words](const WordList& list) {
        for (const char* word : list) {
            words.push_back(word);
            words.push_back(std::string("X") + word + "X");
        }
    };
    using namespace lineWords;
    for (const WordList* list : {&kSwitchOn, &kSwitchOff, &kGlobalRadius, &kMuteOn, &kMuteOff,
                                 &kSoloOn, &kSoloOff, &kPhaseForwards, &kPhaseReverse, &kCableYes,
                                 &kCableNo, &kExcludeNo, &kSideChainSelf, &kSideChainPlaces})
        add(*list);
    add({kHorizontal, kVertical, kAll, kNone, kMarquee, kExclude, kRooms, kForceHidden,
         kSwitchOnText, kSwitchOffText, kBandOnText, kBandOffText, kTimeText, kExcludedLevelText});
    add(selectorWords());
    add(dynamicsTypeWords());
    add(dynamicsModeWords());
    add(mixerSubVerbWords());
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

bool refusedEvenWhereItComesBack(const std::string& word) {
    for (const char* selector : selectorWords())
        if (word.find(selector) != std::string::npos) return true;
    return word == "XCOMPRESSORX" || word == "XPRE_DELAYX";
}

// The items of each kind on the stage.
struct KindOnStage {
    int32_t kind;
    std::vector<std::string> handles;
};

// Sources and targets are named by the same lines, and so by one rule.
const KindOnStage kKindsOnStage[] = {
    {kKindSource, {"S1", "S2", "T1", "T2"}}, {kKindGroup, {"G1", "G2"}}, {kKindRoom, {"R1"}}};

TEST(NameWordRule, AWordIsRefusedExactlyWhereSomeItemOfItsKindWouldNotComeBack) {
    for (const std::string& word : tableWords()) {
        if (verbs::isNumberWord(word)) continue; // numbers are names: each verb reads its own place
        for (const KindOnStage& onStage : kKindsOnStage) {
            const bool refused = !lineWords::wordFaultOfName(word, onStage.kind).empty();
            std::string misread;
            for (const std::string& handle : onStage.handles) {
                auto gui = saved_names::stage();
                saved_names::nameOf(*gui, handle) = word;
                const saved_names::RoundTrip trip = saved_names::readBeforeTheRules(*gui);
                if (trip.saved != trip.reloaded) misread += " " + handle;
            }
            if (refused && misread.empty() && refusedEvenWhereItComesBack(word)) continue;
            EXPECT_EQ(refused, !misread.empty())
                << word << " on " << onStage.handles.front() << ": refused " << refused
                << ", read otherwise on" << misread;
        }
    }
}

// Every word of the tables, given by NAME to each item of the stage: refused, or the stage
// comes back byte for byte through save, reload and save.
TEST(NameWordRule, EveryWordTakenComesBackOnEveryKind) {
    for (const std::string& word : tableWords()) {
        for (const KindOnStage& onStage : kKindsOnStage) {
            for (const std::string& handle : onStage.handles) {
                auto gui = saved_names::stage();
                if (gui->executeCommandString("NAME " + handle + " " + word) != 0) continue;
                const saved_names::RoundTrip trip = saved_names::throughFile(*gui);
                const patch_test::DifferingLines lines =
                    patch_test::firstDifferingLines(trip.saved, trip.reloaded);
                EXPECT_EQ(trip.loadErrors, 0) << word << " on " << handle;
                EXPECT_EQ(lines.left + " / " + lines.right, " / ")
                    << word << " on " << handle << ", line " << lines.number;
            }
        }
    }
}

} // namespace
