// Completion at the prompt: what the word before the cursor can become.
#pragma once

#include <string>
#include <vector>

struct Calc;

// The texts that may replace line[start, end), the word readline found
// before the cursor, given what stands in front of it: function names, the
// store's variables, strings and macros in an expression; switches after
// "/"; help topics after "/H:". Matching ignores letter case.
std::vector<std::string> completions(Calc& c, const char* line, int start, int end);
