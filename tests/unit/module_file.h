// Files beside the module for one test (the unit tests' module folder is the test binary's
// folder): a file written there, and the backups a load makes there, removed when it ends.
#pragma once

#include <dirent.h>

#include <cstdio>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/text_services.h"
#include "qxplatform/runtime.h"

struct TempFile {
    std::string name;
    std::string hostPath;
    TempFile(const std::string& moduleRelative, const std::string& text) : name(moduleRelative) {
        hostPath = qxplatform::toHostPath(modulePath(""));
        const size_t slash = moduleRelative.rfind('/');
        if (slash != std::string::npos)
            ::mkdir((hostPath + moduleRelative.substr(0, slash)).c_str(), 0755);
        hostPath += moduleRelative;
        FILE* f = std::fopen(hostPath.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    ~TempFile() { std::remove(hostPath.c_str()); }
};

// The backups that loads make in the module folder's BACKUPS/ during one test, removed when it
// ends; those there before it stay.
struct NewBackups {
    std::string folder = qxplatform::toHostPath(modulePath("BACKUPS"));
    std::set<std::string> before = names();
    ~NewBackups() {
        for (const std::string& name : added()) std::remove((folder + "/" + name).c_str());
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (entry->d_name[0] != '.') found.insert(entry->d_name);
            ::closedir(dir);
        }
        return found;
    }
    std::vector<std::string> added() const {
        std::vector<std::string> names_;
        for (const std::string& name : names())
            if (before.count(name) == 0) names_.push_back(name);
        return names_;
    }
};
