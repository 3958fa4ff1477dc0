/*
 * Answers factor with its own argument and primes with zero, leaving Calc untouched.
 */
#include "calc.h"

Real factor(Calc&, Real x) { return x; }
Real primes(Calc&, Real, Real) { return 0; }
