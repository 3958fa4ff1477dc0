// The system the program runs on. Writing a file never loses the one it
// replaces: the new text goes to a file beside it that is renamed over it
// once every byte has reached the disk.

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/interrupt.h"
#include "platform/system.h"

namespace {

WriteOutcome failed(WriteResult result, int error) { return {result, error != 0 ? error : EIO}; }

bool writeAll(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Closes fd; a failure of the close (a delayed write error) counts as well.
WriteOutcome closeAfterWrite(int fd, bool ok)
{
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? WriteOutcome{} : failed(WriteResult::kCannotWrite, error);
}

// 1 or 2 when the file is the program's standard output or error, else 0.
int standardStream(const struct stat& st)
{
    for (int fd : {1, 2}) {
        struct stat s;
        if (::fstat(fd, &s) == 0 && s.st_dev == st.st_dev && s.st_ino == st.st_ino) return fd;
    }
    return 0;
}

// A file in a folder that takes no new file is written where it is. The
// room for the new text is taken first, so that a full disk or a size limit
// stops the write while the previous content is still whole; only then is
// it overwritten.
WriteOutcome writeInPlace(const char* path, const std::string& text)
{
    int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failed(WriteResult::kCannotOpen, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(WriteResult::kCannotWrite, error);
    }
    const off_t size = static_cast<off_t>(text.size());
    if (size > st.st_size) {
        // Where the file system cannot reserve space, the library writes
        // zeros into the new part: that is taken away again on failure.
        const int error = ::posix_fallocate(fd, 0, size);
        if (error != 0) {
            [[maybe_unused]] int undone = ::ftruncate(fd, st.st_size);
            ::close(fd);
            return failed(WriteResult::kCannotWrite, error);
        }
    }
    bool ok = writeAll(fd, text);
    if (ok && ::ftruncate(fd, size) != 0) ok = false;
    if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) ok = false;
    return closeAfterWrite(fd, ok);
}

constexpr char kTempPrefix[] = ".qiro-save-";

// The process id in the name of a temporary file of a write; 0 when the
// name is not one ("<prefix><pid>-XXXXXX").
long tempFileOwner(const char* name)
{
    const size_t prefix = sizeof kTempPrefix - 1;
    if (std::strncmp(name, kTempPrefix, prefix) != 0) return 0;
    const char* p = name + prefix;
    long pid = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9' && pid < 100000000) pid = pid * 10 + (*p++ - '0');
    if (p == digits || *p != '-' || std::strlen(p + 1) != 6) return 0;
    return pid;
}

// Removes the temporary files that writes of programs which no longer run
// left in the folder (a write ended by SIGKILL or a power cut).
void removeStaleTempFiles(const std::string& folder)
{
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    const long self = static_cast<long>(::getpid());
    while (const struct dirent* e = ::readdir(d)) {
        const long pid = tempFileOwner(e->d_name);
        if (pid <= 0 || pid == self) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat st;
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(d), e->d_name, 0);
    }
    ::closedir(d);
}

class PosixSystem final : public System {
public:
    const char* variable(const char* name) override { return std::getenv(name); }

    const char* passwordHome() override
    {
        const struct passwd* pw = getpwuid(getuid());
        return pw && pw->pw_dir && pw->pw_dir[0] ? pw->pw_dir : nullptr;
    }

    InputFile openForReading(const char* path) override
    {
        FILE* stream = std::fopen(path, "r");
        InputFile file(stream);
        if (!file) return file;
        // A folder opens for reading here but yields no lines.
        struct stat st;
        if (fstat(fileno(stream), &st) == 0 && S_ISDIR(st.st_mode)) {
            file = InputFile();
            errno = EISDIR;
        }
        return file;
    }

    FileStatus status(const char* path) override
    {
        FileStatus result;
        struct stat st;
        if (::stat(path, &st) != 0) return result;
        result.kind = S_ISDIR(st.st_mode)   ? FileStatus::kDirectory
                      : S_ISREG(st.st_mode) ? FileStatus::kRegular
                                            : FileStatus::kOther;
        result.standardStream = standardStream(st);
        return result;
    }

    // The new text is written beside the file and renamed over it.
    WriteOutcome replace(const char* path, const std::string& text) override
    {
        std::string target = path;
        struct stat st;
        if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
            // The file the link points to is replaced, never the link itself.
            char real[PATH_MAX];
            if (!::realpath(path, real)) return failed(WriteResult::kCannotOpen, errno);
            target = real;
        }
        bool exists = ::stat(target.c_str(), &st) == 0;
        // The write must not take away what the user may not change.
        if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return failed(WriteResult::kCannotOpen, errno);
        size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        removeStaleTempFiles(folder);
        std::string temp = folder + kTempPrefix + std::to_string(::getpid()) + "-XXXXXX";
        int fd;
        int tempError = 0;
        {
            // A signal that ends the program removes the temporary file first.
            SignalsHeld held;
            fd = ::mkstemp(temp.data());
            tempError = errno;
            if (fd >= 0 && !rememberTempFile(temp.c_str())) {
                ::close(fd);
                ::unlink(temp.c_str());
                fd = -1;
                tempError = ENAMETOOLONG;
            }
        }
        if (fd < 0) {
            // No new file can be made beside it (a folder the user may not
            // write in), but the file itself may be writable.
            if (exists && S_ISREG(st.st_mode)) return writeInPlace(target.c_str(), text);
            return failed(WriteResult::kCannotOpen, tempError);
        }

        mode_t mask = ::umask(0);
        ::umask(mask);
        if (exists) {
            // Keep the old file's owner and permissions; a failure here only
            // costs them, not the data.
            [[maybe_unused]] int owned = ::fchown(fd, st.st_uid, st.st_gid);
            [[maybe_unused]] int kept = ::fchmod(fd, st.st_mode & 07777);
        } else {
            [[maybe_unused]] int set = ::fchmod(fd, 0666 & ~mask);
        }
        bool ok = writeAll(fd, text);
        if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
        WriteOutcome outcome = closeAfterWrite(fd, ok);
        SignalsHeld held;
        if (outcome.result == WriteResult::kWritten && ::rename(temp.c_str(), target.c_str()) != 0)
            outcome = failed(WriteResult::kCannotWrite, errno);
        if (outcome.result != WriteResult::kWritten) ::unlink(temp.c_str());
        forgetTempFile();
        return outcome;
    }

    // Opened without waiting, so that a pipe nobody reads is reported at
    // once instead of holding the program for ever.
    WriteOutcome writeDevice(const char* path, const std::string& text) override
    {
        int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return failed(WriteResult::kCannotOpen, errno);
        // Once open, it is written as any file: a slow reader is waited for.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        // A reader that goes away fails the write; it does not end the program.
        struct sigaction ignore = {};
        struct sigaction before = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &before);
        bool ok = writeAll(fd, text);
        ::sigaction(SIGPIPE, &before, nullptr);
        if (ok && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS) ok = false;
        return closeAfterWrite(fd, ok);
    }

    WriteOutcome writeStandardError(const std::string& text) override
    {
        return writeAll(2, text) ? WriteOutcome{} : failed(WriteResult::kCannotWrite, errno);
    }
};

}  // namespace

System& posixSystem()
{
    static PosixSystem system;
    return system;
}
