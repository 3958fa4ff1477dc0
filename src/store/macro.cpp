#include "store/macro.h"

#include "calc.h"

// Macro expansion is being written; until it lands a macro has the value 0.
Real macro(Calc&, Variable* v, char*&)
{
    v->value = 0;
    return 0;
}
