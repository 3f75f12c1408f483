// A person's run started from the build folder works in the person's module folder: the save
// chooser starts there, or in the patch's folder after a load; the EQ preset export lands there
// and nothing in the build folder, and an export that fails says so on the console. The desktop's
// chooser is a stand-in zenity that writes down its arguments and cancels.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "desktop_dialog_driver.h"
#include "qxplatform/test_hooks.h"

namespace {

namespace dd = desktop_driver;

struct PersonRun : ::testing::Test {
    std::string folder, buildFolder;
    void SetUp() override {
        if (!qxplatform::hasDisplay()) GTEST_SKIP() << "no X display";
        char pattern[] = "/tmp/qx-person-run-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        char cwd[4096];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        buildFolder = cwd;
        ASSERT_EQ(::mkdir(path("bin").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(path("patches").c_str(), 0700), 0);
        std::ofstream(path("bin/zenity"))
            << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << path("zenity.log") << "'\nexit 1\n";
        ::chmod(path("bin/zenity").c_str(), 0700);
        std::ofstream(path("patches/show.txt"))
            << "HARD_RESET\nSET NUM_SOURCE 2\nEXPORT_EQ_PRESET\n";
        std::remove(exportInBuild().c_str()); // the build folder's, so that a new one shows
    }
    void TearDown() override {
        if (!folder.empty()) std::system(("rm -rf '" + folder + "'").c_str());
    }
    std::string path(const std::string& name) const { return folder + "/" + name; }
    std::string moduleFolder() const { return path("data/qxhost"); }
    std::string exportInBuild() const { return buildFolder + "/EQ_PRESET.txt"; }

    // A windowed run as a person starts it from the build folder, to its time limit.
    void run(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--exit-after", "2500", "--console", path("c.txt")});
        const char* searched = std::getenv("PATH");
        const pid_t pid =
            dd::startQxhost(arguments, path("stderr.txt"),
                            {{"QXHOST_BUILD_FOLDER", ""},
                             {"XDG_DATA_HOME", path("data")},
                             {"XDG_STATE_HOME", path("state")},
                             {"DBUS_SESSION_BUS_ADDRESS", ""},
                             {"PATH", path("bin") + ":" + (searched ? searched : "/usr/bin")}});
        ASSERT_EQ(dd::awaitExit(pid, 60), 0) << dd::fileText(path("stderr.txt"));
    }
    // The folder the last chooser was started in.
    std::string chooserFolder() const {
        const std::string log = dd::fileText(path("zenity.log"));
        const size_t at = log.rfind("--filename=");
        if (at == std::string::npos) return "(no chooser)";
        const std::string start = log.substr(at + 11, log.find('\n', at) - at - 11);
        return start.substr(0, start.rfind('/'));
    }
    bool consoleHas(const std::string& text) const {
        return dd::fileText(path("c.txt")).find(text) != std::string::npos;
    }
};

TEST_F(PersonRun, ChoosersAndExportsWorkInTheModuleFolderOrThePatchsFolder) {
    run({"--send", "SAVE_PATCH"});
    EXPECT_EQ(chooserFolder(), moduleFolder()) << "an untitled stage";
    EXPECT_TRUE(consoleHas(">> SAVE FILE DIALOG CANCELLED"));

    run({"--load", path("patches/show.txt"), "--send", "SAVE_PATCH"});
    EXPECT_EQ(chooserFolder(), path("patches")) << "after a load";
    EXPECT_TRUE(dd::exists(moduleFolder() + "/EQ_PRESET.txt"));
    EXPECT_FALSE(dd::exists(exportInBuild())) << "the export landed in the build folder";
    EXPECT_FALSE(consoleHas("EQ PRESET NOT EXPORTED"));

    std::remove((moduleFolder() + "/EQ_PRESET.txt").c_str());
    ASSERT_EQ(::mkdir((moduleFolder() + "/EQ_PRESET.txt").c_str(), 0700), 0);
    run({"--load", path("patches/show.txt")});
    EXPECT_TRUE(consoleHas("-> EQ PRESET NOT EXPORTED: THE NAME IS A FOLDER"))
        << dd::fileText(path("c.txt")).substr(0, 3000);
    EXPECT_FALSE(dd::exists(exportInBuild()));
}

} // namespace
