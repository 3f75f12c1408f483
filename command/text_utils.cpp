/*
 * Byte-level helpers of the command language: replacing in place, splitting on blanks, matching a
 * name against an upper-cased word, and reading a leading decimal number by its own grammar before
 * strtod sees it.
 */
#include "command/text_utils.h"

#include <cctype>
#include <cstdlib>

std::string replaceAll(std::string& text, const std::string& what, const std::string& by) {
    // An empty search text would match at every position and never end the loop.
    if (what.empty()) return text;
    size_t at = text.find(what);
    while (at != std::string::npos) {
        text.replace(at, what.size(), by);
        // The search resumes past the inserted text, so replacing "a" by "aa" in "aa" gives "aaaa"
        // and ends.
        at = text.find(what, at + by.size());
    }
    return text;
}

bool matchesUpperCasedName(std::string_view word, const std::string& name) {
    if (word.size() != name.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (static_cast<char>(std::toupper(static_cast<unsigned char>(name[i]))) != word[i])
            return false;
    return true;
}

std::vector<std::string> blankSeparatedWords(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        const size_t blank = text.find(' ', start);
        const size_t end = blank == std::string::npos ? text.size() : blank;
        if (end > start) words.push_back(text.substr(start, end - start));
        // Stepping past the blank skips it; at the text's end start becomes size + 1 and the loop
        // stops, so "A  B" gives "A" and "B".
        start = end + 1;
    }
    return words;
}

double readLeadingNumber(const std::string& text) {
    const char* s = text.c_str();
    size_t i = 0;
    // The scans rely on the terminating NUL of c_str to stop at the end of the text.
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t digits = 0;
    while (std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (s[i] == '.') {
        ++i;
        while (std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // Digits count across both parts: "-" or "." alone read 0, while ".5" reads 0.5.
    if (digits == 0) return 0.0;
    // An exponent counts only when a digit follows it: "2e" and "2e+" read as 2.
    if (s[i] == 'e' || s[i] == 'E') {
        size_t j = i + 1;
        if (s[j] == '+' || s[j] == '-') ++j;
        if (std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            i = j;
        }
    }
    // strtod gets only the matched prefix, so it cannot read more than this grammar, such as
    // "0x1A", which reads 0.
    return std::strtod(std::string(s, i).c_str(), nullptr);
}
