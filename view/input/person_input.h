// Whether the lines that run now are a person's, given through the window's keys and mouse.
// Set for one window message or one call, and given back as it was after it: a dialog's loop
// inside a click runs timer messages, which are no person's.
#pragma once

#include <cstdint>

class PersonInputSpan {
public:
    PersonInputSpan(uint8_t& personInput, bool person) : flag_(personInput), outer_(personInput) {
        flag_ = person ? 1 : 0;
    }
    ~PersonInputSpan() { flag_ = outer_; }
    PersonInputSpan(const PersonInputSpan&) = delete;
    PersonInputSpan& operator=(const PersonInputSpan&) = delete;

private:
    uint8_t& flag_;
    const uint8_t outer_;
};
