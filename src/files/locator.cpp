// The file locator: "*name" lies in the system directory (QIRO, else qiro),
// "#name" in the home directory (HOME, else home), anything else is taken
// as it stands. There is no search: one name, one path, one attempt.
//
// Neither directory is ever the current folder by default: a folder the user
// merely stands in must not start statements (qirosys.cal) or receive files
// (/W:#name). Without QIRO the system directory is the one the program was
// installed with, or help/ of the source tree for a program run where it was
// built; without HOME the home directory comes from the password database.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "calc.h"
#include "files/files.h"
#include "report/messages.h"

namespace {

constexpr char kSeparator = '/';
constexpr size_t kEnvValueMax = kDirTextSize - 2;

// The value of the first of the two variables that is set, or null.
const char* either(System& system, const char* upper, const char* lower)
{
    const char* value = system.variable(upper);
    return value ? value : system.variable(lower);
}

// The directory text of one of the two directories; false when there is
// none or it is too long.
bool dirText(const char* value, char (&out)[kDirTextSize])
{
    out[0] = '\0';
    if (!value) return false;
    size_t n = std::strlen(value);
    if (n > kEnvValueMax) return false;
    std::memcpy(out, value, n);
    // An empty value thus names the root directory.
    if (n == 0 || value[n - 1] != kSeparator) out[n++] = kSeparator;
    out[n] = '\0';
    return true;
}

#if QIRO_FUZZ_SANDBOX
// The fuzz targets run as whoever starts them, often root: every file they
// open must stay inside their scratch directory (the working directory).
bool insideSandbox(const std::string& path)
{
    if (path.find("..") != std::string::npos) return false;
    if (path.empty() || path[0] != '/') return true;
    static const std::string root = [] {
        char buf[4096];
        return std::string(getcwd(buf, sizeof buf) ? buf : "/nonexistent") + "/";
    }();
    return path.compare(0, root.size(), root) == 0;
}
#endif

}  // namespace

const std::string& defaultSystemDir()
{
    // Where the program lies does not change while it runs.
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            fs::path exeDir = exe.parent_path();
            fs::path buildDir = fs::weakly_canonical(QIRO_BUILD_DIR, ec);
            if (!ec && exeDir == buildDir) return std::string(QIRO_SOURCE_HELP_DIR);
            // An installed program finds its data beside it, wherever the
            // prefix was chosen at installation.
            fs::path beside = (exeDir / QIRO_DATA_FROM_BIN).lexically_normal();
            if (fs::is_directory(beside, ec)) return beside.string();
        }
        return std::string(QIRO_DATA_DIR);
    }();
    return dir;
}

bool calpath(Calc& c, const char* name, const char* mode, char (&path)[kPathSize])
{
    tracef(c, 2, "calopen(%s,%s)\n", name, mode);
    char sysDir[kDirTextSize];
    char homeDir[kDirTextSize];
    // The password database is asked only when neither variable is set: a
    // look-up reads files and starts the name services.
    System& system = *c.system;
    const char* sysValue = either(system, "QIRO", "qiro");
    bool sysOk = dirText(sysValue ? sysValue : defaultSystemDir().c_str(), sysDir);
    const char* homeValue = either(system, "HOME", "home");
    bool homeOk = dirText(homeValue ? homeValue : system.passwordHome(), homeDir);
    tracef(c, 2, "qiro==>%s\n", sysDir);
    tracef(c, 2, "home==>%s\n", homeDir);

    bool reading = mode[0] == 'r';
    const char* rest = name;
    // The system directory is only ever read from: a write to "*name" goes
    // to the current directory.
    if (!reading && *rest == '*') ++rest;
    std::string joined;
    bool ok = true;
    if (*rest == '*') {
        joined = sysDir;
        ok = sysOk;
        ++rest;
    } else if (*rest == '#') {
        joined = homeDir;
        ok = homeOk;
        ++rest;
    }
    // A backslash separates directories as "/" does, so that names written
    // with it, in command files and help directories too, keep working.
    for (const char* p = rest; *p; ++p) joined += *p == '\\' ? kSeparator : *p;
    if (joined.size() > kPathSize - 1) ok = false;
#if QIRO_FUZZ_SANDBOX
    if (!insideSandbox(joined)) ok = false;
#endif
    size_t n = joined.size() < kPathSize - 1 ? joined.size() : kPathSize - 1;
    std::memcpy(path, joined.data(), n);
    path[n] = '\0';
    return ok;
}

InputFile calopen(Calc& c, const char* name)
{
    char path[kPathSize];
    bool ok = calpath(c, name, "r", path);
    tracef(c, 2, "fopen(%s,\"%s\")", path, "r");
    // The file may be standard input itself (/dev/stdin): it must begin
    // where the console's lines have got to.
    c.console.settleInput();
    InputFile f;
    int error = 0;
    if (!ok)
        error = ENAMETOOLONG;
    else if (path[0] == '\0')
        error = ENOENT;
    else if (!(f = c.system->openForReading(path)))
        error = errno;
    if (!f) {
        tracef(c, 2, "=fail\n");
        // The caller names the reason.
        errno = error != 0 ? error : EIO;
        return f;
    }
    tracef(c, 2, "=success\n");
    tracef(c, 2, "openedfile(%s,\"%s\") ", path, "r");
    return f;
}
