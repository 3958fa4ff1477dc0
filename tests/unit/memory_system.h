// A system in memory for the unit tests: a calculator given one reads and
// writes files, takes environment variables and asks the password database
// in a world of its own that touches neither the disk nor the environment.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/system.h"

// A system in memory: files and folders are paths taken as they are
// written, with no links and no "." or "..".
class MemorySystem final : public System {
public:
    std::map<std::string, std::string> files;  // path to content
    std::set<std::string> folders;
    std::map<std::string, std::string> variables;
    std::optional<std::string> home;  // what the password database gives
    std::string standardError;        // what was written to it

    const char* variable(const char* name) override;
    const char* passwordHome() override;
    InputFile openForReading(const char* path) override;
    FileStatus status(const char* path) override;
    WriteOutcome replace(const char* path, const std::string& text) override;
    WriteOutcome writeDevice(const char* path, const std::string& text) override;
    WriteOutcome writeStandardError(const std::string& text) override;
};

namespace support {

// Gives the system a system directory, /help, that holds a copy of the help
// files that ship with the program.
void copyShippedHelp(MemorySystem& system);

}  // namespace support
