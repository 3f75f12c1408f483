// The number a typed field holds.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

// The number the text begins with, as atof reads it; NAN, which no field can hold, reads as 0,
// as any other text that is no number does.
inline double typedNumber(const std::string& text) {
    const double value = std::atof(text.c_str());
    return std::isnan(value) ? 0.0 : value;
}
