#include "shell/switches.h"

#include <string>

#include "calc.h"
#include "platform/ascii.h"

namespace {

// The /X dump: the used bytes of the text area and the first free one.
void dumpStore(Calc& c)
{
    const Store& s = c.store;
    size_t end = s.varTop < kVarBufferSize ? s.varTop + 1 : kVarBufferSize;
    for (size_t i = 0; i < end; ++i) {
        unsigned char ch = static_cast<unsigned char>(s.varBuffer[i]);
        if (ch < 32 || ch >= 128) {
            c.out.putc('^');
            c.out.putc(static_cast<char>((ch + 64) & 0xFF));
        } else {
            c.out.putc(static_cast<char>(ch));
        }
    }
    c.out.putc('\n');
}

char* negated(Calc& c, char* p)
{
    ++p;  // the N
    if (*p == ':') ++p;
    char letter = upcase(*p);
    switch (letter) {
    case 'B': c.opt.showBasePrefix = 0; break;
    case 'C': c.opt.keepRunning = 0; break;
    case 'D':
        for (int16_t& flag : c.opt.traceFlags) flag = 0;
        break;
    case 'E': c.opt.echoLines = 0; break;
    case 'R': c.opt.degreeMode = 1; break;
    default: c.out.printf("?Illegal switch \"/N%c\", ignored.\n", letter); break;
    }
    if (*p) ++p;
    return p;
}

}  // namespace

int calswitch(Calc& c, char* text)
{
    c.opt.commandFailed = 0;
    char* p = text;
    while (*p) {
        tracef(c, 7, " calswitch(%s)", p);
        *p = upcase(*p);
        switch (*p) {
        case '/':
        case '\n': ++p; break;
        case 'B':
            c.opt.showBasePrefix = 1;
            ++p;
            break;
        case 'C':
            c.opt.keepRunning = 1;
            ++p;
            break;
        case 'E':
            c.opt.echoLines = 1;
            ++p;
            break;
        case 'R':
            c.opt.degreeMode = 0;
            ++p;
            break;
        case 'D':
        case 'F':
        case 'I':
        case 'M':
        case 'O':
        case 'S': p = setopt(c, p); break;
        case 'H': p = givehelp(c, p); break;
        case 'L':
        case 'W': p = loadsave(c, p); break;
        case 'N': p = negated(c, p); break;
        case 'Q':
            if (c.files.commandFile) return 0;
            c.opt.keepRunning = 0;
            ++p;
            break;
        case 'T': {
            char buf[kTimeTextSize];
            p = timecmd(c, p, buf);
            c.msg.pendingNewline = 0;
            c.out.printf("    %s", buf);
            break;
        }
        case 'V': {
            flushnl(c);
            std::string listing;
            writedatalist(c, listing);
            c.out.write(listing.data(), listing.size());
            ++p;
            break;
        }
        case 'X':
            dumpStore(c);
            ++p;
            break;
        default:
            c.out.printf("?Invalid switch syntax \"%c\", ignored.\n", *p);
            ++p;
            while (*p && *p != '/') ++p;
            break;
        }
    }
    return 1;
}
