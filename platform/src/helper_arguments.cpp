// Argument vectors for the desktop's dialog programs. They are run without a shell, so titles,
// texts and paths go in as they are (zenity shows a text given with --no-markup as it is).
#include <algorithm>
#include <cstdio>

#include "qxplatform/desktop_dialogs.h"

namespace qxplatform::desktop {
namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    // The separator goes only between parts, so one part comes back alone and none gives an empty
    // string.
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

// The filters with the selected one first, as both programs preselect the first.
std::vector<FileFilter> selectedFirst(const FileRequest& request) {
    std::vector<FileFilter> filters = request.filters;
    // Selection 0 or an index out of range keeps the order. Filters A, B, C with selection 2
    // become C, A, B.
    if (request.selectedFilter > 0 && request.selectedFilter < filters.size()) {
        // The chosen filter is copied before erase, because erase would invalidate a reference
        // into the vector.
        FileFilter chosen = filters[request.selectedFilter];
        filters.erase(filters.begin() + static_cast<long>(request.selectedFilter));
        filters.insert(filters.begin(), chosen);
    }
    return filters;
}

// The start folder (ending in "/" so that it is taken as a folder) and the proposed name.
std::string startPath(const FileRequest& request) {
    if (request.folder.empty()) return request.name;
    // "/home/u" with "a.txt" gives "/home/u/a.txt", and "/" gives "/a.txt". A folder with an empty
    // name still ends in "/".
    const bool slashed = request.folder.back() == '/';
    return request.folder + (slashed ? "" : "/") + request.name;
}

std::string hexColour(COLORREF colour) {
    char text[8];
    // The low byte of a COLORREF is red, then green, then blue, so 0x00FF8000 gives "#0080ff". The
    // buffer fits the seven characters and the terminating zero.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(colour & 0xFF),
                  static_cast<unsigned>((colour >> 8) & 0xFF),
                  static_cast<unsigned>((colour >> 16) & 0xFF));
    return text;
}

} // namespace

std::vector<std::string> zenityFileArguments(const FileRequest& request) {
    std::vector<std::string> arguments = {"zenity", "--file-selection", "--title=" + request.title};
    if (request.save) arguments.push_back("--save");
    const std::string start = startPath(request);
    // With neither folder nor name there is no --filename, and zenity picks its own start.
    if (!start.empty()) arguments.push_back("--filename=" + start);
    for (const FileFilter& filter : selectedFirst(request))
        arguments.push_back("--file-filter=" + filter.label + " | " + joined(filter.patterns, " "));
    return arguments;
}

std::vector<std::string> kdialogFileArguments(const FileRequest& request) {
    std::vector<std::string> lines;
    for (const FileFilter& filter : selectedFirst(request))
        lines.push_back(joined(filter.patterns, " ") + "|" + filter.label);
    const std::string start = startPath(request);
    return {"kdialog",
            "--title",
            request.title,
            request.save ? "--getsavefilename" : "--getopenfilename",
            start.empty() ? "." : start,
            joined(lines, "\n")};
}

std::vector<std::string> zenityColourArguments(const std::string& title, COLORREF initial) {
    return {"zenity", "--color-selection", "--title=" + title, "--color=" + hexColour(initial)};
}

std::vector<std::string> kdialogColourArguments(const std::string& title, COLORREF initial) {
    return {"kdialog", "--title", title, "--getcolor", "--default", hexColour(initial)};
}

std::vector<std::string> zenityMessageArguments(const std::string& caption, const std::string& text,
                                                BoxIcon icon) {
    // kdialog has no warning box of its own, so the warning maps to --sorry in its version below.
    const char* kind = icon == BoxIcon::Error     ? "--error"
                       : icon == BoxIcon::Warning ? "--warning"
                                                  : "--info";
    return {"zenity", kind, "--title=" + caption, "--text=" + text, "--no-markup"};
}

std::vector<std::string> kdialogMessageArguments(const std::string& caption,
                                                 const std::string& text, BoxIcon icon) {
    const char* kind = icon == BoxIcon::Error     ? "--error"
                       : icon == BoxIcon::Warning ? "--sorry"
                                                  : "--msgbox";
    return {"kdialog", "--title", caption, kind, text};
}

std::vector<std::string> zenityQuestionArguments(const std::string& title, const std::string& text,
                                                 DefaultAnswer answer) {
    std::vector<std::string> arguments = {"zenity", "--question", "--title=" + title,
                                          "--text=" + text, "--no-markup"};
    // Without --default-cancel, zenity's question starts with its Yes button focused.
    if (answer == DefaultAnswer::No) arguments.push_back("--default-cancel");
    return arguments;
}

// The choice lists Yes first, as the yes/no box does, with No chosen: RETURN presses its OK.
std::vector<std::string> kdialogQuestionArguments(const std::string& title, const std::string& text,
                                                  DefaultAnswer answer) {
    // The plain yes/no box is used only when Yes is the default. A default of No needs the radio
    // list, where "no" starts checked.
    if (answer == DefaultAnswer::Yes) return {"kdialog", "--title", title, "--yesno", text};
    std::vector<std::string> arguments = {"kdialog", "--title", title, "--radiolist", text};
    for (const char* entry : {"yes", "Yes", "off", "no", "No", "on"}) // tag, label, chosen
        arguments.push_back(entry);
    return arguments;
}

bool questionAnsweredYes(const std::vector<std::string>& arguments, int exitCode,
                         const std::string& output) {
    // Any nonzero exit, such as cancel or a closed box, counts as No for both programs.
    if (exitCode != 0) return false;
    const bool choice =
        std::find(arguments.begin(), arguments.end(), "--radiolist") != arguments.end();
    // The radio list prints the chosen tag, so only its first line being "yes" counts. A plain
    // yes/no needs just exit code 0.
    return !choice || firstLine(output) == "yes";
}

std::vector<std::string> attachedTo(const std::vector<std::string>& arguments,
                                    unsigned long ownerWindow) {
    // Only kdialog takes --attach. Zenity arguments, an empty vector or owner 0 are returned
    // unchanged.
    if (ownerWindow == 0 || arguments.empty() || arguments[0] != "kdialog") return arguments;
    std::vector<std::string> attached = arguments;
    // The pair goes right after the program name. Owner 0x2a gives "--attach", "42", because
    // to_string writes decimal.
    attached.insert(attached.begin() + 1, {"--attach", std::to_string(ownerWindow)});
    return attached;
}

std::string portalParentWindow(unsigned long ownerWindow) {
    if (ownerWindow == 0) return std::string();
    char text[32];
    // The same owner 0x2a gives "x11:2a" here, in hexadecimal. Owner 0 gives an empty string.
    std::snprintf(text, sizeof text, "x11:%lx", ownerWindow);
    return text;
}

std::string helperDialogTitle(const std::vector<std::string>& arguments) {
    const std::string prefix = "--title=";
    // Index 0, the program name, is skipped. Both "--title=X" (zenity) and "--title X" (kdialog)
    // are recognised, and the first match wins.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i].rfind(prefix, 0) == 0) return arguments[i].substr(prefix.size());
        if (arguments[i] == "--title" && i + 1 < arguments.size()) return arguments[i + 1];
    }
    return std::string();
}

} // namespace qxplatform::desktop
