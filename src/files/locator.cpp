// The file locator: "*name" lies in the system directory (QIRO, else qiro),
// "#name" in the home directory (HOME, else home), anything else is taken
// as it stands. There is no search: one name, one path, one attempt.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc.h"

namespace {

constexpr char kSeparator = '/';
constexpr size_t kEnvValueMax = kDirTextSize - 2;

// The directory text of one of the two directories; false when the value in
// the environment is too long to be used.
bool dirText(const char* upper, const char* lower, char (&out)[kDirTextSize])
{
    out[0] = '\0';
    const char* value = std::getenv(upper);
    if (!value) value = std::getenv(lower);
    if (!value) return true;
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

bool calpath(Calc& c, const char* name, const char* mode, char (&path)[kPathSize])
{
    tracef(c, 2, "calopen(%s,%s)\n", name, mode);
    char sysDir[kDirTextSize];
    char homeDir[kDirTextSize];
    bool sysOk = dirText("QIRO", "qiro", sysDir);
    bool homeOk = dirText("HOME", "home", homeDir);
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
    // "/" starts the next switch, so names given to /L, /W and /H cannot
    // hold one; they write the directory separator as a backslash instead.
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

FILE* calopen(Calc& c, const char* name, const char* mode)
{
    char path[kPathSize];
    bool ok = calpath(c, name, mode, path);
    tracef(c, 2, "fopen(%s,\"%s\")", path, mode);
    FILE* f = ok ? std::fopen(path, mode) : nullptr;
    if (f && mode[0] == 'r') {
        // A folder opens for reading here but yields no lines; it is no
        // command or help file.
        struct stat st;
        if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::fclose(f);
            f = nullptr;
        }
    }
    if (!f) {
        tracef(c, 2, "=fail\n");
        return nullptr;
    }
    tracef(c, 2, "=success\n");
    tracef(c, 2, "openedfile(%s,\"%s\") ", path, mode);
    return f;
}
