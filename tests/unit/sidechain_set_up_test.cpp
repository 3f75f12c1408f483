// A side chain that SIDECHAIN keys on an item whose dynamics is not in use yet survives the
// set-up that a click, SELECT or a patch's SEL line gives that record: the saved patch keeps
// the SIDECHAIN line, and a save, a reload and a save give the same text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "patch_round_trip_support.h"
#include "screen_fixture.h"
#include "state_pins_round_trip.h"

namespace {

using patch_test::firstDifferentLine;
using patch_test::loadPatch;
using patch_test::ScratchFolder;

struct SideChainStage : ScreenFixture {
    ScratchFolder scratch{"sidechain_set_up"};

    SideChainStage() {
        run("HARD_RESET");
        gui->graphicsReady = 1;
        // S1, S2 and T2 apart from the other items at the centre.
        source(0, -100.0f, -100.0f);
        source(1, -40.0f, -100.0f);
        target(1, -40.0f, 100.0f);
        takeLines();
    }
    // A press and release at a stage point with `keys` held, apart from any double click.
    void pressAt(float x, float y, std::initializer_list<int> keys = {}) {
        hold(keys);
        advanceClock(1000);
        const ScreenPoint p = stageToPixel(x, y);
        click(p.x, p.y);
        letGoAll();
    }
    void pressSource(int s, std::initializer_list<int> keys = {}) {
        pressAt(gui->sources[s].x, gui->sources[s].y, keys);
    }
    // The patch text of this stage after a save and a load of it into a fresh instance.
    std::string reloadedText() {
        const std::string path = scratch.path + "/SIDECHAIN.txt";
        EXPECT_EQ(gui->writePatchFile(path, 0), 0);
        auto loaded = std::make_unique<QX_GUI>();
        loadPatch(*loaded, path);
        return loaded->composePatchText(0);
    }
    // The DYNAMICS and SIDECHAIN lines a save writes.
    std::string dynamicsLines() {
        std::istringstream text(gui->composePatchText(0));
        std::string kept;
        for (std::string line; std::getline(text, line);)
            if (line.rfind("DYNAMICS ", 0) == 0 || line.rfind("SIDECHAIN ", 0) == 0)
                kept += line + "\n";
        return kept;
    }
    bool saves(const std::string& line) {
        return dynamicsLines().find(line + "\n") != std::string::npos;
    }
};

// Each side chain SIDECHAIN can key on a record not in use, then each way that sets the record
// up: a person pointing the editors at the keyed item, and a DYNAMICS line.
TEST(SideChainSetUp, ASideChainOnARecordNotInUseSurvivesTheSetUp) {
    const struct {
        const char* line;
        const char* saved;
        bool onTarget; // the keyed item is T2, else S2
    } chains[] = {
        {"SIDECHAIN S1 S2", "SIDECHAIN S1 S2 POST_FILTER", false},
        {"SIDECHAIN S1 S2 PRE_DELAY", "SIDECHAIN S1 S2 PRE_DELAY", false},
        {"SIDECHAIN S1 T2 POST_DYNAMICS", "SIDECHAIN S1 T2 POST_DYNAMICS", true},
        {"SIDECHAIN T1 T2 PRE_DELAY", "SIDECHAIN T1 T2 PRE_DELAY", true},
    };
    const struct {
        const char* what;
        std::function<void(SideChainStage&, bool onTarget)> point;
    } ways[] = {
        {"SELECT",
         [](SideChainStage& f, bool onTarget) { f.run(onTarget ? "SELECT T2" : "SELECT S2"); }},
        {"a click",
         [](SideChainStage& f, bool onTarget) {
             if (onTarget)
                 f.pressAt(f.gui->targets[1].x, f.gui->targets[1].y);
             else
                 f.pressSource(1);
         }},
    };
    for (const auto& chain : chains)
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(chain.line) + ", then " + way.what);
            SideChainStage f;
            ASSERT_EQ(f.run(chain.line), 0);
            way.point(f, chain.onTarget);
            EXPECT_TRUE(f.saves(chain.saved)) << f.dynamicsLines();
        }
}

// A stored selection's SEL line runs SELECT on the reload: it sets up nothing the saved stage
// did not hold.
TEST(SideChainSetUp, ASaveAReloadAndASaveKeepTheSideChain) {
    SideChainStage f;
    for (const char* line : {"SIDECHAIN S1 S2", "TOGGLE_SELECT S2", "STORE_SELECT 1"})
        ASSERT_EQ(f.run(line), 0) << line;
    const std::string saved = f.gui->composePatchText(0);
    ASSERT_NE(saved.find("\nSEL X:1 S2 \n"), std::string::npos);
    // S2's record is not in use: its side chain alone is written, with no location yet.
    EXPECT_EQ(f.dynamicsLines(), "SIDECHAIN S1 S2 \n");
    EXPECT_EQ(firstDifferentLine(f.reloadedText(), saved), "");
}

// C on S1, C on S2 (S2's side chain is S1), then a plain click on S2.
TEST(SideChainSetUp, TheCGestureThenAClickKeepsTheSideChain) {
    SideChainStage f;
    f.pressSource(0, {'C'});
    f.pressSource(1, {'C'});
    EXPECT_EQ(f.takeLines(), std::vector<std::string>{"SIDECHAIN S1 S2"});
    f.pressSource(1);
    EXPECT_TRUE(f.saves("SIDECHAIN S1 S2 POST_FILTER")) << f.dynamicsLines();
    EXPECT_EQ(firstDifferentLine(f.reloadedText(), f.gui->composePatchText(0)), "");
}

} // namespace
