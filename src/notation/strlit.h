// String literals: escapes and variable insertion.
#pragma once

#include <cstddef>

struct Calc;

constexpr size_t kStringSize = 160;

// Decodes the literal at text (its opening double quote) into out, which
// holds kStringSize bytes; a longer result is cut at kStringSize - 1
// characters and reported, which fails the statement. Returns the position
// after the closing quote.
char* qsset(Calc& c, char* text, char* out);

// The nine escape letters and their characters, shared with the writer of
// command files.
struct EscapePair {
    char letter;
    char code;
};
extern const EscapePair kEscapes[9];
