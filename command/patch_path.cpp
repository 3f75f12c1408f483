// The patch path: the file that SAVE_NOW writes, set by a save or a load of a patch.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "app/qx_gui.h"
#include "command/patch_file_io.h"

bool becomesThePatch(const std::string& path) {
    return path.find("MACROS/") == std::string::npos;
}

std::string spelledAsFound(const std::string& path, const std::string& hostPath) {
    const size_t nameAt = path.find_last_of("/\\:") + 1; // 0 when path is the name alone
    const size_t foundAt = hostPath.rfind('/') + 1;
    const size_t length = path.size() - nameAt;
    if (length == 0 || hostPath.size() - foundAt != length ||
        ::strncasecmp(path.c_str() + nameAt, hostPath.c_str() + foundAt, length) != 0)
        return path;
    return path.substr(0, nameAt) + hostPath.substr(foundAt);
}

std::string QX_GUI::patchPathText() const {
    const size_t length = patchPathLength < 0 ? 0 : static_cast<size_t>(patchPathLength);
    return std::string(patchPath, strnlen(patchPath, std::min(length, sizeof patchPath)));
}

// The caller has refused a name the patch path cannot hold whole; an empty name leaves the
// stage untitled. Called once the file has been loaded or saved: its stamp now is the one a
// later save compares with.
void QX_GUI::setPatchPath(const std::string& path) {
    if (!becomesThePatch(path) || path.size() >= sizeof patchPath) return;
    path.copy(patchPath, path.size());
    patchPath[path.size()] = '\0';
    patchPathLength = static_cast<int32_t>(path.size());
    saveState.patchFileStamp = path.empty() ? FileStamp{} : stampOfFile(patchFileHostPath(path));
    raiseSendFlag(kSendPatchRecord);
}
