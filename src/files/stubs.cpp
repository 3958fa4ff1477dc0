#include <cstdlib>
#include <string>

#include "calc.h"

// Command files and help are being written; these keep the switch
// dispatcher stepping over their arguments meanwhile.
FILE* calopen(Calc&, const char*, const char*) { return nullptr; }

char* loadsave(Calc&, char* text)
{
    char* p = text + 1;
    while (*p && *p != '/') ++p;
    return p;
}

void writedatalist(Calc&, std::string&) {}

char* givehelp(Calc&, char* text)
{
    char* p = text;
    while (*p) ++p;
    return p;
}

int getkb(Calc& c) { return c.console.getKey(c.out); }
