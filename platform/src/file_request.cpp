// Reading an open or save dialog's structure into the request the desktop's file chooser gets.
#include "qxplatform/desktop_dialogs.h"
#include "qxplatform/runtime.h"

namespace qxplatform::desktop {
namespace {

// A null pointer gives an empty string, so every optional dialog field can go through here without
// its own check.
std::string wideText(LPCWSTR text) {
    return text ? narrow(std::u16string(text)) : std::string();
}

// "*.txt;*.TXT" gives both patterns; "*.*" is every file on this system.
std::vector<std::string> splitPatterns(const std::string& text) {
    std::vector<std::string> patterns;
    size_t start = 0;
    // Using <= means the piece after the last ';' is also read. Empty pieces are dropped, so
    // "*.txt;;*.c;" gives ["*.txt", "*.c"] and an empty text gives no patterns.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string pattern = text.substr(start, end - start);
        if (pattern == "*.*") pattern = "*";
        if (!pattern.empty()) patterns.push_back(pattern);
        start = end + 1;
    }
    return patterns;
}

// Label and pattern strings alternate, each ended by a zero; an empty label ends the list.
std::vector<FileFilter> readFilters(LPCWSTR filter) {
    std::vector<FileFilter> filters;
    if (!filter) return filters;
    const char16_t* p = filter;
    while (*p) {
        std::u16string label(p);
        // Steps past the label and its terminating zero, to the start of the pattern string.
        p += label.size() + 1;
        std::u16string patterns(p);
        p += patterns.size() + 1;
        filters.push_back({narrow(label), splitPatterns(narrow(patterns))});
        // A label whose pattern string is empty is still kept, with no patterns, and then reading
        // stops.
        if (patterns.empty()) break;
    }
    return filters;
}

} // namespace

FileRequest fileRequestFrom(const OPENFILENAMEW& dialog, bool save,
                            const std::string& fallbackFolder) {
    FileRequest request;
    request.save = save;
    request.title = wideText(dialog.lpstrTitle);
    if (request.title.empty()) request.title = save ? "Save As" : "Open";
    request.filters = readFilters(dialog.lpstrFilter);
    // nFilterIndex counts from 1, and 0 or an index past the list leaves selectedFilter as it was.
    // For example, index 2 with three filters gives selectedFilter 1.
    if (dialog.nFilterIndex > 0 && dialog.nFilterIndex <= request.filters.size())
        request.selectedFilter = dialog.nFilterIndex - 1;
    request.defaultExtension = wideText(dialog.lpstrDefExt);
    // Only a save request can ask before overwriting; an open request ignores the flag.
    request.overwritePrompt = save && (dialog.Flags & OFN_OVERWRITEPROMPT) != 0;
    // A name already in the buffer is proposed; a full path there also gives the folder.
    const std::string initial =
        dialog.lpstrFile && dialog.nMaxFile > 0 ? wideText(dialog.lpstrFile) : std::string();
    std::string initialPath = initial.empty() ? std::string() : toHostPath(initial);
    // Both separators are searched in the text as written, before mapping. So "C:\docs\a.txt"
    // proposes the name "a.txt".
    const size_t slash = initial.find_last_of("\\/");
    request.name = slash == std::string::npos ? initial : initial.substr(slash + 1);
    const std::string initialDir = wideText(dialog.lpstrInitialDir);
    // The folder comes from lpstrInitialDir first, then from the path in the file buffer, and last
    // from fallbackFolder.
    if (!initialDir.empty())
        request.folder = toHostPath(initialDir);
    else if (slash != std::string::npos)
        request.folder = folderOf(initialPath);
    else
        request.folder = fallbackFolder;
    return request;
}

// Only the part after the last '/' is checked for a dot. So "/a/report" with "txt" gives
// "/a/report.txt", while "/a/report.old", "/a/" and "/a.b/" are returned unchanged.
std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty() || path.empty()) return path;
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + "." + extension;
}

// "/a/b" gives "/a", "/b" gives "/", and "b", which has no slash, gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

BoxIcon boxIconOf(UINT type) {
    // Only the icon bits are compared; any value other than the error or exclamation icon shows as
    // Information.
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return BoxIcon::Error;
    case MB_ICONEXCLAMATION:
        return BoxIcon::Warning;
    default:
        return BoxIcon::Information;
    }
}

DefaultAnswer defaultAnswerOf(UINT type) {
    // Only a yes/no box whose second button is the default gives No; every other type defaults to
    // Yes.
    const bool yesNo = (type & 0x0F) == MB_YESNO;
    return yesNo && (type & MB_DEFMASK) == MB_DEFBUTTON2 ? DefaultAnswer::No : DefaultAnswer::Yes;
}

} // namespace qxplatform::desktop
