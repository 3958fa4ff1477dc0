// The system the program runs on. Writing a file never loses the one it
// replaces: the new text goes to a file beside it that is renamed over it
// once every byte has reached the disk.

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/interrupt.h"
#include "platform/system.h"

namespace {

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

bool writeAllAt(int fd, const std::string& text, off_t offset)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::pwrite(fd, p, left, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// Whether a file of length bytes would pass the file size limit: a write
// beyond it stops short, leaving a file that is neither the old nor the new.
bool withinSizeLimit(off_t length)
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    return static_cast<rlim_t>(length) <= limit.rlim_cur;
}

// Takes the disk space for the first length bytes without changing the
// size, so that a full disk fails the save before the file is touched. 0,
// or the reason; a file system that cannot reserve gives EOPNOTSUPP.
int reserve(int fd, off_t length)
{
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length) == 0) return 0;
    return errno == ENOSYS ? EOPNOTSUPP : errno;
}

// The new text goes behind the old one, after a /Q line that ends every
// load of the file before it, at a block boundary; then the old text and
// the /Q line are taken out in one step. Whenever the program ends, the
// file loads as the old text or holds the new one. False, with the file
// as it was, where the file system cannot take a range out of a file or
// the file could not grow that far.
bool appendAndCollapse(int fd, const struct stat& st, const std::string& text)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0) return false;
    const off_t block =
        std::max<off_t>({4096, static_cast<off_t>(fs.f_bsize), static_cast<off_t>(st.st_blksize)});
    // A newline ends the old text's last line, whether it has one or not.
    const std::string guard = "\n/Q\n";
    const off_t start = (st.st_size + static_cast<off_t>(guard.size()) + block - 1) / block * block;
    const off_t length = start + static_cast<off_t>(text.size());
    if (!withinSizeLimit(length) || reserve(fd, length) != 0) {
        [[maybe_unused]] int undone = ::ftruncate(fd, st.st_size);
        return false;
    }
    std::string tail(static_cast<size_t>(start - st.st_size) - guard.size(), '\n');
    tail += guard;
    tail += text;
    if (writeAllAt(fd, tail, st.st_size) && ::fallocate(fd, FALLOC_FL_COLLAPSE_RANGE, 0, start) == 0)
        return true;
    [[maybe_unused]] int undone = ::ftruncate(fd, st.st_size);
    return false;
}

// Where no range can be taken out of a file, the new text overwrites the
// old. A signal that ends the program can end a write only where it passes
// from one page of memory to the next, so every step that changes what a
// load of the file reads lies within its first page: the new text, where
// it fits there, with a /Q line and blank lines over what is left of a
// longer old text; else, where the old text fits there, the rest of the
// new text behind it and a /Q line first, then its first page. Only where
// neither text fits there with a /Q line can SIGKILL leave a mixed file.
// 0, or the reason why the file was not touched; false in written when a
// write failed after all.
int overwrite(int fd, const struct stat& st, const std::string& text, bool& written)
{
    const size_t page = static_cast<size_t>(std::max(4096L, ::sysconf(_SC_PAGESIZE)));
    const size_t old = static_cast<size_t>(st.st_size);
    std::string padded = text;
    if (old > text.size()) {
        padded += "/Q\n";
        padded.resize(std::max(padded.size(), old), '\n');
    }
    const std::string guard = "\n/Q\n";
    const bool inTwoSteps = padded.size() > page && old + guard.size() <= page;
    const off_t length = static_cast<off_t>(padded.size());
    int error = withinSizeLimit(length) ? reserve(fd, length) : EFBIG;
    // Where no room can be reserved, blank lines behind the old text take
    // it: the file still loads as the old text.
    if (error == EOPNOTSUPP && length > st.st_size)
        error = writeAllAt(fd, std::string(padded.size() - old, '\n'), st.st_size) ? 0 : errno;
    else if (error == EOPNOTSUPP)
        error = 0;
    if (error != 0) {
        [[maybe_unused]] int undone = ::ftruncate(fd, st.st_size);
        return error;
    }
    if (inTwoSteps) {
        std::string rest(page - old - guard.size(), '\n');
        rest += guard;
        rest.append(text, page, std::string::npos);
        written = writeAllAt(fd, rest, st.st_size) && writeAllAt(fd, text.substr(0, page), 0);
    } else {
        written = writeAllAt(fd, padded, 0);
    }
    written = written && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
    return 0;
}

// A file in a folder that takes no new file is written where it is, so
// that the old or the new text is there whatever signal ends the program
// at whatever moment. Every signal that can be held waits until the file
// is whole; SIGKILL cannot be held, which the order of the steps provides
// for. The room is taken first, so that a full disk or a size limit stops
// the save while the old text is still whole.
WriteOutcome writeInPlace(const char* path, const std::string& text)
{
    int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return failed(WriteResult::kCannotOpen, errno);
    const AllSignalsHeld held;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(WriteResult::kCannotWrite, error);
    }
    bool ok = true;
    if (!appendAndCollapse(fd, st, text)) {
        const int error = overwrite(fd, st, text, ok);
        if (error != 0) {
            ::close(fd);
            return failed(WriteResult::kCannotWrite, error);
        }
    }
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
