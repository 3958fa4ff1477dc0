// Number writing in every base and in sexagesimal notation.
#pragma once

#include <cstdint>

#include "platform/real.h"

struct Calc;

// 36 characters before the split point and 86 from it on suffice; both
// sides have room to spare.
constexpr int kNumLeft = 48;
constexpr int kNumRight = 100;
constexpr int kSexSize = 128;

struct WriterBuffers {
    char number[kNumLeft + kNumRight] = {};  // d2a's text
    char sexa[kSexSize] = {};                // sexagesimal's text
    Real logBase = 0;                        // base whose logarithm is cached
    Real logOfBase = 0;                      // ln(logBase)
    Real digitsBase = 0;                     // base of the cached automatic digit count
    int16_t digits = 0;                      // its digit count
    Real roundBase = 0;                      // base of the cached rounding term
    int16_t roundDigits = -1;                // digit count of the cached rounding term
    Real round = 0;                          // 0.501 * roundBase^-roundDigits
    Real boundBase = 0;                      // base of the cached fixed-notation bounds
    int16_t boundDigits = -1;                // their digit count md
    Real boundLow = 0;                       // a little below boundBase^-(md + 1)
    Real boundHigh = 0;                      // a little above it
};

char digitChar(int16_t value);
const char* d2a(Calc& c, Real x);
const char* sexagesimal(Calc& c, Real x);
