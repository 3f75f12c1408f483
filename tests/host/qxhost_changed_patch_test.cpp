// A desk restored from its session: the patch record (280 bytes) names the patch file but does
// not carry its stamp, so the run knows the file only as the stage it restored. A file another
// program changed while no run held it differs from that stage: nothing is known of it, and
// SAVE_NOW writes it as it writes a file it knows (the unit tests show a change made while a
// run holds the file asked about).
#include <gtest/gtest.h>

#include <string>

#include "qxhost_in_folder.h"

namespace {

using host_test::readFile;
using host_test::writeFile;

struct QxhostChangedPatch : host_test::QxhostInFolder {
    int run(const std::string& arguments) {
        return runQxhost(arguments, "XDG_STATE_HOME='" + path("state") + "' ");
    }
    std::string errors() const { return readFile(path("stderr.txt")); }
};

TEST_F(QxhostChangedPatch, ARestoredSessionSavesItsPatchWhetherOrNotItChangedMeanwhile) {
    writeFile(path("m.txt"), "SET NUM_SOURCE 3\nNAME S2 KICK\n");
    for (const bool changed : {false, true}) {
        const std::string tag = changed ? "1" : "0";
        const std::string patch = path("p" + tag + ".txt");
        ASSERT_EQ(run("--headless --session s" + tag + " --load m.txt --save p" + tag + ".txt"), 0)
            << errors();
        if (changed) writeFile(patch, readFile(patch) + "NAME S3 SNARE\n");
        ASSERT_EQ(run("--headless --session s" + tag +
                      " --send 'MUTE S1' --send SAVE_NOW --console c" + tag + ".txt"),
                  0)
            << errors();
        const std::string console = readFile(path("c" + tag + ".txt"));
        auto said = [&console](const std::string& line) {
            return console.find(line) != std::string::npos;
        };
        EXPECT_FALSE(said("-> THE FILE HAS CHANGED SINCE THIS STAGE LOADED OR SAVED IT")) << tag;
        EXPECT_TRUE(said("SAVE COMPLETE")) << tag;
        EXPECT_NE(readFile(patch).find("MUTE S1\n"), std::string::npos) << tag;
        EXPECT_EQ(readFile(patch).find("SNARE"), std::string::npos) << tag;
    }
}

} // namespace
