// The file a program reads, and the system in memory that tests give a
// calculator.

#include "platform/system.h"

#include <cerrno>

InputFile& InputFile::operator=(InputFile&& other) noexcept
{
    if (this != &other) {
        close();
        stream_ = std::exchange(other.stream_, nullptr);
        text_ = std::move(other.text_);
        pos_ = std::exchange(other.pos_, 0);
        open_ = std::exchange(other.open_, false);
    }
    return *this;
}

void InputFile::close()
{
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    open_ = false;
}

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
