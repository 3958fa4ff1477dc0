#include "shell/setup.h"

#include <memory>

#include "calc.h"
#include "eval/matherr.h"
#include "eval/state.h"
#include "files/state.h"
#include "notation/state.h"
#include "numtheory/state.h"
#include "shell/interp.h"
#include "store/macro.h"
#include "store/state.h"

// Every layer's state but the reporter's, which Calc holds itself. Only
// here are all of them complete, so only here are they made and destroyed.
struct CalcStates {
    DisplayOptions opt;
    WriterBuffers numText;
    Store store;
    MacroState mac;
    NumTheoryState nt;
    ScanState scan;
    OpState op;
    RandState rng;
    FileState files;
};

Calc::Calc()
    : states_(std::make_unique<CalcStates>()),
      opt(states_->opt),
      store(states_->store),
      scan(states_->scan),
      mac(states_->mac),
      files(states_->files),
      op(states_->op),
      nt(states_->nt),
      rng(states_->rng),
      numText(states_->numText)
{
}

Calc::~Calc() = default;

// A call added to Reentry is connected here too: nothing may be left null.
static_assert(sizeof(Reentry) == 3 * sizeof(void (*)()), "connectLayers fills in every call of Reentry");

void connectLayers(Calc& c)
{
    Reentry& r = c.reentry;
    r.expand = runExpansion;
    r.affix = runAffix;
    r.mathError = matherrhook;
}
