#include <memory>

#include "calc.h"
#include "platform/interrupt.h"
#include "shell/driver.h"

int main(int argc, char** argv)
{
    auto calc = std::make_unique<Calc>();
    calc->out.toFd(1, calc->console.outputIsTerminal());
    installInterruptHandlers(&calc->opt.keepRunning);
    return runCalculator(*calc, argc, argv);
}
