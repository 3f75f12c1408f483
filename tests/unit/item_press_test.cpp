// Presses on sources, groups and targets: the line each held key runs, the cable keys across
// presses, group toggles and the group's cable removal, through the mouse and the key state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "recorded_curves.h"
#include "screen_fixture.h"
#include "view/input/interaction_modes.h"

namespace {

using Lines = std::vector<std::string>;

// Three sources, three targets and two groups, named as the demo names them, spread so that
// no press reaches two items; group G1 holds S1 and S2.
struct ItemStage : ScreenFixture {
    // Zeroes both counts before placing items, so only the three sources and three targets set
    // here exist. Sources sit at x = -200, -140 and -80 with y = -100, and targets sit at the same
    // x values with y = 100, 60 stage units apart. G1 is placed between the two rows and the other
    // groups far off. The final clear drops whatever lines the setup ran, so a test sees only the
    // lines of its own presses.
    ItemStage() {
        gui->graphicsReady = 1;
        gui->setSourceCount(0);
        gui->setTargetCount(0);
        for (int i = 0; i < 3; ++i) {
            source(i, -200.0f + 60.0f * i, -100.0f);
            gui->sources[i].name = "S" + std::to_string(i + 1);
            target(i, -200.0f + 60.0f * i, 100.0f);
            gui->targets[i].name = "T" + std::to_string(i + 1);
        }
        // Twelve groups are named so that a press can reach groups past the first few; the
        // backslash test below toggles G9 and G11.
        gui->groupCount = 12;
        for (int g = 0; g < 12; ++g) {
            gui->groups[g].name = "G" + std::to_string(g + 1);
            gui->groups[g].x = 1000.0f + 100.0f * g; // off the pressed spots
            gui->groups[g].y = 1000.0f;
        }
        // G1 at (150, 0) lies between the source row and the target row, away from every source
        // and target.
        gui->groups[0].x = 150.0f;
        gui->groups[0].y = 0.0f;
        // The first argument is the source index and the second the group index, making S1 and S2
        // members of G1; the cable-removal test relies on S3 staying outside the group.
        join(0, 0);
        join(1, 0);
        lines.clear();
    }
    // Each press moves the clock on by 1000 first, so two presses in a row in one test are not
    // taken as a double click. The stage point is turned into a pixel and pressed and released on
    // the same spot, so no drag is made.
    void pressAt(float sx, float sy) {
        advanceClock(1000); // no double click
        const ScreenPoint p = stageToPixel(sx, sy);
        press(p.x, p.y);
        release(p.x, p.y);
    }
    void pressSource(int s) { pressAt(gui->sources[s].x, gui->sources[s].y); }
    void pressTarget(int t) { pressAt(gui->targets[t].x, gui->targets[t].y); }
    void pressGroup(int g) { pressAt(gui->groups[g].x, gui->groups[g].y); }
    // Takes an index it ignores so that it shares the member-pointer type of the item presses and
    // can stand in a step list. (400, 250) lies off every source, target and group placed above.
    void pressBareStage(int) { pressAt(400.0f, 250.0f); }
    // The lines of one press with `keys` held, then the keys let go.
    Lines linesOf(std::initializer_list<int> keys, void (ItemStage::*pressItem)(int), int i) {
        // Keys are held before the lines are cleared, so lines run by holding the keys alone are
        // dropped. Letting go after the press leaves no key down for the fixture's next call.
        hold(keys);
        lines.clear();
        (this->*pressItem)(i);
        letGoAll();
        return takeLines();
    }
};

struct KeyCase {
    std::vector<int> keys;
    std::string line; // the first line the press runs; empty: none
};

// Each case under every syndication mode: an item outside the marquee and the selection
// stands for itself in all of them.
void expectFirstLines(void (ItemStage::*pressItem)(int), const std::vector<KeyCase>& cases) {
    // Modes 0 to 3 are each tried with the same expectations, since an item outside the marquee
    // and the selection names itself in all of them.
    for (int mode = 0; mode <= 3; ++mode)
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(c.line + " in syndication mode " + std::to_string(mode));
            // A fresh fixture for each mode and case, so that a waiting cable, a toggle or a held
            // key from one case cannot change the next.
            ItemStage f;
            f.gui->syndicationMode = mode;
            f.hold({});
            // The case's keys are set down directly after hold({}), one by one, so a list such as
            // {'X', VK_SHIFT} is held together for the press.
            for (int k : c.keys) qxplatform::setKeyDown(k, true);
            (f.*pressItem)(0);
            f.letGoAll();
            const Lines got = f.takeLines();
            // An empty expected line means the press must run nothing. front() is only streamed
            // when the list is not empty, so a failure shows the unexpected first line without
            // reading an empty vector.
            if (c.line.empty()) {
                EXPECT_TRUE(got.empty()) << (got.empty() ? "" : got.front());
            } else {
                // ASSERT ends the case before front() could be read on an empty vector.
                ASSERT_FALSE(got.empty());
                EXPECT_EQ(got.front(), c.line);
            }
        }
}

// The digit keys give preset numbers: '4' gives 4, '0' gives 10, and '0' with shift gives 20. With
// A and S held together, only the first line is checked, and that line is the mute. Control alone
// runs no line: per the drag test, it starts a level drag instead.
TEST(SourcePress, EveryKeyRunsItsLine) {
    expectFirstLines(&ItemStage::pressSource, {
                                                  {{'A'}, "TOGGLE_MUTE S1"},
                                                  {{'S'}, "TOGGLE_SOLO S1"},
                                                  {{'P'}, "TOGGLE_PHASE S1"},
                                                  {{'Z'}, "LEVEL S1 0.0"},
                                                  {{'B'}, "COLOUR S1"},
                                                  {{'D'}, "TOGGLE_HIDE S1"},
                                                  {{'R'}, "RESET S1"},
                                                  {{'X'}, "UNCABLE S1"},
                                                  {{'X', VK_SHIFT}, "SIDECHAIN S1 INTERNAL"},
                                                  {{VK_MENU}, "TOGGLE_SELECT S1"},
                                                  {{'4'}, "PRESET_COLOUR S1 4"},
                                                  {{'0'}, "PRESET_COLOUR S1 10"},
                                                  {{'0', VK_SHIFT}, "PRESET_COLOUR S1 20"},
                                                  {{'A', 'S'}, "TOGGLE_MUTE S1"},
                                                  {{}, ""},
                                                  {{VK_CONTROL}, ""},
                                              });
}

// On a group, X runs no line; the cable test below shows that it removes the members' cables
// directly. Shift with '7' gives 17, in the same way as the source digits.
TEST(GroupPress, EveryKeyRunsItsLine) {
    expectFirstLines(&ItemStage::pressGroup, {
                                                 {{'Z'}, "LEVEL G1 0.0"},
                                                 {{'S'}, "TOGGLE_SOLO G1"},
                                                 {{'A'}, "TOGGLE_MUTE G1"},
                                                 {{'B'}, "COLOUR G1"},
                                                 {{'D'}, "TOGGLE_HIDE G1"},
                                                 {{'Q'}, "TOGGLE_ROTATION G1"},
                                                 {{'W'}, "TOGGLE_MOVEMENT G1"},
                                                 {{'F'}, "UNGROUP G1"},
                                                 {{'P'}, "TOGGLE_PHASE G1"},
                                                 {{'R'}, "RESET G1"},
                                                 {{'7'}, "PRESET_COLOUR G1 7"},
                                                 {{'7', VK_SHIFT}, "PRESET_COLOUR G1 17"},
                                                 {{VK_MENU}, "TOGGLE_SELECT G1"},
                                                 {{'X'}, ""},
                                                 {{}, ""},
                                             });
}

// On a target the backslash key runs TOGGLE_USE_GLOBAL, while on a source the same key toggles
// group membership.
TEST(TargetPress, EveryKeyRunsItsLine) {
    expectFirstLines(&ItemStage::pressTarget, {
                                                  {{'S'}, "TOGGLE_SOLO T1"},
                                                  {{'A'}, "TOGGLE_MUTE T1"},
                                                  {{'B'}, "COLOUR T1"},
                                                  {{'Z'}, "LEVEL T1 0.0"},
                                                  {{'P'}, "TOGGLE_PHASE T1"},
                                                  {{'R'}, "RESET T1"},
                                                  {{'D'}, "TOGGLE_HIDE T1"},
                                                  {{'X'}, "UNCABLE T1"},
                                                  {{'X', VK_SHIFT}, "SIDECHAIN T1 INTERNAL"},
                                                  {{'2'}, "PRESET_COLOUR T1 2"},
                                                  {{VK_OEM_5}, "TOGGLE_USE_GLOBAL T1"},
                                                  {{VK_MENU}, "TOGGLE_SELECT T1"},
                                                  {{}, ""},
                                              });
}

// Both lines come from one press, rotation before movement, and linesOf returns them all rather
// than only the first.
TEST(GroupPress, QAndWTogetherToggleRotationThenMovement) {
    ItemStage f;
    EXPECT_EQ(f.linesOf({'Q', 'W'}, &ItemStage::pressGroup, 0),
              (Lines{"TOGGLE_ROTATION G1", "TOGGLE_MOVEMENT G1"}));
}

// Under every syndication mode an item outside the marquee and the list is named itself; in
// the marquee the item line names the marquee.
TEST(ItemPress, SyndicationModesChooseTheItemWord) {
    // Each mode first presses S2 with no marquee and expects S2 to be named. The marquee is then
    // set from -300 to 300 on both axes, which covers S2 at (-140, -100), and S2 is marked
    // selected. Modes 1 and 3 then name MARQUEE, while modes 0 and 2 still name S2.
    for (int mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        ItemStage f;
        f.gui->syndicationMode = mode;
        EXPECT_EQ(f.linesOf({'A'}, &ItemStage::pressSource, 1).front(), "TOGGLE_MUTE S2");
        f.gui->marqueeRect[0] = -300;
        f.gui->marqueeRect[1] = -300;
        f.gui->marqueeRect[2] = 300;
        f.gui->marqueeRect[3] = 300;
        f.gui->sources[1].selected = 1;
        const Lines inside = f.linesOf({'A'}, &ItemStage::pressSource, 1);
        ASSERT_FALSE(inside.empty());
        EXPECT_EQ(inside.front(),
                  (mode == 1 || mode == 3) ? "TOGGLE_MUTE MARQUEE" : "TOGGLE_MUTE S2");
    }
}

// A cable made with C leaves both its ends waiting: C on another source wires that source to
// the same target, C on another target wires the same source to it; C on the bare stage ends
// the chain.
TEST(ItemPress, TheCableKeysWireAcrossPresses) {
    using Press = void (ItemStage::*)(int);
    // Short names for the three presses, so each step below reads as a press and an index.
    const Press S = &ItemStage::pressSource, T = &ItemStage::pressTarget,
                bare = &ItemStage::pressBareStage;
    struct Step {
        Press press;
        int index;
        // Steps default to C; a step gives a key only when it needs another, as the F step does.
        int key = 'C';
    };
    // Worked chains: S1, T1, S2 cables S1–T1 and then S2 to the waiting T1. S1, T1, bare, S2, T2
    // breaks the chain at the bare press, so S2 pairs with T2 instead of T1. Two sources in a row
    // side-chain the second to the first, and F on a target leaves it waiting for C on a source.
    const struct {
        const char* what;
        std::vector<Step> steps;
        Lines lines;
    } cases[] = {
        {"S1 T1 S2", {{S, 0}, {T, 0}, {S, 1}}, {"CABLE S1 T1", "CABLE S2 T1"}},
        {"bare T1 S1 T2", {{bare, 0}, {T, 0}, {S, 0}, {T, 1}}, {"CABLE S1 T1", "CABLE S1 T2"}},
        {"S1 T1 T2 T3",
         {{S, 0}, {T, 0}, {T, 1}, {T, 2}},
         {"CABLE S1 T1", "CABLE S1 T2", "CABLE S1 T3"}},
        {"T1 S1 S2 S3",
         {{T, 0}, {S, 0}, {S, 1}, {S, 2}},
         {"CABLE S1 T1", "CABLE S2 T1", "CABLE S3 T1"}},
        {"S1 T1 bare S2 T2",
         {{S, 0}, {T, 0}, {bare, 0}, {S, 1}, {T, 1}},
         {"CABLE S1 T1", "CABLE S2 T2"}},
        {"S1 S2: the second source side-chains to the first",
         {{S, 0}, {S, 1}},
         {"SIDECHAIN S1 S2"}},
        {"F on T1, C on S2", {{T, 0, 'F'}, {S, 1}}, {"CABLE S2 T1"}},
    };
    // A fresh fixture for each case, with the lines of all its steps joined in order and compared
    // once, so a missing or extra line anywhere in the chain fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemStage f;
        Lines got;
        for (const Step& step : c.steps) {
            const Lines l = f.linesOf({step.key}, step.press, step.index);
            got.insert(got.end(), l.begin(), l.end());
        }
        EXPECT_EQ(got, c.lines);
    }
}

// The press also runs other lines, so only those starting with TOGGLE_GROUPIFY are kept. With
// shift held, '1' reaches G9 and '3' reaches G11. currentGroup ends at 10, the zero-based index of
// G11, the last group toggled.
TEST(SourcePress, BackslashShiftAndDigitsToggleTheUpperGroups) {
    ItemStage f;
    Lines toggles;
    for (const std::string& line :
         f.linesOf({VK_OEM_5, VK_SHIFT, '1', '3'}, &ItemStage::pressSource, 0))
        if (line.rfind("TOGGLE_GROUPIFY ", 0) == 0) toggles.push_back(line);
    EXPECT_EQ(toggles, (Lines{"TOGGLE_GROUPIFY S1 G9", "TOGGLE_GROUPIFY S1 G11"}));
    EXPECT_EQ(f.gui->currentGroup, 10);
}

// Six cables are made: S1 to T1, T2 and T3, S2 to T1 and T2, and S3 to T1. X on G1 must remove the
// five whose source is a member while running no line. The one cable left has source index 2,
// which is S3.
TEST(GroupPress, XRemovesEveryCableOfTheMembersWithNoLine) {
    ItemStage f;
    f.cable(0, 0);
    f.cable(0, 1);
    f.cable(2, 0); // S3 is no member
    f.cable(1, 0);
    f.cable(1, 1);
    f.cable(0, 2);
    // ASSERT stops the test if the fixture merged or refused a cable, since the count after X
    // would then prove nothing.
    ASSERT_EQ(f.gui->cableCount, 6);
    EXPECT_TRUE(f.linesOf({'X'}, &ItemStage::pressGroup, 0).empty());
    ASSERT_EQ(f.gui->cableCount, 1);
    EXPECT_EQ(f.gui->cables[0].source, 2);
}

// Each press is held without a release, so the drag mode is read while the button is still down.
// Control with shift chooses size on a source and radius on a target, and V on a group chooses
// rotation.
TEST(ItemPress, PlainPressesStartTheItemDrags) {
    struct Case {
        void (ItemStage::*pressItem)(int);
        std::vector<int> keys;
        int32_t mode;
    } cases[] = {
        {&ItemStage::pressSource, {}, kModeSourceMove},
        {&ItemStage::pressSource, {VK_CONTROL}, kModeSourceLevel},
        {&ItemStage::pressSource, {VK_CONTROL, VK_SHIFT}, kModeSourceSize},
        {&ItemStage::pressGroup, {}, kModeGroupMove},
        {&ItemStage::pressGroup, {VK_CONTROL}, kModeGroupLevel},
        {&ItemStage::pressGroup, {'V'}, kModeGroupRotate},
        {&ItemStage::pressTarget, {}, kModeTargetMove},
        {&ItemStage::pressTarget, {VK_CONTROL}, kModeTargetLevel},
        {&ItemStage::pressTarget, {VK_CONTROL, VK_SHIFT}, kModeTargetRadius},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ItemStage f;
        for (int k : c.keys) qxplatform::setKeyDown(k, true);
        // The pixel is picked by comparing member pointers: S1 at (-200, -100), T1 at (-200, 100),
        // and G1 at (150, 0).
        const ScreenPoint p =
            c.pressItem == &ItemStage::pressSource   ? f.stageToPixel(-200.0f, -100.0f)
            : c.pressItem == &ItemStage::pressTarget ? f.stageToPixel(-200.0f, 100.0f)
                                                     : f.stageToPixel(150.0f, 0.0f);
        f.press(p.x, p.y);
        EXPECT_EQ(f.gui->interaction.stageInteractionMode, c.mode);
        f.release(p.x, p.y);
    }
}

// S1 is hidden through shown and T1 through visible. A key press on the hidden S1 still runs its
// line, but a plain press on either hidden item leaves the interaction idle instead of starting a
// drag.
TEST(ItemPress, HiddenItemsTakeCommandsButAreNotDragged) {
    ItemStage f;
    f.gui->sources[0].shown = 0;
    f.gui->targets[0].visible = 0;
    EXPECT_EQ(f.linesOf({'A'}, &ItemStage::pressSource, 0), (Lines{"TOGGLE_MUTE S1"}));
    for (const ScreenPoint p :
         {f.stageToPixel(-200.0f, -100.0f), f.stageToPixel(-200.0f, 100.0f)}) {
        f.press(p.x, p.y);
        EXPECT_EQ(f.gui->interaction.stageInteractionMode, kModeIdle);
        f.release(p.x, p.y);
    }
}

} // namespace

namespace {

// The first lines of a press at stage (sx, sy) with `keys` held.
Lines pressLines(ItemStage& f, std::initializer_list<int> keys, float sx, float sy) {
    // Works the same way as linesOf, but at any stage point, so presses can land on rooms or
    // inside the marquee instead of on an item.
    f.hold(keys);
    f.lines.clear();
    f.pressAt(sx, sy);
    f.letGoAll();
    return f.takeLines();
}

// The outer loop runs over the lines, so the result keeps their order. A line that starts with two
// of the given verbs would be pushed once for each of them.
Lines startingWith(const Lines& lines, std::initializer_list<const char*> verbs) {
    Lines out;
    for (const std::string& line : lines)
        for (const char* verb : verbs)
            if (line.rfind(verb, 0) == 0) out.push_back(line);
    return out;
}

// The marquee spans 300 to 400 on both axes and the press at (350, 350) falls inside it. P alone
// with caps lock on toggles phase on sources, groups and targets. Shift with P toggles targets
// only. Z sets the level of sources and groups to 0.0.
TEST(EmptyStagePress, MarqueeKeysRunTheirLines) {
    struct Case {
        std::vector<int> keys;
        bool caps;
        Lines lines;
    } cases[] = {
        {{VK_SHIFT, 'P'}, false, {"TOGGLE_PHASE TARGETS"}},
        {{'P'}, true, {"TOGGLE_PHASE SOURCES GROUPS", "TOGGLE_PHASE TARGETS"}},
        {{'Z'}, false, {"LEVEL SOURCES GROUPS 0.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        ItemStage f;
        f.gui->marqueeRect[0] = 300;
        f.gui->marqueeRect[1] = 300;
        f.gui->marqueeRect[2] = 400;
        f.gui->marqueeRect[3] = 400;
        // Caps lock is set for every case, so one case's setting is not carried into the next.
        qxplatform::setCapsLock(c.caps);
        for (int k : c.keys) qxplatform::setKeyDown(k, true);
        f.lines.clear();
        f.pressAt(350.0f, 350.0f);
        f.letGoAll();
        EXPECT_EQ(startingWith(f.takeLines(), {"TOGGLE_PHASE", "LEVEL"}), c.lines);
    }
}

// R1 spans 300 to 400 and R2 spans 320 to 420 on both axes. The press at (350, 350) lies in both,
// and the key runs on R2 before R1. currentRoom ends at 0, which is R1, the last room named.
TEST(EmptyStagePress, RoomsRunTheirKeysFromTheHighestIndex) {
    ItemStage f;
    f.room(0, 300.0f, 300.0f, 100.0f, 100.0f);
    f.room(1, 320.0f, 320.0f, 100.0f, 100.0f);
    f.gui->rooms[0].name = "R1";
    f.gui->rooms[1].name = "R2";
    EXPECT_EQ(startingWith(pressLines(f, {'A'}, 350.0f, 350.0f), {"TOGGLE_MUTE"}),
              (Lines{"TOGGLE_MUTE R2", "TOGGLE_MUTE R1"}));
    EXPECT_EQ(f.gui->currentRoom, 0);
    // Inside R1 alone, off its edge band (a press within 10 units of an edge resizes the room).
    EXPECT_EQ(startingWith(pressLines(f, {'R'}, 312.0f, 312.0f), {"RESET"}), (Lines{"RESET R1"}));
}

// C on S1 and T1 leaves the pair waiting, drawn by both of its steps besides the cable. Every way
// that cable goes ends the wait: nothing is drawn between the two any more, nor follows the
// pointer, and C on another source starts a new chain. Another cable's removal leaves the pair.
TEST(ItemPress, TheWaitingPairStopsWaitingWhenItsCableGoes) {
    // Each case removes the S1–T1 cable in a different way, or removes the unrelated S3–T3 cable.
    // Only the latter leaves the pair waiting.
    const struct {
        const char* what;
        std::function<void(ItemStage&)> remove;
        bool pairWaits;
    } cases[] = {
        {"X on S1", [](ItemStage& f) { f.linesOf({'X'}, &ItemStage::pressSource, 0); }, false},
        {"X on T1", [](ItemStage& f) { f.linesOf({'X'}, &ItemStage::pressTarget, 0); }, false},
        {"X on G1, which holds S1",
         [](ItemStage& f) { f.linesOf({'X'}, &ItemStage::pressGroup, 0); }, false},
        {"UNCABLE T1", [](ItemStage& f) { f.run("UNCABLE T1"); }, false},
        {"REMOVE_CABLE S1 T1", [](ItemStage& f) { f.run("REMOVE_CABLE S1 T1"); }, false},
        {"RESET S1", [](ItemStage& f) { f.run("RESET S1"); }, false},
        {"UNCABLE S3", [](ItemStage& f) { f.run("UNCABLE S3"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ItemStage f;
        f.gui->buildFixedVertexTables();
        // S3–T3 is made so that the last case has another cable to remove that touches neither S1
        // nor T1.
        f.cable(2, 2);
        const ScreenPoint s1 = f.stageToPixel(f.gui->sources[0].x, f.gui->sources[0].y);
        const ScreenPoint t1 = f.stageToPixel(f.gui->targets[0].x, f.gui->targets[0].y);
        // C on S1 runs no line yet; it starts the chain that C on T1 completes.
        f.linesOf({'C'}, &ItemStage::pressSource, 0);
        EXPECT_EQ(f.linesOf({'C'}, &ItemStage::pressTarget, 0), (Lines{"CABLE S1 T1"}));
        // Three curves join S1 and T1: the cable itself and one for each of the two waiting steps.
        EXPECT_EQ(curvesBetween(f.drawStage(), s1, t1), 3) << "the cable and the waiting pair";

        c.remove(f);
        // Zero when the cable's removal ended the wait, since the cable is gone too; three when
        // only S3–T3 went.
        const int left = c.pairWaits ? 3 : 0;
        EXPECT_EQ(curvesBetween(f.drawStage(), s1, t1), left);
        // Moving the pointer onto T1 and then onto S1 checks that hovering an end of the old pair
        // does not draw it again.
        f.move(t1.x, t1.y);
        EXPECT_EQ(curvesBetween(f.drawStage(), s1, t1), left) << "with the pointer on T1";
        f.move(s1.x, s1.y);
        EXPECT_EQ(curvesBetween(f.drawStage(), s1, t1), left) << "with the pointer on S1";
        // With the pair still waiting, C on S2 cables S2 to T1 as in a chain. Without it, a single
        // C on a source runs no line, because it only starts a new chain.
        EXPECT_EQ(f.linesOf({'C'}, &ItemStage::pressSource, 1),
                  c.pairWaits ? Lines{"CABLE S2 T1"} : Lines{})
            << "C on S2";
    }
}

TEST(EmptyStagePress, CCancelsAWaitingCableAndStartsNoMarquee) {
    ItemStage f;
    f.linesOf({'C'}, &ItemStage::pressSource, 0);
    // ASSERT confirms that C on S1 left source 0 waiting before the bare press is tested.
    ASSERT_EQ(f.gui->pendingCableSource, 0);
    f.hold({'C'});
    const ScreenPoint p = f.stageToPixel(400.0f, 250.0f);
    // C is still held, so this bare press cancels the wait, setting pendingCableSource to -1,
    // instead of starting a marquee.
    f.press(p.x, p.y);
    EXPECT_EQ(f.gui->pendingCableSource, -1);
    EXPECT_EQ(f.gui->marqueeRubberBand, 0);
    f.release(p.x, p.y);
    f.letGoAll();
    // Keys are let go and the clock is moved on before the second press, so it is neither a C
    // press nor a double click. With nothing waiting, it starts the rubber band.
    f.advanceClock(1000);
    f.press(p.x, p.y);
    EXPECT_EQ(f.gui->marqueeRubberBand, 1) << "with nothing waiting a marquee starts";
    f.release(p.x, p.y);
}

} // namespace
