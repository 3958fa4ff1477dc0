// Shared set-up of the fuzz targets: a scratch directory as the working
// directory, a system whose HOME and QIRO point into it, and a fresh
// calculator per run.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "support.h"

// The real files with the scratch directory's home and system directories.
inline support::DiskSystem& scratchSystem()
{
    static support::DiskSystem system;
    return system;
}

inline void enterScratchDirectory()
{
    static support::ScopedTempDir scratch("qiro-fuzz");
    static bool done = false;
    if (done) return;
    done = true;
    if (chdir(scratch.path().c_str()) != 0) std::abort();
    mkdir("home", 0700);
    mkdir("sys", 0700);
    scratchSystem().variables = {{"HOME", scratch / "home"}, {"QIRO", scratch / "sys"}};
}

// A calculator as the program sets it up, on the heap: the store's area and
// the writer's buffers are large for a fuzzer's stack.
inline std::unique_ptr<support::Calculator> freshCalculator()
{
    auto calc = std::make_unique<support::Calculator>();
    calc->c.system = &scratchSystem();
    return calc;
}

// A listing of every prime up to two thousand million takes seconds even when
// it is right; such inputs teach the fuzzer nothing.
inline bool asksForLongListing(const uint8_t* data, size_t size)
{
    static const char word[] = "PRIMES";
    for (size_t i = 0; i + 6 <= size; ++i) {
        size_t k = 0;
        while (k < 6 && (data[i + k] & 0xDF) == word[k]) ++k;
        if (k == 6) return true;
    }
    return false;
}
