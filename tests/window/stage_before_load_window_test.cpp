// qxhost in its window: the first load onto the stage the window started with writes no
// backup (the start-up's panel sizes are no change of the person's); a load onto a changed
// stage writes one and names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qxhost_desktop_fixture.h"

namespace {

class StageBeforeLoadWindow : public QxhostOnDesktop {
protected:
    std::string writePatch(const std::string& name, const std::string& text) {
        const std::string path = absoluteFolder + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        return path;
    }
    size_t backupsNamed() const {
        const std::string text = dd::fileText(console());
        size_t n = 0;
        for (size_t at = text.find(kKept); at != std::string::npos; at = text.find(kKept, at + 1))
            ++n;
        return n;
    }
    static constexpr const char* kKept = "THE STAGE BEFORE THE LOAD IS KEPT AS BACKUPS\\";
};

TEST_F(StageBeforeLoadWindow, OnlyTheChangedStageIsKept) {
    const std::string a = writePatch("A.txt", "# RESET EVERYTHING\nSET NUM_SOURCE 3\n");
    const std::string b = writePatch("B.txt", "# RESET EVERYTHING\nSET NUM_SOURCE 2\n");
    start({"--load", a, "--load", b, "--send", "MUTE S1", "--load", a});
    dd::pause(1500);
    EXPECT_EQ(close(), 0) << stderrText();
    EXPECT_EQ(backupsNamed(), 1u) << dd::fileText(console());
}

// The actions run before the timer ticks: the patch's slice rows still wait when the macro's
// load starts. That load runs them first, so SAVE writes the patch with both slices and no
// backup is needed (the stage is the patch's).
TEST_F(StageBeforeLoadWindow, ALoadBeforeThePatchsSliceRowsRanKeepsThem) {
    const std::string slices = "SLICE_M S:1 X:2\tS1\tS2\nSLICE_X S:1 X:2\t10.00\t20.00\n"
                               "SLICE_Y S:1 X:2\t1.00\t2.00\nSLICE_S S:1 X:2\t1.00\t1.00\n"
                               "SLICE_L S:1 X:2\t1.00\t0.50\n"
                               "SLICE_M S:2 X:1\tS3\nSLICE_X S:2 X:1\t-5.00\n"
                               "SLICE_Y S:2 X:1\t6.00\nSLICE_S S:2 X:1\t1.00\n"
                               "SLICE_L S:2 X:1\t0.25\n";
    const std::string patch =
        writePatch("G.txt", "# RESET EVERYTHING\nHARD_RESET\nSET NUM_SOURCE 3\n" + slices);
    // A macro beside qxhost (a script line holds 15 characters), whose one line has a tab.
    const std::string macro = "TABM";
    std::FILE* file = std::fopen(macro.c_str(), "wb");
    std::fputs("VERBOSE 1\t\n", file);
    std::fclose(file);
    start({"--load", patch, "--send", "LOAD_MACRO " + macro, "--send", "SAVE_NOW"});
    dd::pause(1500);
    EXPECT_EQ(close(), 0) << stderrText();
    std::remove(macro.c_str());
    const std::string saved = dd::fileText(patch);
    for (const char* row : {"SLICE_M S:1 X:2\tS1\tS2\n", "SLICE_L S:1 X:2\t1.00\t0.50\n",
                            "SLICE_M S:2 X:1\tS3\n", "SLICE_L S:2 X:1\t0.25\n"})
        EXPECT_NE(saved.find(row), std::string::npos) << row << saved;
    EXPECT_EQ(backupsNamed(), 0u) << dd::fileText(console());
}

} // namespace
