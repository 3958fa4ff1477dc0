// One line of statements, as typed at the prompt, through a fresh calculator.
#include "fuzz_common.h"
#include "platform/real.h"
#include "shell/interp.h"
#include "shell/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterScratchDirectory();
    if (asksForLongListing(data, size)) return -1;
    const auto calc = freshCalculator();
    Calc& c = calc->c;
    CommandList list;
    char line[kLineSize];
    emptyList(list, line);
    size_t n = size < kConsoleLineMax ? size : kConsoleLineMax;
    std::memcpy(line, data, n);
    line[n] = '\0';
    cutCommands(c, list, line);
    Real result = 0;
    runStatements(c, list, line, result);
    return 0;
}
