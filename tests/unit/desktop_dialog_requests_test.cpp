// What the desktop's dialog programs are asked and how their answers are read: the request
// taken from the caller's structure, the argument vectors of zenity and kdialog, colours and
// file addresses.
#include <gtest/gtest.h>

#include "qxplatform/desktop_dialogs.h"

namespace {

using namespace qxplatform::desktop;
using Arguments = std::vector<std::string>;

// A filter list in the platform's form: label and pattern pairs, each ending in a zero, with one
// more zero ending the list, which the literal's own terminator supplies.
const char16_t kPatchFilter[] = u"Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";

// Fills a dialog structure with the patch filter, a 260-unit file buffer and "txt" as the default
// extension; each test alters its copy.
OPENFILENAMEW patchDialog(char16_t* file, DWORD flags) {
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = kPatchFilter;
    dialog.lpstrFile = file;
    dialog.nMaxFile = 260;
    dialog.lpstrDefExt = u"txt";
    dialog.Flags = flags;
    return dialog;
}

// The second argument chooses save or open and the third gives the folder used when the structure
// names none. Titles fall back to "Save As" and "Open", "*.*" becomes "*", and the overwrite
// prompt is kept only on a save.
TEST(DesktopFileRequest, TakesFiltersDefaultTitlesExtensionAndOverwritePrompt) {
    char16_t file[260] = {};
    const OPENFILENAMEW save = patchDialog(file, OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST);
    const FileRequest request = fileRequestFrom(save, true, "/home/me");
    EXPECT_EQ(request.title, "Save As");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].label, "Text Files (*.txt)");
    EXPECT_EQ(request.filters[0].patterns, Arguments{"*.txt"});
    EXPECT_EQ(request.filters[1].patterns, Arguments{"*"}); // "*.*" is every file here
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.folder, "/home/me");
    EXPECT_EQ(request.name, "");

    const FileRequest open = fileRequestFrom(save, false, "/home/me");
    EXPECT_EQ(open.title, "Open");
    EXPECT_FALSE(open.overwritePrompt); // only a save asks before replacing
}

// The buffer's path is split into folder and name with the drive letter dropped and backslashes
// made slashes, so "Z:\data\show.txt" gives "/data" and "show.txt". nFilterIndex counts from 1, so
// 2 selects filter 1. An initial folder, once set, wins over the buffer's folder.
TEST(DesktopFileRequest, CallersTitleFolderNameAndFilterIndexWin) {
    char16_t file[260] = u"Z:\\data\\show.txt";
    OPENFILENAMEW dialog = patchDialog(file, 0);
    dialog.lpstrTitle = u"Pick";
    dialog.nFilterIndex = 2;
    FileRequest request = fileRequestFrom(dialog, false, "/elsewhere");
    EXPECT_EQ(request.title, "Pick");
    EXPECT_EQ(request.folder, "/data"); // the path in the buffer names the folder
    EXPECT_EQ(request.name, "show.txt");
    EXPECT_EQ(request.selectedFilter, 1u);
    dialog.lpstrInitialDir = u"Z:\\patches";
    EXPECT_EQ(fileRequestFrom(dialog, false, "/elsewhere").folder, "/patches");
}

// The list stops at the first empty label, so the pair after the doubled zero is never read; a
// pattern field splits at ';' into separate patterns.
TEST(DesktopFileRequest, FilterListsEndAtAnEmptyLabel) {
    static const char16_t filter[] = u"Macros\0*.txt;*.mac\0\0Ignored\0*.x\0";
    char16_t file[260] = {};
    OPENFILENAMEW dialog = patchDialog(file, 0);
    dialog.lpstrFilter = filter;
    const FileRequest request = fileRequestFrom(dialog, false, "");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].patterns, (Arguments{"*.txt", "*.mac"}));
}

// The extension is added only when the last path part has no dot, so a dot in a folder does not
// count; an empty name or an empty extension leaves the text as it is. folderOf keeps "/" for a
// file at the root.
TEST(DesktopFileRequest, DefaultExtensionOnlyWhenTheNameHasNone) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/p/show", "/p/show.txt"},
        {"/p/show.txt", "/p/show.txt"},
        {"/p/show.mac", "/p/show.mac"},
        {"/p.d/show", "/p.d/show.txt"}, // a dot in a folder is not an extension
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(withDefaultExtension(c.chosen, "txt"), c.written);
    EXPECT_EQ(withDefaultExtension("/p/show", ""), "/p/show");
    EXPECT_EQ(folderOf("/p/q/show.txt"), "/p/q");
    EXPECT_EQ(folderOf("/show.txt"), "/");
}

// A save request whose folder and name hold a space and an apostrophe, to show that they pass
// through unquoted.
FileRequest saveRequest() {
    FileRequest request;
    request.save = true;
    request.title = "Save As";
    request.filters = {{"Text Files (*.txt)", {"*.txt"}}, {"All Files (*.*)", {"*"}}};
    request.folder = "/home/me/it's here";
    request.name = "a b.txt";
    return request;
}

// zenity gets each option as one "--name=value" element and each filter as "label | patterns";
// kdialog gets the title as its own element and every filter in one element of "patterns|label"
// lines joined by newlines. Each element is a whole argument, so no quoting is added.
TEST(DesktopHelperArguments, FileChoosersGetTitleFolderAndFiltersAsSingleArguments) {
    FileRequest request = saveRequest();
    EXPECT_EQ(zenityFileArguments(request),
              (Arguments{"zenity", "--file-selection", "--title=Save As", "--save",
                         "--filename=/home/me/it's here/a b.txt",
                         "--file-filter=Text Files (*.txt) | *.txt",
                         "--file-filter=All Files (*.*) | *"}));
    EXPECT_EQ(
        kdialogFileArguments(request),
        (Arguments{"kdialog", "--title", "Save As", "--getsavefilename",
                   "/home/me/it's here/a b.txt", "*.txt|Text Files (*.txt)\n*|All Files (*.*)"}));
    // Opening: the folder alone ends in "/"; the chosen filter comes first.
    request.save = false;
    request.name.clear();
    request.title = "Open";
    // selectedFilter 1 moves All Files ahead of Text Files.
    request.selectedFilter = 1;
    EXPECT_EQ(zenityFileArguments(request),
              (Arguments{"zenity", "--file-selection", "--title=Open",
                         "--filename=/home/me/it's here/", "--file-filter=All Files (*.*) | *",
                         "--file-filter=Text Files (*.txt) | *.txt"}));
}

// A COLORREF holds red in its low byte: 0x00804020 is red 0x20, green 0x40 and blue 0x80, written
// "#204080"; 0x000000FF is pure red, "#ff0000", in lower-case hex.
TEST(DesktopHelperArguments, ColoursGoInAsHexOfTheirRedGreenBlue) {
    EXPECT_EQ(zenityColourArguments("Colour", 0x00804020),
              (Arguments{"zenity", "--color-selection", "--title=Colour", "--color=#204080"}));
    EXPECT_EQ(kdialogColourArguments("Colour", 0x000000FF),
              (Arguments{"kdialog", "--title", "Colour", "--getcolor", "--default", "#ff0000"}));
}

// zenity is given --no-markup so "<b>" shows as typed, and backslashes pass through unchanged for
// both programs. An exclamation icon becomes zenity's warning and kdialog's sorry box, and a box
// with no icon is shown as information.
TEST(DesktopHelperArguments, MessageBoxesKeepCaptionTextAndIcon) {
    const struct {
        UINT type;
        const char* zenityKind;
        const char* kdialogKind;
    } cases[] = {
        {MB_OK, "--info", "--msgbox"},
        {MB_ICONINFORMATION, "--info", "--msgbox"},
        {MB_ICONEXCLAMATION, "--warning", "--sorry"},
        {MB_ICONERROR, "--error", "--error"},
    };
    for (const auto& c : cases) {
        const BoxIcon icon = boxIconOf(c.type);
        EXPECT_EQ(zenityMessageArguments("ERROR", "<b>no</b> Z:\\new\\tab", icon),
                  (Arguments{"zenity", c.zenityKind, "--title=ERROR",
                             "--text=<b>no</b> Z:\\new\\tab", "--no-markup"}))
            << c.type;
        EXPECT_EQ(kdialogMessageArguments("ERROR", "Z:\\new", icon),
                  (Arguments{"kdialog", "--title", "ERROR", c.kdialogKind, "Z:\\new"}))
            << c.type;
    }
}

// A question whose box defaults to No (MB_DEFBUTTON2) answers No to a RETURN: zenity's Cancel
// has the focus, and kdialog, whose yes/no boxes both take RETURN as Yes, offers Yes and No as a
// choice with No chosen. Only a Yes given counts as Yes.
TEST(DesktopHelperArguments, AQuestionDefaultingToNoTakesReturnAsNo) {
    const std::string text = "/a/F.txt\n\nReplace it with the patch?";
    const struct {
        UINT type;
        DefaultAnswer answer;
        Arguments zenity, kdialog;
    } cases[] = {
        {MB_YESNO | MB_ICONEXCLAMATION,
         DefaultAnswer::Yes,
         {"zenity", "--question", "--title=Save patch", "--text=" + text, "--no-markup"},
         {"kdialog", "--title", "Save patch", "--yesno", text}},
        {MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
         DefaultAnswer::No,
         {"zenity", "--question", "--title=Save patch", "--text=" + text, "--no-markup",
          "--default-cancel"},
         {"kdialog", "--title", "Save patch", "--radiolist", text, "yes", "Yes", "off", "no", "No",
          "on"}},
        {MB_OK | MB_DEFBUTTON2, DefaultAnswer::Yes, {}, {}}, // no question: nothing to default
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaultAnswerOf(c.type), c.answer) << c.type;
        // An empty zenity vector marks the case with no question, where only defaultAnswerOf is
        // checked.
        if (c.zenity.empty()) continue;
        EXPECT_EQ(zenityQuestionArguments("Save patch", text, c.answer), c.zenity) << c.type;
        EXPECT_EQ(kdialogQuestionArguments("Save patch", text, c.answer), c.kdialog) << c.type;
    }
}

// Exit 0 is Yes for zenity and for kdialog's yes/no box, and any other code is No, such as -1 for
// a closed helper or 2 for Escape. The radio-list form needs exit 0 and a printed "yes" together,
// so an OK with nothing chosen is No, and the --attach pair inserted by attachedTo still lets the
// radio list be recognised.
TEST(DesktopHelperArguments, OnlyAYesGivenAnswersAQuestionYes) {
    const Arguments zenity = zenityQuestionArguments("T", "q", DefaultAnswer::No);
    const Arguments yesNo = kdialogQuestionArguments("T", "q", DefaultAnswer::Yes);
    const Arguments choice = kdialogQuestionArguments("T", "q", DefaultAnswer::No);
    const struct {
        const char* what;
        Arguments arguments;
        int exitCode;
        const char* output;
        bool yes;
    } cases[] = {
        {"zenity Yes", zenity, 0, "", true},
        {"zenity No", zenity, 1, "", false},
        {"zenity closed", zenity, -1, "", false},
        {"kdialog Yes", yesNo, 0, "", true},
        {"kdialog No", yesNo, 1, "", false},
        {"kdialog Escape", yesNo, 2, "", false},
        {"choice Yes", choice, 0, "yes\n", true},
        {"choice No", choice, 0, "no\n", false},
        {"choice OK with nothing printed", choice, 0, "", false},
        {"choice cancelled", choice, 1, "", false},
        {"choice attached, Yes", attachedTo(choice, 42), 0, "yes\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(questionAnsweredYes(c.arguments, c.exitCode, c.output), c.yes) << c.what;
}

// Each kdialog dialog is made transient for the owner's X window by --attach, right after the
// program's name; zenity's vectors and a dialog without an owner stay as they are.
TEST(DesktopHelperArguments, KdialogDialogsAreAttachedToTheirOwnersWindow) {
    FileRequest request;
    request.title = "Open";
    const Arguments vectors[] = {
        kdialogFileArguments(request),
        kdialogColourArguments("Colour", 0),
        kdialogMessageArguments("ERROR", "text", BoxIcon::Error),
        kdialogQuestionArguments("Confirm Save As", "replace?", DefaultAnswer::Yes),
        kdialogQuestionArguments("Confirm Save As", "replace?", DefaultAnswer::No),
    };
    for (const Arguments& plain : vectors) {
        Arguments expected = plain;
        // 0x200002 is 2097154 in decimal, the form given to --attach, and an owner of 0 leaves the
        // vector as it was; plain[3] names the failing case.
        expected.insert(expected.begin() + 1, {"--attach", "2097154"});
        EXPECT_EQ(attachedTo(plain, 0x200002), expected) << plain[3];
        EXPECT_EQ(attachedTo(plain, 0), plain) << plain[3];
    }
    for (const Arguments& zenity :
         {zenityFileArguments(request), zenityColourArguments("Colour", 0),
          zenityMessageArguments("ERROR", "text", BoxIcon::Error),
          zenityQuestionArguments("Confirm Save As", "replace?", DefaultAnswer::No)})
        EXPECT_EQ(attachedTo(zenity, 0x200002), zenity) << zenity[1];
    // An empty vector has no program name to follow, so it stays empty.
    EXPECT_EQ(attachedTo({}, 0x200002), Arguments{});
}

TEST(DesktopHelperArguments, PortalParentIsTheOwnersWindowInHexadecimal) {
    // The parent is "x11:" and the window id in lower-case hex with no 0x prefix.
    EXPECT_EQ(portalParentWindow(0x200002), "x11:200002");
    EXPECT_EQ(portalParentWindow(0x1a00005), "x11:1a00005");
    EXPECT_EQ(portalParentWindow(0), ""); // no owner: the portal places the chooser itself
}

// The title the helper's window is looked for by when its toolkit gives no process id.
TEST(DesktopHelperArguments, DialogTitleReadFromEitherProgramsVector) {
    FileRequest request;
    request.title = "Save As";
    // zenity's title is read from its "--title=" element and kdialog's from the element after
    // "--title". A title that is itself "--title" is returned as given, and a "--title" with
    // nothing after it, or no title at all, gives an empty string.
    EXPECT_EQ(helperDialogTitle(zenityFileArguments(request)), "Save As");
    EXPECT_EQ(helperDialogTitle(kdialogFileArguments(request)), "Save As");
    EXPECT_EQ(helperDialogTitle(zenityMessageArguments("--title", "t", BoxIcon::Error)), "--title");
    EXPECT_EQ(helperDialogTitle(kdialogColourArguments("Colour", 0)), "Colour");
    EXPECT_EQ(helperDialogTitle({"kdialog", "--title"}), "");
    EXPECT_EQ(helperDialogTitle({"zenity", "--info"}), "");
}

// rgb(), rgba() with its alpha dropped and "#rrggbb" in either case are accepted, with or without
// a final newline; a part above 255, too few parts, five hex digits or a non-hex digit are
// refused. rgb(0,255,128) becomes 0x0080FF00, with blue in the high byte.
TEST(DesktopHelperAnswers, ColoursInEveryFormTheProgramsPrint) {
    const struct {
        const char* text;
        bool valid;
        COLORREF colour;
    } cases[] = {
        {"rgb(0,255,128)\n", true, 0x0080FF00},
        {"rgba(255,0,0,0.5)\n", true, 0x000000FF},
        {"#00ff80\n", true, 0x0080FF00},
        {"#00FF80", true, 0x0080FF00},
        {"rgb(256,0,0)", false, 0},
        {"rgb(1,2)", false, 0},
        {"#00ff8", false, 0},
        {"#00gg80", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // The colour starts at 0x123456 so a refused answer can be seen to leave it untouched.
        COLORREF colour = 0x123456;
        EXPECT_EQ(parseColourAnswer(c.text, colour), c.valid) << c.text;
        EXPECT_EQ(colour, c.valid ? c.colour : 0x123456u) << c.text;
    }
}

// Only file URIs with an empty host or localhost give a path. %20 and %27 decode to a space and an
// apostrophe, while a lone "%" or "%zz" stays literal; a %00, another host or another scheme gives
// an empty path. firstLine stops at the "\r\n".
TEST(DesktopHelperAnswers, FileAddressesOfThisMachineOnly) {
    const struct {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///home/me/show.txt", "/home/me/show.txt"},
        {"file://localhost/a%20b/c%27d.txt", "/a b/c'd.txt"},
        {"file:///a/100%", "/a/100%"},
        {"file:///a/%zz", "/a/%zz"},
        {"file:///a/%00b", ""}, // a zero byte would cut the path
        {"file://server/share/x.txt", ""},
        {"https://example.org/x.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(pathFromFileUri(c.uri), c.path) << c.uri;
    EXPECT_EQ(firstLine("/a/b.txt\r\nrest"), "/a/b.txt");
}

} // namespace
