// What a desk restored from the host's pins does not bring back, as lines of a saved patch: the
// stage's pan, the syndication mode, the heat map, the DEBUG view and STEALTH (their lines, and
// the empty line before STEALTH, are left out) and the panels' sizes (cut from their lines).
// The rest of a restored desk's patch is the file's, line for line.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace restore_losses {

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::vector<std::string> withoutWhatARestoreLoses(const std::string& text) {
    std::vector<std::string> kept;
    for (std::string line : linesOf(text)) {
        if (line.rfind("DISPLACE_STAGE ", 0) == 0 || line.rfind("SYN_MODE ", 0) == 0) continue;
        if (line == "TOGGLE HEATMAP" || line == "TOGGLE DEBUG") continue;
        if (line == "STEALTH") {
            if (!kept.empty() && kept.back().empty()) kept.pop_back();
            continue;
        }
        if (line.rfind("PANEL_SETUP ", 0) == 0) line = line.substr(0, line.find(" W:"));
        kept.push_back(line);
    }
    return kept;
}

} // namespace restore_losses
