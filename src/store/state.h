// The variable store's and the macro expander's state: numeric variables,
// string variables and macros, with all names and texts packed in one
// 4096-byte area in order of creation, and the macro nesting.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/real.h"

constexpr size_t kVarBufferSize = 4096;
// The longest name of a variable, a macro or a function.
constexpr int kMaxNameLength = 10;

struct Variable {
    char* name = nullptr;         // in varBuffer; a macro's carries its parameter list
    const char* text = nullptr;   // in varBuffer, or kNumericText for a numeric variable
    Real value = 0;               // the numeric value
    Variable* prev = nullptr;     // earlier entry in creation order
    Variable* next = nullptr;     // later entry in creation order
    Variable* sameKey = nullptr;  // later entry of the same look-up bucket, in creation order
};

struct Store {
    char varBuffer[kVarBufferSize] = {};  // names and texts, gapless, in list order
    size_t varTop = 0;                    // bytes in use = offset of the first free byte
    Variable* varFirst = nullptr;         // always Pi after start-up
    Variable* varLast = nullptr;          // new entries go after it
    unsigned long generation = 0;         // counts additions and deletions
    // The entries by a hash of their names' letters and digits before "(",
    // case folded: a look-up walks one short chain, not the list.
    static constexpr size_t kBuckets = 64;
    Variable* bucket[kBuckets] = {};
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();
};

struct MacroState {
    int macroDepth = 0;         // expansions in progress
    int16_t stringResult = 0;   // the last expansion ended in a string literal
    bool unwinding = false;     // the nesting limit was hit: every expansion in progress gives up
    bool affixRunning = false;  // an error prefix or suffix macro is running
};
