// Display options: the user's settings for bases, digits, prefixes, angles,
// tracing, quiet and echo modes and the page length, and the switch handler
// setopt for the letters D, F, I, M, O and S.
#pragma once

#include <cstdint>

#include "notation/state.h"
#include "platform/real.h"

struct Calc;

// Carries out the switch letter at text (already upper-cased); returns the
// position behind the switch and its value.
char* setopt(Calc& c, char* text);

// Sets the ten trace flags for debug level n.
void setDebugLevel(DisplayOptions& o, Real n);
