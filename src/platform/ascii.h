// Character classes of the calculator's text, ASCII only: names, digits and
// switch letters are compared without regard to case, and bytes outside
// ASCII are neither letters nor digits.
#pragma once

inline char upcase(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }
inline bool isLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
inline bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
inline bool isAlnum(char ch) { return isLetter(ch) || isDigit(ch); }
inline bool isWhite(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
}
