/*
 * Locates, checks, reads, writes and sets aside the session file on disk. Every check of privacy
 * ends in whyNotPrivate, which judges a stat result by owner and write bits, and an empty reason
 * means the place may be used. Reads go through one opened descriptor, and writes go through the
 * platform's atomic writer, which reports the step that failed. Files set aside share one naming
 * scheme that parseAsideStamp recognises: setFileAside numbers a new name past those already
 * there, and removeOldestAside, called after it with the new path as `spared`, prunes the rest.
 */
#include "qxhost/session_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "qxplatform/file_writer.h"

namespace qxhost {
namespace {

// Reads errno, so it must be called before any other call that may change it.
std::string reason() {
    return std::strerror(errno);
}

std::string octal(unsigned value) {
    char text[16];
    // The leading 0 is written by the format, so mode 0664 gives "0664".
    std::snprintf(text, sizeof text, "0%o", value);
    return text;
}

// "<YYYYmmdd-HHMMSS>" or "<YYYYmmdd-HHMMSS>-<n>" as setFileAside names a file; anything else
// (a lock or a note beside such a file) is no file kept aside.
bool parseAsideStamp(const std::string& text, long& n) {
    // Each 'd' needs a digit and the ninth character a dash; the name without a suffix gets number
    // 1, the same as setFileAside's first, unnumbered name.
    static const char shape[] = "dddddddd-dddddd";
    if (text.size() < 15) return false;
    for (size_t i = 0; i < 15; ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != '-')
            return false;
    n = 1;
    if (text.size() == 15) return true;
    // A lone trailing dash is refused, and the 24-character cap keeps the number to at most eight
    // digits, so stol cannot overflow; "-12" gives n = 12.
    if (text[15] != '-' || text.size() == 16 || text.size() > 24) return false;
    for (size_t i = 16; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    n = std::stol(text.substr(16));
    return true;
}

} // namespace

std::string folderOf(const std::string& path) {
    // "/a/b" gives "/a", "/x" gives "/", and "a/" gives "a".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool makeFolders(const std::string& folder) {
    // Starting at 1 skips the root alone; "/a/b" makes "/a" and then "/a/b", and parts that
    // already exist are passed over with their own modes.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    // mkdir's EEXIST also covers a plain file, so the end of the path is checked to be a folder.
    if (::stat(folder.c_str(), &info) != 0) return false;
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR; // a file where the folder should be: mkdir's EEXIST would mislead
    return false;
}

std::string whyNotPrivate(const struct stat& info) {
    // Compared with the effective user id; only write bits count, and others' write is reported
    // before the group's, so 0666 names others.
    if (info.st_uid != ::geteuid())
        return "it belongs to user " + std::to_string(info.st_uid) + ", not to you";
    const unsigned mode = info.st_mode & 07777;
    if (mode & S_IWOTH) return "others can write it (mode " + octal(mode) + ")";
    if (mode & S_IWGRP) return "its group can write it (mode " + octal(mode) + ")";
    return std::string();
}

std::string whyPlaceNotPrivate(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link is judged by its target; a missing path is not a reason.
    if (::stat(path.c_str(), &info) != 0) return std::string();
    return whyNotPrivate(info);
}

std::string whyFolderNotPrivate(const std::string& folder) {
    // The platform's file writer decides; the words say which of its reasons holds.
    switch (qxplatform::checkFolderSafety(folder)) {
    case qxplatform::FolderSafety::Private:
    // A missing folder passes, since the writer makes it private when it writes.
    case qxplatform::FolderSafety::Missing:
        return std::string();
    case qxplatform::FolderSafety::NotAFolder:
        return "it is not a folder";
    case qxplatform::FolderSafety::OwnedByAnother:
    case qxplatform::FolderSafety::WritableByOthers:
        break;
    }
    // For ownership or writability the words come from stat, so they name the user or the mode.
    return whyPlaceNotPrivate(folder);
}

std::string xdgBaseFolder(const char* variable, const char* underHome) {
    const char* folder = std::getenv(variable);
    // Only absolute paths are taken: a relative XDG value falls back to HOME, e.g. HOME=/home/u
    // gives "/home/u/.local/state".
    if (folder && folder[0] == '/') return folder;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/" + underHome;
    return std::string();
}

std::string defaultSessionPath() {
    const std::string state = xdgBaseFolder("XDG_STATE_HOME", ".local/state");
    // Empty stays empty, which callers read as "keep no session".
    return state.empty() ? state : state + "/qxhost/session";
}

bool writeSessionFile(const std::string& path, const std::vector<uint8_t>& bytes,
                      std::string& error) {
    qxplatform::WriteOptions options;
    options.useFixedMode = true;
    options.fixedMode = 0600;
    options.makeFolders = qxplatform::FolderMaking::WholePath;
    options.folderMode = 0700;
    options.requirePrivateFolder = true;
    const qxplatform::WriteResult result = qxplatform::writeFileAtomically(
        path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), options);
    // A failed folder sync leaves the session in place; the next write syncs it again.
    if (result.replaced()) return true;
    const std::string folder = folderOf(path);
    const std::string reason = std::strerror(result.error);
    if (result.failed == qxplatform::WriteStep::MakeFolder)
        error = "cannot make the folder " + folder + ": " + reason;
    else if (result.failed == qxplatform::WriteStep::CheckFolder && result.error == EPERM)
        error = "the folder " + folder + " is not used: " + whyFolderNotPrivate(folder);
    else
        error = "cannot write " + path + " (" + qxplatform::writeStepName(result.failed) +
                "): " + reason;
    return false;
}

namespace {

std::string kindNotRegular(mode_t mode) {
    if (S_ISREG(mode)) return std::string();
    const char* kind = S_ISFIFO(mode)                   ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISDIR(mode)                  ? "a folder"
                                                        : "no file";
    return std::string("it is ") + kind + ", not a regular file";
}

} // namespace

std::string whyNotARegularFile(const std::string& path) {
    struct stat info {};
    // A missing path gives no reason; the read that follows reports it as Missing.
    if (::stat(path.c_str(), &info) != 0) return std::string();
    return kindNotRegular(info.st_mode);
}

FileRead readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                       std::string& error) {
    // Cleared first so nothing from an earlier call remains; on Failed it may hold part of the
    // file.
    bytes.clear();
    // Non-blocking, so that a FIFO put at the name never holds the open; what it is, is then
    // asked of what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means a file stands where a folder of the path should be, which counts as
        // missing.
        if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
        error = "cannot read " + path + ": " + reason();
        return FileRead::Failed;
    }
    struct stat info {};
    // fstat on the opened descriptor judges the very file that will be read, even if the name is
    // swapped meanwhile.
    const std::string why = ::fstat(fd, &info) != 0 ? reason() : kindNotRegular(info.st_mode);
    if (!why.empty()) {
        error = "cannot read " + path + ": " + why;
        ::close(fd);
        return FileRead::Failed;
    }
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + reason();
            ::close(fd);
            return FileRead::Failed;
        }
        if (n == 0) break;
        // Checked before the append, so a file of exactly maxBytes is read; with max 10, reads of
        // 8 then 4 fail at 12.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return FileRead::Failed;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return FileRead::Read;
}

namespace {

// A file kept aside for one reason: its time stamp, its number within that second, its path.
struct KeptFile {
    std::string stamp;
    long number = 1;
    std::string path;
    bool operator<(const KeptFile& other) const {
        // Stamps are fixed-width digits, so comparing them as text orders them in time.
        return stamp != other.stamp ? stamp < other.stamp : number < other.number;
    }
};

// The files kept aside for `why` beside `path`, oldest first.
std::vector<KeptFile> filesKeptAside(const std::string& path, const std::string& why) {
    const std::string folder = folderOf(path);
    // For a bare name rfind gives npos, and npos + 1 is 0, so the whole path is the name; e.g.
    // "session.previous-".
    const std::string prefix = path.substr(path.rfind('/') + 1) + "." + why + "-";
    std::vector<KeptFile> kept;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            KeptFile file;
            if (name.rfind(prefix, 0) != 0 ||
                !parseAsideStamp(name.substr(prefix.size()), file.number))
                continue;
            file.stamp = name.substr(prefix.size(), 15);
            file.path = folder + "/" + name;
            kept.push_back(file);
        }
        ::closedir(dir);
    }
    // Oldest first by stamp, then by number within the same second.
    std::sort(kept.begin(), kept.end());
    return kept;
}

} // namespace

std::string setFileAside(const std::string& path, const std::string& why, Aside how) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC, so names do not shift with the local zone.
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + "." + why + "-" + stamp;
    // Numbered past every file kept in the same second, so the newest sorts last even when an
    // older one of that second was removed.
    long first = 1;
    // With files of this second numbered 1 and 3, the next is 4.
    for (const KeptFile& file : filesKeptAside(path, why))
        if (file.stamp == stamp) first = std::max(first, file.number + 1);
    for (long n = first; n < first + 1000; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // A hard link never replaces an existing name; the old name goes once the new holds.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            // Move drops the old name only once the new one holds the file.
            if (how == Aside::Move) ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: rename, having checked that the name is free.
        struct stat info {};
        // An existing name moves on to the next number; rename would replace it.
        if (::lstat(aside.c_str(), &info) == 0) continue;
        return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    // Reached only when 1000 numbers in a row are taken.
    return std::string();
}

void removeOldestAside(const std::string& path, const std::string& why, size_t keep,
                       const std::string& spared) {
    struct Ranked {
        struct timespec time;
        KeptFile file;
    };
    auto nameOf = [](const std::string& file) { return file.substr(file.rfind('/') + 1); };
    std::vector<Ranked> others;
    for (const KeptFile& file : filesKeptAside(path, why)) {
        struct stat info {};
        // Compared by bare name, so `spared` matches whatever folder spelling it has; files gone
        // since the listing are skipped.
        if (nameOf(file.path) == nameOf(spared) || ::lstat(file.path.c_str(), &info) != 0) continue;
        others.push_back({info.st_mtim, file});
    }
    std::sort(others.begin(), others.end(), [](const Ranked& a, const Ranked& b) {
        if (a.time.tv_sec != b.time.tv_sec) return a.time.tv_sec < b.time.tv_sec;
        if (a.time.tv_nsec != b.time.tv_nsec) return a.time.tv_nsec < b.time.tv_nsec;
        return a.file < b.file;
    });
    // With keep 5, room is 4: of 6 others, the two oldest go; with keep 0, all others go and the
    // spared copy stays.
    const size_t room = keep > 0 ? keep - 1 : 0; // the spared copy takes one place
    for (size_t i = 0; i + room < others.size(); ++i) ::unlink(others[i].file.path.c_str());
}

} // namespace qxhost
