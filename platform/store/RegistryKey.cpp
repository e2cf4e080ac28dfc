#include "store/RegistryKey.h"
#include "store/SaveStep.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace store {

namespace {

SaveStepObserver saveStepObserver = nullptr;

void reachedStep(SaveStep step)
{
    if (saveStepObserver)
        saveStepObserver(step);
}

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd) { }
    FileDescriptor(FileDescriptor const&) = delete;
    FileDescriptor& operator=(FileDescriptor const&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    // Closes now and reports whether the close itself succeeded, which for a
    // written file is the last chance to hear of a failed write.
    bool closeChecked()
    {
        int const fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        ssize_t const written = ::write(fd, text.data(), text.size());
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

// The permission bits the new file should carry: those of the file it
// replaces, else private to the user (a settings file is nobody else's).
mode_t permissionsFor(std::filesystem::path const& file)
{
    struct stat status { };
    if (::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return 0600;
}

bool flushFolder(std::filesystem::path const& folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isValid())
        return false;
    return ::fsync(fd.get()) == 0;
}

// The prefix of the temporary files that saves of `file` write beside it:
// ".settings.reg." and six characters of mkostemp's.
std::string temporaryPrefix(std::filesystem::path const& file)
{
    return "." + file.filename().string() + ".";
}

constexpr std::size_t temporarySuffixLength = 6;

// Holds the folder's lock for the whole of a save. Every save of every running
// program takes it before it makes its temporary file and keeps it until the
// rename, so a temporary found while holding it is one a save that was cut
// short left behind. Where the folder cannot be locked the save goes on
// unlocked, and only the sweep is skipped.
class FolderLock {
public:
    explicit FolderLock(std::filesystem::path const& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd.isValid()) {
            int result;
            while ((result = ::flock(m_fd.get(), LOCK_EX)) != 0 && errno == EINTR) { }
            m_held = result == 0;
        }
    }
    // Closing the descriptor releases the lock.
    bool isHeld() const { return m_held; }

private:
    FileDescriptor m_fd;
    bool m_held { false };
};

void removeLeftTemporaries(std::filesystem::path const& folder, std::filesystem::path const& file)
{
    auto const prefix = temporaryPrefix(file);
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(folder, error)) {
        auto const name = entry.path().filename().string();
        if (name.size() == prefix.size() + temporarySuffixLength && name.starts_with(prefix)
            && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}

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

std::optional<RegistryDocument> readRegistryFile(std::filesystem::path const& file)
{
    // Non-blocking, so that a FIFO or a device in the file's place cannot
    // hold the program up; anything but a regular file is then refused.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.isValid())
        return std::nullopt;
    struct stat status { };
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;

    // Read one byte past the limit to tell a file at the limit from a larger
    // one, whatever the size stat reported (the file may be growing).
    std::string text(maxSettingsFileSize + 1, '\0');
    std::size_t filled = 0;
    while (filled < text.size()) {
        ssize_t const got = ::read(fd.get(), text.data() + filled, text.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    if (filled > maxSettingsFileSize)
        return std::nullopt;
    text.resize(filled);
    return parseRegistryText(text);
}

StoreStatus replaceFileAtomically(std::filesystem::path const& file, std::string_view text)
{
    auto const folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return StoreStatus::WriteFailed;

    FolderLock const lock(folder);
    if (lock.isHeld())
        removeLeftTemporaries(folder, file);

    std::string temporaryName = (folder / (temporaryPrefix(file) + std::string(temporarySuffixLength, 'X'))).string();
    FileDescriptor fd(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (!fd.isValid())
        return StoreStatus::WriteFailed;
    reachedStep(SaveStep::TemporaryCreated);
    auto const written = [&] {
        if (::fchmod(fd.get(), permissionsFor(file)) != 0 || !writeAll(fd.get(), text))
            return false;
        if (::fsync(fd.get()) != 0)
            return false;
        reachedStep(SaveStep::Flushed);
        if (!fd.closeChecked())
            return false;
        reachedStep(SaveStep::Closed);
        return true;
    }();
    if (!written || ::rename(temporaryName.c_str(), file.c_str()) != 0) {
        ::unlink(temporaryName.c_str());
        return StoreStatus::WriteFailed;
    }
    reachedStep(SaveStep::Renamed);
    // The rename is only durable once the folder's entry is on disk as well.
    if (!flushFolder(folder))
        return StoreStatus::WriteFailed;
    reachedStep(SaveStep::FolderFlushed);
    return StoreStatus::Ok;
}

RegistryKey::RegistryKey(std::filesystem::path file, std::string fullPath, KeySection snapshot, KeyOrigin origin)
    : m_file(std::move(file))
    , m_values(std::move(snapshot))
    , m_needsWrite(origin == KeyOrigin::Created)
{
    m_values.path = std::move(fullPath);
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : m_file(std::move(other.m_file))
    , m_values(std::move(other.m_values))
    , m_open(std::exchange(other.m_open, false))
    , m_needsWrite(std::exchange(other.m_needsWrite, false))
{
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept
{
    if (this != &other) {
        (void)close();
        m_file = std::move(other.m_file);
        m_values = std::move(other.m_values);
        m_open = std::exchange(other.m_open, false);
        m_needsWrite = std::exchange(other.m_needsWrite, false);
    }
    return *this;
}

RegistryKey::~RegistryKey()
{
    (void)close();
}

std::optional<RegistryValue> RegistryKey::queryValue(std::string_view name) const
{
    if (!m_open)
        return std::nullopt;
    auto const* found = m_values.findValue(name);
    if (!found)
        return std::nullopt;
    return found->value;
}

std::optional<std::uint8_t> RegistryKey::queryByte(std::string_view name, ValueType type) const
{
    auto const value = queryValue(name);
    if (!value || value->type != type || value->data.size() != 1)
        return std::nullopt;
    return value->data.front();
}

StoreStatus RegistryKey::setValue(std::string_view name, RegistryValue value)
{
    if (!m_open)
        return StoreStatus::KeyClosed;
    if (!isValidValueName(name))
        return StoreStatus::InvalidName;
    m_values.setValue(name, std::move(value));
    m_needsWrite = true;
    return StoreStatus::Ok;
}

StoreStatus RegistryKey::setByte(std::string_view name, ValueType type, std::uint8_t byte)
{
    return setValue(name, RegistryValue { type, { byte } });
}

StoreStatus RegistryKey::close()
{
    if (!m_open)
        return StoreStatus::KeyClosed;
    m_open = false;
    if (!m_needsWrite)
        return StoreStatus::Ok;
    m_needsWrite = false;

    // Another key may have been written since this one was opened: start from
    // the file as it is now. A file that does not read is replaced whole.
    auto document = readRegistryFile(m_file).value_or(RegistryDocument {});
    auto& key = document.findOrAddKey(m_values.path);
    for (auto const& value : m_values.values)
        key.setValue(value.name, value.value);
    return replaceFileAtomically(m_file, formatRegistryText(document));
}

}
