// The platform layer's first half: paths, clock, text conversion, system calls, message boxes,
// dialogs and the debug output.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "qxplatform/runtime.h"
#include "qxplatform/test_hooks.h"
#include "qxplatform/win32.h"

namespace {

using qxplatform::toHostPath;

// Returns the process's current folder via getcwd into a PATH_MAX buffer, or "" when getcwd fails;
// its address also serves, in the module-name test, as an address inside this program.
std::string currentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

// A scratch folder holding MACROS/Macro_Panel.txt and PATCHES/, removed afterwards.
struct ScratchFolder : ::testing::Test {
    // The folder mkdtemp made in SetUp, which TearDown deletes with everything in it.
    std::string root;
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable char
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/qxplatform-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ::mkdir((root + "/MACROS").c_str(), 0755);
        ::mkdir((root + "/Patches").c_str(), 0755);
        // The fixture spells the patch folder "Patches" while the tests ask for PATCHES, so any
        // lookup of it must match without regard to case.
        std::ofstream(root + "/MACROS/Macro_Panel.txt") << "TOGGLE_PANEL CLI\n";
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }
    // Turns a host path into the drive form via toModulePath, so each test can hand the mapping
    // the same kind of name the module would.
    std::string windowsForm(const std::string& hostPath) {
        return qxplatform::toModulePath(hostPath);
    }
};

// Either letter case for the drive, either slash kind, a bare "Z:\\" becoming "/", and relative or
// host names only getting their separators changed; the no_such_folder names keep case matching
// from altering any component.
TEST(PathMapping, DriveFormBecomesHostForm) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Z:\\no_such_folder_qx\\b", "/no_such_folder_qx/b"},
        {"Z:/no_such_folder_qx/b", "/no_such_folder_qx/b"},
        {"z:\\no_such_folder_qx", "/no_such_folder_qx"},
        {"Z:\\", "/"},
        {"relative_qx\\name.txt", "relative_qx/name.txt"},
        {"/already/host_qx", "/already/host_qx"},
    };
    for (const Case& c : cases) EXPECT_EQ(toHostPath(c.in), c.out) << c.in;
    // The UTF-16 overload must give the same host path as the narrow one.
    EXPECT_EQ(toHostPath(std::u16string(u"Z:\\no_such_folder_qx\\b")), "/no_such_folder_qx/b");
}

// "Z:" followed by a name with no separator is taken from the current folder: with folder /w,
// "Z:sub_qx\\name.txt" becomes "/w/sub_qx/name.txt".
TEST(PathMapping, DriveRelativeNameIsTakenFromTheCurrentFolder) {
    EXPECT_EQ(toHostPath("Z:name_qx.txt"), currentFolder() + "/name_qx.txt");
    EXPECT_EQ(toHostPath("Z:sub_qx\\name.txt"), currentFolder() + "/sub_qx/name.txt");
}

// toModulePath prefixes "Z:" and turns each '/' into '\\'; a relative name is first joined to the
// current folder, as the lambda rebuilds it, so in /w "rel" gives "Z:\\w\\rel".
TEST(PathMapping, ModuleFormRoundTrips) {
    EXPECT_EQ(qxplatform::toModulePath("/a/b/QX_GUI.sem"), "Z:\\a\\b\\QX_GUI.sem");
    EXPECT_EQ(toHostPath(qxplatform::toModulePath("/a/b/QX_GUI.sem")), "/a/b/QX_GUI.sem");
    EXPECT_EQ(
        qxplatform::toModulePath("rel"), "Z:" + [] {
            std::string f = currentFolder() + "/rel";
            for (char& c : f)
                if (c == '/') c = '\\';
            return f;
        }());
}

// Existing components are found whatever their case (MACRO_PANEL.TXT finds Macro_Panel.txt,
// PATCHES finds Patches), while a missing last name such as NEW.TXT keeps its own spelling.
TEST_F(ScratchFolder, MissingComponentsMatchWithoutRegardToCase) {
    const std::string exact = root + "/MACROS/Macro_Panel.txt";
    EXPECT_EQ(toHostPath(windowsForm(root) + "\\MACROS\\MACRO_PANEL.TXT"), exact);
    EXPECT_EQ(toHostPath(windowsForm(root) + "\\macros\\macro_panel.txt"), exact);
    EXPECT_EQ(toHostPath(windowsForm(root) + "\\PATCHES\\NEW.TXT"), root + "/Patches/NEW.TXT");
    // A name that matches nothing stays as written.
    EXPECT_EQ(toHostPath(windowsForm(root) + "\\NOPE\\X.TXT"), root + "/NOPE/X.TXT");
    // openFile goes through the same mapping, and reading back the fixture's first line shows the
    // upper-case name opened the file written as Macro_Panel.txt.
    FILE* file = qxplatform::openFile(windowsForm(root) + "\\MACROS\\MACRO_PANEL.TXT", "r");
    ASSERT_NE(file, nullptr);
    // Zeroed first so the string comparison reads defined bytes even if fgets fails.
    char line[64] = {};
    EXPECT_NE(std::fgets(line, sizeof line, file), nullptr);
    std::fclose(file);
    EXPECT_STREQ(line, "TOGGLE_PANEL CLI\n");
}

// A file to write is the one named: its folders are matched, its own name is not.
TEST_F(ScratchFolder, AFileToWriteKeepsItsOwnNameAsWritten) {
    // For writing, folders are still matched ("macros" finds MACROS) but the last name is kept as
    // given: only the exact spelling reaches the existing file, while MACRO_PANEL.TXT names a new
    // file beside it.
    const std::string exact = root + "/MACROS/Macro_Panel.txt";
    EXPECT_EQ(qxplatform::toHostPathToWrite(windowsForm(root) + "\\macros\\Macro_Panel.txt"),
              exact);
    EXPECT_EQ(qxplatform::toHostPathToWrite(windowsForm(root) + "\\macros\\MACRO_PANEL.TXT"),
              root + "/MACROS/MACRO_PANEL.TXT");
}

TEST_F(ScratchFolder, FileAttributesFollowTheMapping) {
    // GetFileAttributesW takes UTF-16, so the drive-form path is widened first.
    auto attributes = [&](const std::string& windowsPath) {
        return GetFileAttributesW(qxplatform::widen(windowsPath).c_str());
    };
    // A folder gives exactly FILE_ATTRIBUTE_DIRECTORY, a regular file FILE_ATTRIBUTE_NORMAL, and a
    // missing file or a null name INVALID_FILE_ATTRIBUTES.
    EXPECT_EQ(attributes(windowsForm(root) + "\\MACROS"), DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(attributes(windowsForm(root) + "\\macros\\MACRO_PANEL.TXT"),
              DWORD(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(attributes(windowsForm(root) + "\\MACROS\\MISSING.TXT"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(nullptr), INVALID_FILE_ATTRIBUTES);
}

// The manual clock holds its value until advanced or set again; after release processClock reads
// real time.
TEST(Clock, ManualClockIsSetAdvancedAndReleased) {
    qxplatform::setManualClock(1000);
    EXPECT_EQ(qxplatform::processClock(), 1000);
    EXPECT_EQ(qxplatform::processClock(), 1000); // it does not move by itself
    qxplatform::advanceManualClock(9);
    EXPECT_EQ(qxplatform::processClock(), 1009);
    qxplatform::setManualClock(5);
    EXPECT_EQ(qxplatform::processClock(), 5);
    qxplatform::releaseManualClock();
    // After release: usleep(20000) is 20 ms, so the difference must be at least 15 with room for
    // rounding, and well under 5000. A processor-time clock would barely move while asleep, which
    // is what the lower bound catches.
    int32_t first = qxplatform::processClock();
    EXPECT_GE(first, 0);
    ::usleep(20000);
    int32_t second = qxplatform::processClock();
    EXPECT_GE(second - first, 15); // wall milliseconds, not processor time
    EXPECT_LT(second - first, 5000);
}

TEST(Clock, ManualLocalTime) {
    // tm_year counts years from 1900 and tm_mon counts months from 0; localTimeNow must return the
    // fixed fields while the manual time is set.
    std::tm fixed{};
    fixed.tm_year = 124;
    fixed.tm_mon = 2;
    fixed.tm_mday = 7;
    fixed.tm_hour = 13;
    qxplatform::setManualLocalTime(fixed);
    std::tm now = qxplatform::localTimeNow();
    EXPECT_EQ(now.tm_year, 124);
    EXPECT_EQ(now.tm_mday, 7);
    EXPECT_EQ(now.tm_hour, 13);
    // Once released, local time comes from the system again, which the check bounds only from
    // below.
    qxplatform::releaseManualLocalTime();
    EXPECT_GE(qxplatform::localTimeNow().tm_year, 124);
}

TEST(TextConversion, MultiByteToWideCharMeasuresThenConverts) {
    const char* text = "A\xc3\xa9";
    // With no output buffer the call only measures: length 3 excludes the terminator (2 units),
    // length -1 counts it (3 units).
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 3, nullptr, 0), 2);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0), 3); // with the terminator
    char16_t wide[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 4), 3);
    EXPECT_EQ(std::u16string(wide), u"A\u00e9");
    // A 2-unit buffer cannot hold 3 units, so the call writes nothing and returns 0.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 2), 0); // too small: nothing
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", 0, nullptr, 0), 0);
    char back[8] = {};
    // With -1 the count includes the terminator: three text bytes plus one is 4.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"A\u00e9", -1, back, 8, nullptr, nullptr), 4);
    EXPECT_STREQ(back, text);
    // Text that is not UTF-8 becomes replacement characters, never a read past its end.
    EXPECT_EQ(qxplatform::widen("\xc3"), u"\uFFFD");
}

// FROM_ADDRESS finds the module holding currentFolder's code, and UNCHANGED_REFCOUNT means no
// handle has to be released; its file name must be the drive form of /proc/self/exe.
TEST(Kernel, ModuleFileNameIsTheProgramInDriveForm) {
    HMODULE module = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCWSTR>(&currentFolder), &module));
    char16_t buffer[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(module, buffer, MAX_PATH);
    char self[PATH_MAX];
    // readlink does not terminate its output, so one byte is kept free for the 0 written after it.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    const std::u16string expected = qxplatform::widen(qxplatform::toModulePath(self));
    EXPECT_EQ(std::u16string(buffer), expected);
    // The returned length counts characters without the terminator.
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(std::u16string(buffer).substr(0, 3), u"Z:\\");
}

// At least one processor; on x86_64 the AMD64 architecture with SSE and SSE2 reported; an unknown
// feature number reported absent; the Windows folder in drive form.
TEST(Kernel, SystemInformation) {
    SYSTEM_INFO info;
    GetNativeSystemInfo(&info);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);
#if defined(__x86_64__)
    EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
    EXPECT_TRUE(IsProcessorFeaturePresent(PF_XMMI_INSTRUCTIONS_AVAILABLE));   // SSE
    EXPECT_TRUE(IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE)); // SSE2
#endif
    EXPECT_FALSE(IsProcessorFeaturePresent(9999));
    char16_t folder[MAX_PATH] = {};
    UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    EXPECT_GT(length, 0u);
    EXPECT_EQ(std::u16string(folder).substr(0, 3), u"Z:\\");
}

// Each string goes to the sink the host set; a null string is skipped rather than delivered, and
// after the sink is cleared, output is dropped.
TEST(DebugOutput, ReachesTheSinkTheHostSet) {
    std::vector<std::string> seen;
    qxplatform::setDebugOutputSink([&](const std::string& text) { seen.push_back(text); });
    OutputDebugStringA("FIRST");
    OutputDebugStringA(nullptr);
    OutputDebugStringA("SECOND");
    qxplatform::setDebugOutputSink(nullptr);
    OutputDebugStringA("DROPPED");
    EXPECT_EQ(seen, (std::vector<std::string>{"FIRST", "SECOND"}));
}

// Quiet boxes return IDOK without showing. Of the 42 recorded only the last 32 are kept, so the
// newest is the loop's last, "39".
TEST(MessageBoxes, NeverBlockAndAreRecorded) {
    qxplatform::clearMessageBoxes();
    qxplatform::setMessageBoxesQuiet(true);
    EXPECT_EQ(MessageBoxW(nullptr, u"NO SHADER", u"ERROR", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "FONT", "Ah, yeh, now ... that's not good.", MB_OK), IDOK);
    for (int i = 0; i < 40; ++i) MessageBoxA(nullptr, std::to_string(i).c_str(), "INFO", MB_OK);
    qxplatform::setMessageBoxesQuiet(false);
    auto boxes = qxplatform::recentMessageBoxes();
    ASSERT_EQ(boxes.size(), 32u); // the last ones are kept
    EXPECT_EQ(boxes.back().caption, "INFO");
    EXPECT_EQ(boxes.back().text, "39");
    qxplatform::clearMessageBoxes();
    EXPECT_TRUE(qxplatform::recentMessageBoxes().empty());
}

// A yes/no box takes the queued answers in order; other boxes leave them. Without an answer
// and without a window on screen no box can be shown, which is 0, never a yes.
TEST(MessageBoxes, AYesNoBoxTakesQueuedAnswersAndIsNeverSilentlyYes) {
    // Answers are taken first in, first out and only by yes/no boxes, so the MB_OK box leaves IDNO
    // queued. A third yes/no box finds the queue empty and gets 0, and so does one shown when not
    // quiet with no window; all five are recorded.
    qxplatform::clearMessageBoxes();
    qxplatform::clearMessageBoxAnswers();
    qxplatform::setMessageBoxesQuiet(true);
    qxplatform::queueMessageBoxAnswer(IDNO);
    qxplatform::queueMessageBoxAnswer(IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"SAVED", u"INFO", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, u"REPLACE?", u"Save", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "REPLACE?", "Save", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"REPLACE?", u"Save", MB_YESNO), 0);
    qxplatform::setMessageBoxesQuiet(false);
    EXPECT_EQ(MessageBoxW(nullptr, u"REPLACE?", u"Save", MB_YESNO), 0); // no window shown
    const auto boxes = qxplatform::recentMessageBoxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_OK));
    EXPECT_EQ(boxes[1].type, static_cast<unsigned>(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes[1].text, "REPLACE?");
    qxplatform::clearMessageBoxes();
}

// A chosen path the buffer cannot hold, or a name that is not UTF-8, is refused with its
// reason rather than handed on cut or changed; a cancel has none.
TEST(Dialogs, APathTooLongOrNotUtf8IsRefusedWithItsReason) {
    // The chosen path is written in drive form: "Z:" plus the host path with each '/' turned to
    // '\\', and it must fit MAX_PATH (260) units with the terminator.
    struct Case {
        const char* what;
        std::string answer;
        BOOL chosen;
        DWORD error;
    };
    // 5 + 240 + 1 = 246 characters, so the first answer is 257 long and its drive form 259, which
    // fills 260 with the terminator; the second answer, at 258, needs 261 and is refused.
    const std::string folder = "/tmp/" + std::string(240, 'f') + "/";
    const Case cases[] = {
        {"module form fills the buffer", folder + std::string(257 - folder.size(), 'n'), TRUE, 0},
        {"one more", folder + std::string(258 - folder.size(), 'n'), FALSE, FNERR_BUFFERTOOSMALL},
        {"latin-1", "/tmp/caf\xe9.txt", FALSE, FNERR_INVALIDFILENAME},
        {"a cut UTF-8 sequence", "/tmp/caf\xc3", FALSE, FNERR_INVALIDFILENAME},
        {"UTF-8", "/tmp/caf\xc3\xa9.txt", TRUE, 0},
    };
    for (const Case& c : cases) {
        // Each case runs for both dialog kinds, with the queue cleared so a call sees only its own
        // answer.
        for (const auto kind : {qxplatform::DialogKind::Open, qxplatform::DialogKind::Save}) {
            qxplatform::clearDialogAnswers();
            qxplatform::queueDialogAnswer(kind, c.answer);
            char16_t file[MAX_PATH] = {};
            OPENFILENAMEW dialog{};
            dialog.lStructSize = sizeof dialog;
            dialog.lpstrFile = file;
            dialog.nMaxFile = MAX_PATH;
            const BOOL chosen = kind == qxplatform::DialogKind::Open ? GetOpenFileNameW(&dialog)
                                                                     : GetSaveFileNameW(&dialog);
            EXPECT_EQ(chosen, c.chosen) << c.what;
            // CommDlgExtendedError gives the refusal reason, or 0 after a success.
            EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
            if (chosen) {
                EXPECT_EQ(qxplatform::narrow(file), qxplatform::toModulePath(c.answer)) << c.what;
            }
        }
    }
    // A null structure fails like a cancel, with no error code.
    EXPECT_FALSE(GetOpenFileNameW(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), 0u); // nothing queued: cancelled
}

TEST(Dialogs, AnswerFromTheirQueuesElseCancel) {
    qxplatform::clearDialogAnswers();
    char16_t file[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    EXPECT_FALSE(GetOpenFileNameW(&dialog)); // nothing queued: cancelled

    qxplatform::queueDialogAnswer(qxplatform::DialogKind::Open, "/data/PATCHES/show.txt");
    qxplatform::queueDialogAnswer(qxplatform::DialogKind::Save, "Z:\\out\\saved.txt");
    OPENFILENAMEW noBuffer{};
    // No buffer to write into, so Save fails, yet its queued answer stays for the later Save call.
    EXPECT_FALSE(GetSaveFileNameW(&noBuffer)); // nowhere to write: cancelled, answer kept
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    // The host-path answer comes back in drive form.
    ASSERT_TRUE(GetOpenFileNameW(&dialog));
    EXPECT_EQ(std::u16string(file), u"Z:\\data\\PATCHES\\show.txt");
    // "Z:\\data\\PATCHES\\" is 2 + 1 + 4 + 1 + 7 + 1 = 16 units, so the name starts at 16; "show."
    // adds 5, so the extension starts at 21.
    EXPECT_EQ(dialog.nFileOffset, 16);
    EXPECT_EQ(dialog.nFileExtension, 21);
    // Each answer is consumed once, so the Open queue is now empty.
    EXPECT_FALSE(GetOpenFileNameW(&dialog)); // each answer is used once
    // An answer already in drive form is passed back unchanged.
    ASSERT_TRUE(GetSaveFileNameW(&dialog));
    EXPECT_EQ(std::u16string(file), u"Z:\\out\\saved.txt");

    CHOOSECOLORW colour{};
    colour.rgbResult = 0x123456;
    // With no Colour answer queued the choice is cancelled; the queued text is then read as a
    // number into rgbResult.
    EXPECT_FALSE(ChooseColorW(&colour));
    EXPECT_EQ(colour.rgbResult, 0x123456u); // cancelled: unchanged
    qxplatform::queueDialogAnswer(qxplatform::DialogKind::Colour, "0x0000FF");
    ASSERT_TRUE(ChooseColorW(&colour));
    EXPECT_EQ(colour.rgbResult, 0x0000FFu);
}

} // namespace

namespace {

// Hands every message to the default procedure, giving the test class a procedure that adds no
// behaviour of its own.
LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window procedure that ends the program when a window without a parent goes, as the
// editor's does, so a child of the desktop must answer the desktop.
TEST(WindowParents, AChildOfTheDesktopAnswersTheDesktopAndOnlyTopLevelWindowsHaveNone) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &plainProc;
    windowClass.lpszClassName = u"WindowParentsTest";
    RegisterClassExW(&windowClass);
    // Builds a 50 by 40 window of the test class with the given style and parent.
    auto make = [](DWORD style, HWND parent) {
        return CreateWindowExW(0, u"WindowParentsTest", nullptr, style, 0, 0, 50, 40, parent,
                               nullptr, nullptr, nullptr);
    };
    HWND top = make(0, nullptr);
    HWND onDesktop = make(WS_CHILD, GetDesktopWindow());
    HWND popupOnDesktop = make(0, GetDesktopWindow());
    HWND child = make(WS_CHILD, top);
    ASSERT_TRUE(top && onDesktop && popupOnDesktop && child);
    // GetParent reports a parent only for a WS_CHILD window, even when that parent is the desktop;
    // a window without WS_CHILD reports none, even when it was created with the desktop as parent.
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetParent(onDesktop), GetDesktopWindow());
    EXPECT_EQ(GetParent(popupOnDesktop), nullptr);
    EXPECT_EQ(GetParent(child), top);
    for (HWND w : {onDesktop, popupOnDesktop, top}) DestroyWindow(w);
}

} // namespace
