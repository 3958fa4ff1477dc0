// What the unit tests, the micro-benchmarks and the fuzz targets share: a
// calculator set up as the program sets it up, systems of the tests' own,
// and a temporary folder that is removed when a test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "calc.h"
#include "platform/system.h"
#include "shell/setup.h"
#include "store/store.h"

namespace support {

// A fresh calculator: what it prints collects in out, the console has no
// more input, and the store holds its built-ins.
struct Calculator {
    Calc c;
    std::string out;
    Calculator()
    {
        connectLayers(c);
        c.out.toString(&out);
        c.console.script("");
        initdatalist(c);
    }
};

// The real files, but environment variables of its own and no password
// database: for the tests of what the system itself does with a file
// (permissions, links, size limits).
class DiskSystem final : public System {
public:
    std::map<std::string, std::string> variables;

    const char* variable(const char* name) override
    {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    }
    const char* passwordHome() override { return nullptr; }
    InputFile openForReading(const char* path) override { return posixSystem().openForReading(path); }
    FileStatus status(const char* path) override { return posixSystem().status(path); }
    WriteOutcome replace(const char* path, const std::string& text) override
    {
        return posixSystem().replace(path, text);
    }
    WriteOutcome writeDevice(const char* path, const std::string& text) override
    {
        return posixSystem().writeDevice(path, text);
    }
    WriteOutcome writeStandardError(const std::string& text) override
    {
        return posixSystem().writeStandardError(text);
    }
};

// The help files that ship with the program.
inline std::string shippedHelpDir()
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "help").string();
}

// A new empty folder under /tmp, removed with all it holds at the end.
class ScopedTempDir {
public:
    explicit ScopedTempDir(const char* prefix = "qiro")
    {
        std::string pattern = "/tmp/" + std::string(prefix) + "-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;
    ~ScopedTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace support

// The GoogleTest fixture, for the files that include GoogleTest first.
#ifdef GOOGLETEST_INCLUDE_GTEST_GTEST_H_
class CalcTest : public ::testing::Test, protected support::Calculator {};
#endif
