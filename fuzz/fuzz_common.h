// Shared set-up of the fuzz targets: a scratch directory as the working
// directory, HOME and QIRO pointing into it, and a fresh calculator per run.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "calc.h"

inline void enterScratchDirectory()
{
    static bool done = false;
    if (done) return;
    done = true;
    char dir[] = "/tmp/qiro-fuzz-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    if (chdir(dir) != 0) std::abort();
    mkdir("home", 0700);
    mkdir("sys", 0700);
    static std::string scratch = dir;
    std::atexit([] { std::filesystem::remove_all(scratch); });
    std::string home = std::string(dir) + "/home";
    std::string sys = std::string(dir) + "/sys";
    setenv("HOME", home.c_str(), 1);
    setenv("QIRO", sys.c_str(), 1);
}

// A calculator as the program sets it up: output into a string, console
// input at its end, the store with its built-ins.
inline std::unique_ptr<Calc> freshCalculator(std::string& out)
{
    auto c = std::make_unique<Calc>();
    c->out.toString(&out);
    c->console.script("");
    initdatalist(*c);
    return c;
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
