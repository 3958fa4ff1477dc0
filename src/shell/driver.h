// The program driver: the whole run of the calculator for one argument list.
#pragma once

struct Calc;

// Runs the calculator; returns the exit status.
int runCalculator(Calc& c, int argc, char** argv);
