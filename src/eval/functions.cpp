#include "eval/functions.h"

#include "calc.h"

// The function library is being written; until it lands every function
// reports itself as unknown.
Real trans(Calc& c, int16_t code, Real)
{
    calerror(c, "?Unknown operator \"%c\" found.\n", static_cast<char>(code));
    return 0;
}

Real callFunction(Calc& c, int16_t code, Real, Real, int32_t, int32_t)
{
    calerror(c, "?Unknown operator \"%c\" found.\n", static_cast<char>(code));
    return 0;
}

Real lgcd(int32_t, int32_t) { return 0; }
