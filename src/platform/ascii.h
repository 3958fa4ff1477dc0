// Character classes of the calculator's text, ASCII only: names, digits and
// switch letters are compared without regard to case, and bytes outside
// ASCII are neither letters nor digits.
#pragma once

#include <array>
#include <cstdint>

inline char upcase(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }
inline bool isLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
inline bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
inline bool isAlnum(char ch) { return isLetter(ch) || isDigit(ch); }
// The value of a character as a digit of the bases up to 36, in either
// case; kNoDigit for a character that is none.
constexpr uint8_t kNoDigit = 36;
inline constexpr std::array<uint8_t, 256> kDigitValues = [] {
    std::array<uint8_t, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) {
        const auto ch = static_cast<unsigned char>(i);
        t[i] = ch >= '0' && ch <= '9'   ? static_cast<uint8_t>(ch - '0')
               : ch >= 'A' && ch <= 'Z' ? static_cast<uint8_t>(ch - 'A' + 10)
               : ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 'a' + 10)
                                        : kNoDigit;
    }
    return t;
}();
inline int digitValue(char ch) { return kDigitValues[static_cast<unsigned char>(ch)]; }
inline bool isWhite(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
}
