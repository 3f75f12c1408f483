// The file a run's console names as kept ("THE FILE BEFORE THE SAVE IS KEPT AS BACKUPS\..."),
// read from the lines of one instance. The console cuts long lines, so the name may go on over
// a second line.
#pragma once

#include <string>
#include <vector>

namespace kept_file {

constexpr const char* kKept = "THE FILE BEFORE THE SAVE IS KEPT AS ";
constexpr size_t kConsoleLineLength = 65;

// The kept file as a path from the module folder with "/" (the window tests run there); ""
// when no line names one.
inline std::string keptFileNamed(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(kKept, 0) != 0) continue;
        std::string name = lines[i].substr(std::string(kKept).size());
        if (lines[i].size() == kConsoleLineLength && i + 1 < lines.size()) name += lines[i + 1];
        for (char& c : name)
            if (c == '\\') c = '/';
        return name;
    }
    return "";
}

} // namespace kept_file
