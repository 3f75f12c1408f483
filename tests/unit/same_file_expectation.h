// The test's expectation that two patch texts are the same file, naming the first line where
// they part.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "patch_round_trip_support.h"

inline void expectSameFile(const std::string& expected, const std::string& actual,
                           const char* what) {
    const patch_test::DifferingLines lines = patch_test::firstDifferingLines(expected, actual);
    EXPECT_EQ(lines.left + " / " + lines.right, " / ") << what << ", line " << lines.number;
}
