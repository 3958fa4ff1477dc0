// Setting up a calculator: every Calc is connected before it runs anything.
#pragma once

struct Calc;

// Fills in c's re-entry point (reentry.h): the run of a macro's expansion,
// the macro expander's error affixes and the evaluator's math-error hook.
void connectLayers(Calc& c);
