/*
 * Turns the host's argument list into a HostOptions record and supplies the usage text. Each
 * option sets one field or appends a Send, Load or Save action, and actions keep their
 * command-line order. Numeric values are checked as whole decimals within fixed ranges. Parsing
 * stops with a message in `error` at the first bad argument. anchorRelativePaths later rewrites
 * relative file names against a given folder, so they keep naming the same files after the working
 * folder changes.
 */
#include "qxhost/command_line.h"

#include <cerrno>
#include <cstdlib>

#include "qxhost/script_record.h"

namespace qxhost {
namespace {

// A whole decimal number within [low, high].
bool parseNumber(const std::string& text, int32_t low, int32_t high, int32_t& value) {
    // strtol on an empty string returns 0 with `end` already at the terminator, so without this
    // check "" would pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // Cleared first so that ERANGE can only come from this call.
    errno = 0;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // The end check rejects trailing characters such as "12a", and the range check runs on the
    // long before narrowing. strtol still accepts leading spaces and a sign, so " +5" reads as 5.
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

bool parseSize(const std::string& text, int32_t& width, int32_t& height) {
    // Splits at the first 'x', so "800x600" gives 800 and 600, while "800x600x2" fails because
    // "600x2" is not a whole number.
    size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    // Width is parsed first, so width may already hold its new value when the height then fails.
    return parseNumber(text.substr(0, cross), 1, 32767, width) &&
           parseNumber(text.substr(cross + 1), 1, 32767, height);
}

void anchor(std::string& path, const std::string& folder) {
    // A second character of ':' marks the module's own form, as in "Z:EQ_PRESET.txt", which is
    // left untouched.
    const bool moduleForm = path.size() > 1 && path[1] == ':';
    if (path.empty() || path[0] == '/' || moduleForm) return;
    // Adds a slash only when the folder lacks one: "/home/a" with "x.wav" gives "/home/a/x.wav".
    // folder.back() relies on the empty check in the caller.
    path = folder + (folder.back() == '/' ? "" : "/") + path;
}

} // namespace

void anchorRelativePaths(HostOptions& options, const std::string& folder) {
    // With no folder, nothing is rewritten, and this also keeps anchor's folder.back() from seeing
    // an empty string.
    if (folder.empty()) return;
    for (std::string* path : {&options.modulePath, &options.tracePinsPath, &options.consolePath,
                              &options.screenshotPath, &options.sessionPath})
        anchor(*path, folder);
    // A Send argument is a script line, not a file name, so only Load and Save arguments are
    // anchored.
    for (HostAction& action : options.actions)
        if (action.kind != HostAction::Kind::Send) anchor(action.argument, folder);
}

std::string usageText() {
    return "usage: qxhost [options]\n"
           "  --module PATH        the module to load where it lies (default: QX_GUI.sem beside\n"
           "                       qxhost; a windowed run lays it out with the shipped files in\n"
           "                       $XDG_DATA_HOME/qxhost, ~/.local/share/qxhost without it, and\n"
           "                       runs it there)\n"
           "  --headless           no window: construct, exchange pins, run the actions, release\n"
           "  --instances N        number of interface instances, 1 to 256 (default 1)\n"
           "  --size WxH           editor size (default 1376x800)\n"
           "  --send LINE          send one script line (at most 15 characters) to local id 0\n"
           "  --load FILE          answer the open-file dialog with FILE and send LOAD_MACRO_FILE\n"
           "  --save FILE          answer the save dialog with FILE and send SAVE_PATCH\n"
           "  --trace-pins FILE    write every pin value that crosses, in either direction\n"
           "  --console FILE       write every console line of every instance\n"
           "  --frames N           render N frames of the first window, then stop\n"
           "  --screenshot FILE    at the end, write the first window's pixels to a PNG file\n"
           "  --exit-after MS      stop after MS milliseconds\n"
           "  --fresh              start without the stored session, which is kept aside as\n"
           "                       session.previous-<time> before this run's desk replaces it\n"
           "  --session FILE       keep the session in FILE (default:\n"
           "                       $XDG_STATE_HOME/qxhost/session, ~/.local/state/qxhost/session\n"
           "                       without it); a headless run keeps one only in a FILE named so\n"
           "  --help               this text\n"
           "QXHOST_BUILD_FOLDER=1 in the environment: a windowed run too runs the module and the\n"
           "files beside qxhost (the tests and the pictures of make run do).\n";
}

bool parseCommandLine(const std::vector<std::string>& arguments, HostOptions& options,
                      std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the next argument as this option's value and advances i past it. The value is
        // taken verbatim, even when it starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        // Options may repeat: later values overwrite fields, while actions accumulate. --help does
        // not stop parsing, so later errors are still reported.
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--module") {
            if (!value(options.modulePath)) return false;
        } else if (option == "--instances") {
            if (!value(text)) return false;
            if (!parseNumber(text, 1, 256, options.instances)) {
                error = "--instances needs a number from 1 to 256, not \"" + text + "\"";
                return false;
            }
        } else if (option == "--size") {
            if (!value(text)) return false;
            if (!parseSize(text, options.width, options.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, not \"" + text + "\"";
                return false;
            }
        } else if (option == "--send") {
            if (!value(text)) return false;
            // size() counts bytes, so the limit applies to bytes rather than characters.
            if (text.size() > kScriptLineLength) {
                error = "--send: \"" + text + "\" is longer than 15 characters, which is all " +
                        "a script line can hold";
                return false;
            }
            options.actions.push_back({HostAction::Kind::Send, text});
        } else if (option == "--load") {
            if (!value(text)) return false;
            options.actions.push_back({HostAction::Kind::Load, text});
        } else if (option == "--save") {
            if (!value(text)) return false;
            options.actions.push_back({HostAction::Kind::Save, text});
        } else if (option == "--trace-pins") {
            if (!value(options.tracePinsPath)) return false;
        } else if (option == "--console") {
            if (!value(options.consolePath)) return false;
        } else if (option == "--frames") {
            if (!value(text)) return false;
            // Zero frames is accepted; framesGiven marks that the value came from the command
            // line, which the default 0 alone cannot show.
            if (!parseNumber(text, 0, 1000000000, options.frames)) {
                error = "--frames needs a number of frames, not \"" + text + "\"";
                return false;
            }
            options.framesGiven = true;
        } else if (option == "--fresh") {
            options.fresh = true;
        } else if (option == "--session") {
            if (!value(options.sessionPath)) return false;
            // An empty value is rejected because an empty sessionPath means no --session was
            // given.
            if (options.sessionPath.empty()) {
                error = "--session needs a file name";
                return false;
            }
        } else if (option == "--screenshot") {
            if (!value(options.screenshotPath)) return false;
        } else if (option == "--exit-after") {
            if (!value(text)) return false;
            if (!parseNumber(text, 0, 2000000000, options.exitAfterMs)) {
                error = "--exit-after needs a time in milliseconds, not \"" + text + "\"";
                return false;
            }
            // As with frames, this flag tells an explicit 0 apart from the default.
            options.exitAfterGiven = true;
        } else {
            // Any argument not listed above, including a bare file name, ends parsing here.
            error = "unknown option \"" + option + "\"";
            return false;
        }
    }
    return true;
}

} // namespace qxhost
