#include "notation/options.h"

#include <cstdint>

#include "calc.h"
#include "notation/numread.h"
#include "notation/state.h"
#include "platform/ascii.h"
#include "platform/real.h"
#include "report/messages.h"

namespace {

// The saved fields have the same names in both records: one copy serves
// /S:S and /S:R.
template <typename From, typename To>
void copySavedFields(const From& from, To& to)
{
    to.echoLines = from.echoLines;
    to.degreeMode = from.degreeMode;
    to.showBasePrefix = from.showBasePrefix;
    to.fracDigits = from.fracDigits;
    to.quiet = from.quiet;
    to.pageLines = from.pageLines;
    to.inputBase = from.inputBase;
    to.outputBase = from.outputBase;
}

void initialOptions(Calc& c)
{
    DisplayOptions& o = c.opt;
    o.echoLines = 0;
    o.degreeMode = 1;
    o.inputBase = 10;
    o.outputBase = 10;
    o.pageLines = 0;
    clearTrace(c);
    o.showBasePrefix = 0;
    o.fracDigits = 0;
}

bool isBaseOk(Real v) { return !(v < 2 || (v > 36 && v != 60)) && !risnan(v); }

}  // namespace

char* setopt(Calc& c, char* text)
{
    const bool traced = c.tracing(8);
    if (traced) c.out.printf("setopt(%s", text);
    const char letter = *text;
    char* p = text + 1;
    readDecimal(c);
    if (*p == ':') ++p;
    Real value = 1;
    if (letter != 'E' && letter != 'S' && *p >= '0' && *p <= '9') {
        int n = a2d(c, value, p);
        while (n-- > 0 && *p) ++p;
    }
    if (letter == 'D' && (value < 0 || value > 9)) value = 1;

    if ((letter == 'I' || letter == 'O') && !isBaseOk(value)) {
        calerror(c, msg::kIllegalBase, toD(value));
    } else {
        switch (letter) {
        case 'D': setTraceLevel(c, value); break;
        case 'F':
            if (value >= 0 && value < kMaxFracDigits + 1)
                c.opt.fracDigits = static_cast<int16_t>(toD(rtrunc(value)));
            else
                calerror(c, msg::kFracDigits, kMaxFracDigits);
            break;
        case 'I': c.opt.inputBase = value; break;
        case 'O': c.opt.outputBase = value; break;
        case 'M':
            // A value the 16-bit page length cannot hold is refused, never
            // wrapped into some other length.
            if (value > INT16_MIN - 1 && value < INT16_MAX + 1)
                c.opt.pageLines = static_cast<int16_t>(toD(rtrunc(value)));
            else
                calerror(c, msg::kSwitchValueRange, letter, static_cast<long>(INT16_MIN),
                         static_cast<long>(INT16_MAX));
            break;
        case 'S': {
            char sub = *p;
            switch (upcase(sub)) {
            case 'E':
                clearFailure(c);
                c.opt.quiet = 0;
                break;
            case 'I':
                initialOptions(c);
                clearFailure(c);
                break;
            case 'Q': c.opt.quiet = 1; break;
            case 'R':
                copySavedFields(c.opt.savedOptions, c.opt);
                setTraceFlags(c, c.opt.savedOptions.traceFlags);
                setStatementFailure(c, c.opt.savedOptions.failure);
                break;
            case 'S':
                copySavedFields(c.opt, c.opt.savedOptions);
                c.opt.savedOptions.traceFlags = traceFlags(c);
                c.opt.savedOptions.failure = statementFailure(c);
                break;
            default: calerror(c, msg::kIllegalSetSyntax, sub); break;
            }
            if (*p) ++p;
            break;
        }
        default: break;
        }
    }

    if (traced) {
        if (letter == 'F' || letter == 'I' || letter == 'O')
            c.out.printf("=%g) ", toD(value));
        else
            c.out.puts(") ");
    }
    return p;
}
