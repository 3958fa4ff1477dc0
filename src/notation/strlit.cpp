#include "notation/strlit.h"

#include "calc.h"

const EscapePair kEscapes[9] = {{'\\', '\\'}, {'b', '\b'}, {'e', 27},  {'f', '\f'}, {'n', '\n'},
                                {'r', '\r'},  {'t', '\t'}, {'{', '{'}, {'"', '"'}};

// Plain copy until the full decoder lands.
char* qsset(Calc&, char* text, char* out)
{
    char* p = text + 1;
    size_t n = 0;
    while (*p && *p != '"') {
        if (n < kStringSize - 1) out[n++] = *p;
        ++p;
    }
    out[n] = '\0';
    return *p ? p + 1 : p;
}
