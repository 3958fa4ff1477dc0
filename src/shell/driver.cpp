#include "shell/driver.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "calc.h"
#include "files/files.h"
#include "notation/state.h"
#include "numtheory/numtheory.h"
#include "platform/interrupt.h"
#include "platform/real.h"
#include "report/messages.h"
#include "shell/complete.h"
#include "shell/interp.h"
#include "shell/reader.h"
#include "store/fields.h"
#include "store/state.h"
#include "store/store.h"

int runCalculator(Calc& c, int argc, char** argv)
{
    // No statement can be written --help or --version, so the two habits
    // of command-line users cost nothing.
    bool askedHelp = argc == 2 && std::strcmp(argv[1], "--help") == 0;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        // Which of the two programs ran, its release, then the version text
        // the calculator has always carried in CalVer, without its trailing
        // blanks.
        initdatalist(c);
        Variable* v = getdata(c, "CalVer");
        std::string calVer = v ? v->text : "";
        while (!calVer.empty() && calVer.back() == ' ') calVer.pop_back();
        c.out.printf("%s %s, %s (%s)\n", kProgramName, QIRO_VERSION, kNumberKind, calVer.c_str());
    } else if (argc <= 1 || askedHelp) {
        char help[] = "h:DEFAULT";
        givehelp(c, help);
    } else {
        char scratch[kLineSize];
        char reset[] = "T:16";
        timecmd(c, reset, scratch);
        c.opt.workInputBase = 10;
        initdatalist(c);
        c.console.setCompleter(
            [&c](const char* typed, int start, int end) { return completions(c, typed, start, end); });

        // The start-up list: the loads of the start-up files that exist,
        // then one command per argument. The switch dispatcher writes into
        // the commands it runs, so each load runs from a copy in the line,
        // which holds nothing else until the first console line.
        static const char* const kStartupLoads[] = {"/L:*qirosys.cal", "/L:#qiroini.cal"};
        CommandList list;
        char line[kLineSize] = {};
        emptyList(list, line);
        int n = 0;
        size_t used = 0;
        for (const char* load : kStartupLoads) {
            if (calopen(c, load + 3)) {
                char* copy = line + used;
                std::strcpy(copy, load);
                used += std::strlen(load) + 1;
                list.slot[++n] = copy;
            }
        }
        for (int i = 1; i < argc; ++i) {
            if (n == kMaxCommands) {
                list.slot[kMaxCommands + 1] = line + kLineSize - 1;
                reportTooManyCommands(c, list);
                break;
            }
            // Every other command text lies in a line of 160 characters; an
            // argument is held to the same length, so that no statement
            // nests deeper than a line allows. A longer one is reported in
            // its turn, and none of it runs.
            if (std::strlen(argv[i]) > kArgumentMax) {
                list.slot[++n] = argv[i];
                list.refused[n] = true;
                continue;
            }
            list.slot[++n] = argv[i];
            findccp(c, argv[i], list.fields[n]);
            list.scanned[n] = true;
        }
        list.slot[n + 1] = line + kLineSize - 1;

        Real result = 0;
        int more = runStatements(c, list, line, result);
        for (;;) {
            if (interruptPending()) {
                // Ctrl-C in continuous mode stopped what was running.
                clearInterrupt();
                flushnl(c);
                calwarn(c, msg::kInterrupted);
                more = c.opt.keepRunning;
            }
            if (!more) break;
            readCommands(c, list, line);
            // The end of the console input ends continuous mode.
            setContinuousMode(c.opt.keepRunning != 0);
            more = runStatements(c, list, line, result);
        }
    }
    if (newlineOwed(c)) c.out.putc('\n');
    c.out.flush();
    return anyErrorCounted(c) ? 1 : 0;
}
