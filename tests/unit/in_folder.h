// The working folder for a while: a name relative to it (EXPORT_EQ_PRESET's file) lands in the
// test's scratch folder, never in the folder the tests were started in.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

struct InFolder {
    explicit InFolder(const std::string& path) {
        if (::getcwd(previous, sizeof previous) == nullptr) previous[0] = '\0';
        entered = ::chdir(path.c_str()) == 0;
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder() {
        if (entered && previous[0] != '\0') {
            EXPECT_EQ(::chdir(previous), 0);
        }
    }
    char previous[4096];
    bool entered = false;
};
