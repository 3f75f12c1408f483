// One set-up of the open and save choosers for text files.
#include "command/text_file_dialog.h"

#include "app/qx_gui.h"
#include "qxplatform/runtime.h"
#include "qxplatform/win32.h"

namespace {

// The existing folder of the stage's patch in the module's form; empty for an untitled stage.
std::u16string patchFolderOf(const QX_GUI& gui) {
    // An untitled stage has no patch path, so the chooser gets no start folder and the platform
    // picks one.
    const std::string patch = gui.patchPathText();
    if (patch.empty()) return {};
    const std::string hostPath = gui.patchFileHostPath(patch);
    // The folder is everything before the host path's last slash; a slash at position zero is the
    // root, so "/a.txt" gives "/". A path with no slash gives no folder.
    const size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return {};
    const std::u16string folder =
        qxplatform::widen(qxplatform::toModulePath(slash == 0 ? "/" : hostPath.substr(0, slash)));
    // The folder must still exist and be a directory; a removed folder, or a file in its place,
    // gives an empty result.
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(folder.c_str()));
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return folder;
}

} // namespace

TextFileChoice chooseTextFile(TextFileDialog kind, const QX_GUI& gui) {
    static constexpr DWORD kOverwritePrompt = 0x00000002;
    static constexpr DWORD kHideReadOnly = 0x00000004;
    static constexpr DWORD kFileMustExist = 0x00001000;
    static constexpr DWORD kExplorer = 0x00080000;
    static constexpr DWORD kDontAddToRecent = 0x02000000;
    // Each filter entry is a display text and a pattern, each ended by a NUL; the literal's own
    // terminator supplies the second NUL that ends the list.
    static const char16_t kFilter[] = u"Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
    const bool save = kind == TextFileDialog::Save;
    // Zeroed so the chooser opens with no file name; its 260-unit size must match nMaxFile below.
    char16_t file[260] = {};
    const std::u16string startFolder = patchFolderOf(gui);
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFilter = reinterpret_cast<LPCWSTR>(kFilter);
    dialog.lpstrFile = reinterpret_cast<LPWSTR>(file);
    dialog.nMaxFile = 260;
    dialog.lpstrDefExt = reinterpret_cast<LPCWSTR>(u"txt");
    if (!startFolder.empty())
        dialog.lpstrInitialDir = reinterpret_cast<LPCWSTR>(startFolder.c_str());
    // Only the save chooser asks before overwriting.
    dialog.Flags = (save ? kOverwritePrompt : 0) | kHideReadOnly | kFileMustExist | kExplorer |
                   kDontAddToRecent;
    if (save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))
        return {TextFileOutcome::Chosen, qxplatform::narrow(std::u16string(file))};
    // When the chooser returns false, the extended error tells a failure from a plain cancel,
    // which reports no error and so falls to Cancelled with any other code.
    switch (CommDlgExtendedError()) {
    case FNERR_BUFFERTOOSMALL:
        return {TextFileOutcome::PathTooLong, {}};
    case FNERR_INVALIDFILENAME:
        return {TextFileOutcome::NameNotUtf8, {}};
    default:
        return {TextFileOutcome::Cancelled, {}};
    }
}
