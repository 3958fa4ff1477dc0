// Arbitrary bytes as a command file, run with /L.
#include <cstdio>

#include "fuzz_common.h"
#include "platform/real.h"
#include "shell/interp.h"
#include "shell/reader.h"

// Saves the input as fuzz.cal in the scratch directory, which must be entered first, then runs a
// /L line naming that file through cutCommands and runStatements.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterScratchDirectory();
    // To libFuzzer, -1 means the input stays out of the corpus.
    if (asksForLongListing(data, size)) return -1;
    FILE* f = std::fopen("fuzz.cal", "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const auto calc = freshCalculator();
    Calc& c = calc->c;
    CommandList list;
    char line[kLineSize];
    emptyList(list, line);
    std::strcpy(line, "/L:fuzz.cal");
    cutCommands(c, list, line);
    Real result = 0;
    runStatements(c, list, line, result);
    return 0;
}
