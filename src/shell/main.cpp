#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "calc.h"
#include "platform/interrupt.h"
#include "shell/driver.h"
#include "shell/setup.h"

namespace {

// Output that cannot be written (a full disk, a reader that went away while
// SIGPIPE is ignored) is not dropped in silence: the program says so once
// and stops, since nothing it does from then on would be seen.
[[noreturn]] void lostOutput(int error)
{
    char message[256];
    int n = std::snprintf(message, sizeof message, "%s: cannot write standard output: %s\n", kProgramName,
                          std::strerror(error));
    [[maybe_unused]] ssize_t told = n > 0 ? ::write(2, message, std::strlen(message)) : 0;
    restoreTerminal();
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv)
{
    auto calc = std::make_unique<Calc>();
    connectLayers(*calc);
    calc->out.toFd(1, calc->console.outputIsTerminal());
    calc->out.onFailure(lostOutput);
    installInterruptHandlers();
    return runCalculator(*calc, argc, argv);
}
