#include "store/RegistryKey.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace store {

namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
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

    std::string temporaryName = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (!fd.isValid())
        return StoreStatus::WriteFailed;
    bool const written = ::fchmod(fd.get(), permissionsFor(file)) == 0 && writeAll(fd.get(), text)
        && ::fsync(fd.get()) == 0 && fd.closeChecked();
    if (!written || ::rename(temporaryName.c_str(), file.c_str()) != 0) {
        ::unlink(temporaryName.c_str());
        return StoreStatus::WriteFailed;
    }
    // The rename is only durable once the folder's entry is on disk as well.
    if (!flushFolder(folder))
        return StoreStatus::WriteFailed;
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
