#include "store/SettingsFile.h"
#include "store/SaveStep.h"
#include "store/SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace store {

namespace {

SaveStepObserver saveStepObserver = nullptr;
SystemCallInterceptor systemCallInterceptor;
LockWaitClock lockWaitClock;

void reachedStep(SaveStep step)
{
    if (saveStepObserver)
        saveStepObserver(step);
}

// The errno a test wants `call` to fail with, or 0.
int injectedFailure(SystemCall call)
{
    return systemCallInterceptor ? systemCallInterceptor(call) : 0;
}

// Each wrapper below is the system call of the same name, but first asks the
// interceptor; a failure it asks for looks to the caller as the real one.
#define NAVKIT_INTERCEPT(call, failed)             \
    if (int const error = injectedFailure(call)) { \
        errno = error;                             \
        return failed;                             \
    }

int interceptedOpen(char const* path, int flags, SystemCall call = SystemCall::Open)
{
    NAVKIT_INTERCEPT(call, -1)
    return ::open(path, flags);
}

int interceptedFstat(int fd, struct stat* status)
{
    NAVKIT_INTERCEPT(SystemCall::Stat, -1)
    return ::fstat(fd, status);
}

int interceptedStat(char const* path, struct stat* status)
{
    NAVKIT_INTERCEPT(SystemCall::Stat, -1)
    return ::stat(path, status);
}

ssize_t interceptedRead(int fd, char* buffer, std::size_t size)
{
    NAVKIT_INTERCEPT(SystemCall::Read, -1)
    return ::read(fd, buffer, size);
}

ssize_t interceptedWrite(int fd, char const* text, std::size_t size)
{
    NAVKIT_INTERCEPT(SystemCall::Write, -1)
    return ::write(fd, text, size);
}

int interceptedClose(int fd)
{
    if (int const error = injectedFailure(SystemCall::Close)) {
        // A failed close has still released the descriptor, on Linux.
        ::close(fd);
        errno = error;
        return -1;
    }
    return ::close(fd);
}

int interceptedFsync(int fd, SystemCall call)
{
    NAVKIT_INTERCEPT(call, -1)
    return ::fsync(fd);
}

int interceptedMkdir(char const* path)
{
    NAVKIT_INTERCEPT(SystemCall::MakeFolder, -1)
    return ::mkdir(path, 0700);
}

int interceptedFlock(int fd)
{
    NAVKIT_INTERCEPT(SystemCall::LockFolder, -1)
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

int interceptedMkostemp(char* pattern)
{
    NAVKIT_INTERCEPT(SystemCall::CreateTemporary, -1)
    return ::mkostemp(pattern, O_CLOEXEC);
}

int interceptedFchmod(int fd, mode_t mode)
{
    NAVKIT_INTERCEPT(SystemCall::ChangeMode, -1)
    return ::fchmod(fd, mode);
}

int interceptedRename(char const* from, char const* to)
{
    NAVKIT_INTERCEPT(SystemCall::Rename, -1)
    return ::rename(from, to);
}

int interceptedUnlink(char const* path)
{
    NAVKIT_INTERCEPT(SystemCall::RemoveFile, -1)
    return ::unlink(path);
}

#undef NAVKIT_INTERCEPT

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd) { }
    FileDescriptor(FileDescriptor const&) = delete;
    FileDescriptor& operator=(FileDescriptor const&) = delete;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            (void)interceptedClose(m_fd);
    }
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Closes now and reports whether the close itself succeeded, which for a
    // written file is the last chance to hear of a failed write.
    bool closeChecked()
    {
        int const fd = std::exchange(m_fd, -1);
        return interceptedClose(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        ssize_t const written = interceptedWrite(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(std::size_t(written));
        reachedStep(SaveStep::Written);
    }
    return true;
}

bool flushFolder(std::filesystem::path const& folder)
{
    FileDescriptor fd(interceptedOpen(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, SystemCall::OpenFolder));
    if (!fd.isValid())
        return false;
    return interceptedFsync(fd.get(), SystemCall::SyncFolder) == 0;
}

// The prefix of the temporary files that saves of `file` write beside it:
// ".settings.reg." and six characters of mkostemp's.
std::string temporaryPrefix(std::filesystem::path const& file)
{
    return "." + file.filename().string() + ".";
}

constexpr std::size_t temporarySuffixLength = 6;

std::chrono::milliseconds clockNow()
{
    if (lockWaitClock.now)
        return lockWaitClock.now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void clockSleep(std::chrono::milliseconds duration)
{
    if (lockWaitClock.sleepFor)
        lockWaitClock.sleepFor(duration);
    else
        std::this_thread::sleep_for(duration);
}

// Filesystems without locks at all: there the save goes on unlocked, as it
// would on a system without flock.
bool locksAreUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

}

std::string_view systemCallName(SystemCall call)
{
    switch (call) {
    case SystemCall::MakeFolder:
        return "mkdir";
    case SystemCall::OpenFolder:
        return "open-folder";
    case SystemCall::LockFolder:
        return "flock";
    case SystemCall::ListFolder:
        return "opendir";
    case SystemCall::NextFolderEntry:
        return "readdir";
    case SystemCall::RemoveFile:
        return "unlink";
    case SystemCall::Open:
        return "open";
    case SystemCall::Stat:
        return "fstat";
    case SystemCall::Read:
        return "read";
    case SystemCall::CreateTemporary:
        return "mkostemp";
    case SystemCall::ChangeMode:
        return "fchmod";
    case SystemCall::Write:
        return "write";
    case SystemCall::Sync:
        return "fsync";
    case SystemCall::Close:
        return "close";
    case SystemCall::Rename:
        return "rename";
    case SystemCall::SyncFolder:
        return "fsync-folder";
    }
    return "unknown";
}

void setSystemCallInterceptor(SystemCallInterceptor interceptor)
{
    systemCallInterceptor = std::move(interceptor);
}

void setLockWaitClock(LockWaitClock clock)
{
    lockWaitClock = std::move(clock);
}

std::string_view saveStepName(SaveStep step)
{
    switch (step) {
    case SaveStep::TemporaryCreated:
        return "temporary-created";
    case SaveStep::Written:
        return "written";
    case SaveStep::Flushed:
        return "flushed";
    case SaveStep::Closed:
        return "closed";
    case SaveStep::Renamed:
        return "renamed";
    case SaveStep::FolderFlushed:
        return "folder-flushed";
    }
    return "unknown";
}

void setSaveStepObserver(SaveStepObserver observer)
{
    saveStepObserver = observer;
}

std::filesystem::path folderOf(std::filesystem::path const& file)
{
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

FileContent readSettingsFile(std::filesystem::path const& file)
{
    // Non-blocking, so that a FIFO or a device in the file's place cannot
    // hold the program up; anything but a regular file is then refused.
    int const flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    FileDescriptor fd(interceptedOpen(file.c_str(), flags));
    // "No such file" is asked again before it is believed: taken for a first
    // run, it would have the save write a file of this program's keys alone.
    if (!fd.isValid() && (errno == ENOENT || errno == ENOTDIR))
        fd = FileDescriptor(interceptedOpen(file.c_str(), flags));
    if (!fd.isValid()) {
        // A folder above it missing, or a file in a folder's place, is as
        // much a first run as the file missing.
        bool const missing = errno == ENOENT || errno == ENOTDIR;
        return { missing ? FileState::Missing : FileState::Failed, {}, std::nullopt };
    }
    struct stat status { };
    if (interceptedFstat(fd.get(), &status) != 0)
        return { FileState::Failed, {}, std::nullopt };
    if (!S_ISREG(status.st_mode))
        return { FileState::Unusable, {}, std::nullopt };
    unsigned const mode = status.st_mode & 07777;

    // Read one byte past the limit to tell a file at the limit from a larger
    // one, whatever the size stat reported (the file may be growing). The
    // room starts at the size stat reported, and grows only for a file that
    // grew: a small file costs its own size, not the limit's.
    std::size_t const readLimit = maxSettingsFileSize + 1;
    std::size_t const reported = status.st_size > 0 ? std::size_t(status.st_size) : 0;
    std::string text(std::min(readLimit, reported + 1 + 4096), '\0');
    std::size_t filled = 0;
    while (filled < readLimit) {
        if (filled == text.size())
            text.resize(std::min(readLimit, text.size() * 2));
        ssize_t const got = interceptedRead(fd.get(), text.data() + filled, text.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return { FileState::Failed, {}, mode };
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    text.resize(filled);
    return contentOfText(text, mode);
}

std::optional<unsigned> regularFileMode(std::filesystem::path const& file)
{
    struct stat status { };
    if (interceptedStat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode & 07777;
}

bool makeFolders(std::filesystem::path const& folder)
{
    if (interceptedMkdir(folder.c_str()) == 0)
        return true;
    if (errno == EEXIST) {
        std::error_code error;
        return std::filesystem::is_directory(folder, error);
    }
    if (errno != ENOENT)
        return false;
    auto const parent = folder.parent_path();
    if (parent.empty() || parent == folder || !makeFolders(parent))
        return false;
    return interceptedMkdir(folder.c_str()) == 0 || errno == EEXIST;
}

FolderLock::FolderLock(std::filesystem::path const& folder)
    : m_fd(interceptedOpen(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, SystemCall::OpenFolder))
{
    if (m_fd < 0)
        return;
    // Polled rather than waited for, so that a holder that never lets go (a
    // stopped process) cannot freeze the window: after lockWaitLimit the
    // save gives up and the next one tries again.
    auto const deadline = clockNow() + lockWaitLimit;
    while (true) {
        if (interceptedFlock(m_fd) == 0) {
            m_outcome = Outcome::Held;
            return;
        }
        int const error = errno;
        if (error == EINTR)
            continue;
        if (locksAreUnsupported(error)) {
            m_outcome = Outcome::Held;
            return;
        }
        if (error != EWOULDBLOCK) {
            m_outcome = Outcome::Failed;
            return;
        }
        if (clockNow() >= deadline) {
            m_outcome = Outcome::Busy;
            return;
        }
        clockSleep(lockPollInterval);
    }
}

FolderLock::~FolderLock()
{
    // Closing the descriptor releases the lock.
    if (m_fd >= 0)
        (void)interceptedClose(m_fd);
}

void removeLeftTemporaries(std::filesystem::path const& file)
{
    auto const folder = folderOf(file);
    auto const prefix = temporaryPrefix(file);
    if (injectedFailure(SystemCall::ListFolder))
        return;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // Every step of the listing can fail (the member increment throws, so
    // the range for is not used); a failure ends the sweep, nothing else.
    for (std::filesystem::directory_iterator const end; !error && entries != end; entries.increment(error)) {
        auto const name = entries->path().filename().string();
        std::error_code typeError;
        if (name.size() == prefix.size() + temporarySuffixLength && name.starts_with(prefix)
            && entries->is_regular_file(typeError))
            (void)interceptedUnlink(entries->path().c_str());
        if (injectedFailure(SystemCall::NextFolderEntry))
            return;
    }
}

unsigned replacementMode(std::optional<unsigned> oldMode)
{
    if (!oldMode)
        return 0600;
    // Only the permission bits: set-user-id and the like have no place on a
    // settings file.
    return (*oldMode & 0777) | 0600;
}

WriteOutcome writeThroughTemporary(std::filesystem::path const& file, std::string_view text, unsigned mode)
{
    auto const folder = folderOf(file);
    std::string temporaryName = (folder / (temporaryPrefix(file) + std::string(temporarySuffixLength, 'X'))).string();
    FileDescriptor fd(interceptedMkostemp(temporaryName.data()));
    if (!fd.isValid())
        return WriteOutcome::NotWritten;
    reachedStep(SaveStep::TemporaryCreated);
    auto const written = [&] {
        if (interceptedFchmod(fd.get(), mode_t(mode)) != 0 || !writeAll(fd.get(), text))
            return false;
        if (interceptedFsync(fd.get(), SystemCall::Sync) != 0)
            return false;
        reachedStep(SaveStep::Flushed);
        if (!fd.closeChecked())
            return false;
        reachedStep(SaveStep::Closed);
        return true;
    }();
    if (!written || interceptedRename(temporaryName.c_str(), file.c_str()) != 0) {
        // Left behind if this fails too; the next save's sweep removes it.
        (void)interceptedUnlink(temporaryName.c_str());
        return WriteOutcome::NotWritten;
    }
    reachedStep(SaveStep::Renamed);
    // The rename is only durable once the folder's entry is on disk as well.
    if (!flushFolder(folder))
        return WriteOutcome::RenamedNotFlushed;
    reachedStep(SaveStep::FolderFlushed);
    return WriteOutcome::Written;
}

}
