// The program driver: the whole run of the calculator for one argument list.
#pragma once

struct Calc;

// The program that runs, as its messages and --version name it, and the
// kind of its numbers.
#if QIRO_SOFT
constexpr char kProgramName[] = "qiro";
constexpr char kNumberKind[] = "software floating point";
#else
constexpr char kProgramName[] = "qiro87";
constexpr char kNumberKind[] = "hardware floating point";
#endif

// Runs the calculator; returns the exit status.
int runCalculator(Calc& c, int argc, char** argv);
