#include "shell/setup.h"

#include "calc.h"
#include "eval/matherr.h"
#include "eval/scanner.h"
#include "shell/fields.h"
#include "shell/interp.h"
#include "shell/reader.h"
#include "store/macro.h"

// A call added to Reentry is connected here too: nothing may be left null.
static_assert(sizeof(Reentry) == 6 * sizeof(void (*)()), "connectLayers fills in every call of Reentry");

void connectLayers(Calc& c)
{
    Reentry& r = c.reentry;
    r.run = parse;
    r.split = [](Calc& calc, CommandList& list, char* line) { readcmds(calc, list, line, 1); };
    r.fields = findccp;
    r.affix = runAffix;
    r.abandon = abandonExpression;
    r.mathError = matherrhook;
}
