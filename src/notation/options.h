// Display options: the user's settings for bases, digits, prefixes, angles,
// quiet and echo modes and the page length, and the switch handler setopt
// for the letters D (the reporter's trace flags), F, I, M, O and S.
#pragma once

#include <cstdint>

#include "notation/state.h"
#include "platform/real.h"

struct Calc;

// Carries out the switch letter at text (already upper-cased); returns the
// position behind the switch and its value.
char* setopt(Calc& c, char* text);
