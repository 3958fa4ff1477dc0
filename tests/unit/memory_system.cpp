/*
 * Answers the System calls from maps and sets that a test fills or inspects directly. Paths are
 * compared as exact strings, and a folder entry takes precedence over a file of the same path.
 * Failed reads report through errno, failed writes through the returned outcome. Only
 * copyShippedHelp reads the real disk, to fill the maps beforehand.
 */
#include "memory_system.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support.h"

// The pointer refers to the string in the map and is valid only until that variable is changed or
// erased.
const char* MemorySystem::variable(const char* name)
{
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
}

const char* MemorySystem::passwordHome() { return home ? home->c_str() : nullptr; }

InputFile MemorySystem::openForReading(const char* path)
{
    if (folders.count(path)) {
        errno = EISDIR;
        return InputFile();
    }
    const auto found = files.find(path);
    if (found == files.end()) {
        errno = ENOENT;
        return InputFile();
    }
    return InputFile(found->second);
}

FileStatus MemorySystem::status(const char* path)
{
    FileStatus st;
    if (folders.count(path))
        st.kind = FileStatus::kDirectory;
    else if (files.count(path))
        st.kind = FileStatus::kRegular;
    return st;
}

// Creates the file or replaces its whole content; the parent folder need not be listed.
WriteOutcome MemorySystem::replace(const char* path, const std::string& text)
{
    if (folders.count(path)) return {WriteResult::kCannotOpen, EISDIR};
    files[path] = text;
    return {};
}

// No path of a system in memory names a device.
WriteOutcome MemorySystem::writeDevice(const char*, const std::string&)
{
    return {WriteResult::kCannotOpen, ENODEV};
}

WriteOutcome MemorySystem::writeStandardError(const std::string& text)
{
    standardError += text;
    return {};
}

void support::copyShippedHelp(MemorySystem& system)
{
    for (const auto& entry : std::filesystem::directory_iterator(shippedHelpDir())) {
        // Subfolders are skipped, so /help stays flat.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        system.files["/help/" + entry.path().filename().string()] = text.str();
    }
    system.folders.insert("/help");
    system.variables["QIRO"] = "/help";
}
