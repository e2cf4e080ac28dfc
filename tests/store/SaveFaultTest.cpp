// The store under failing system calls, a lock that stays taken and values
// too large for the file, all without timing: every call of a load and two
// saves is made to fail in turn (store::setSystemCallInterceptor), the lock
// waits on a clock the test moves.
//
// What must hold whatever fails: the file on disk is at every moment the old
// one, the one after the first save or the one after the second, whole; and
// once a save runs without a fault, every key of the file and every choice of
// the user is in it.

#include "store/RegistryKey.h"
#include "store/SaveReport.h"
#include "store/SettingsStore.h"
#include "store/SystemCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using store::RegistryValue;
using store::SettingsStore;
using store::StoreStatus;
using store::SystemCall;
using store::ValueType;

namespace fs = std::filesystem;

constexpr std::string_view calculatorKey = "Software\\Kestrom Ulor";
constexpr std::string_view desktopKey = "Software\\Kestrom Ulor\\Desktop";

// The calculator's five values, the desktop's two and a key of someone else's.
constexpr std::string_view startFile = "Windows Registry Editor Version 5.00\n"
                                       "\n"
                                       "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n"
                                       "\"ConfigFly\"=hex(4):01\n"
                                       "\"ConfigVeter\"=hex(4):03\n"
                                       "\"ConfigLen\"=hex(4):03\n"
                                       "\"ConfigTime\"=hex(4):02\n"
                                       "\"ConfigClear\"=hex(4):01\n"
                                       "\n"
                                       "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor\\Desktop]\n"
                                       "\"Scale\"=hex(4):03\n"
                                       "\"Night\"=hex(4):01\n"
                                       "\n"
                                       "[HKEY_CURRENT_USER\\Software\\Someone Else]\n"
                                       "\"Kept\"=\"as it was\"\n"
                                       "\n";

struct CalculatorValues {
    std::uint8_t fly, veter, len, time, clear;
    bool operator==(CalculatorValues const&) const = default;
};

constexpr char const* calculatorNames[] = { "ConfigFly", "ConfigVeter", "ConfigLen", "ConfigTime", "ConfigClear" };

std::uint8_t* fieldOf(CalculatorValues& values, int i)
{
    std::uint8_t* fields[] = { &values.fly, &values.veter, &values.len, &values.time, &values.clear };
    return fields[i];
}

// What the calculator does at start: each value read, a default where it
// cannot be.
CalculatorValues loadLikeTheCalculator(SettingsStore const& store)
{
    CalculatorValues values { 2, 2, 1, 3, 0 };
    if (auto key = store.openKey(calculatorKey)) {
        for (int i = 0; i < 5; ++i) {
            if (auto byte = key->queryByte(calculatorNames[i], ValueType::Dword))
                *fieldOf(values, i) = *byte;
        }
    }
    return values;
}

// What it does when its settings dialog closes: all five written.
StoreStatus saveLikeTheCalculator(SettingsStore const& store, CalculatorValues values)
{
    auto key = store.createKey(calculatorKey);
    if (!key)
        return StoreStatus::WriteFailed;
    for (int i = 0; i < 5; ++i)
        (void)key->setByte(calculatorNames[i], ValueType::Dword, *fieldOf(values, i));
    return key->close();
}

class SaveFault : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "save_fault.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        store::setSystemCallInterceptor(nullptr);
        store::setLockWaitClock({});
        store::setFailedSaveReporter(nullptr);
        std::error_code error;
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_folder, error);
    }

    fs::path file() const { return m_folder / "kestrom" / "settings.reg"; }
    void write(std::string_view text) const
    {
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
    }
    std::string read() const
    {
        std::ifstream in(file(), std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    std::vector<std::string> temporaries() const
    {
        std::vector<std::string> names;
        for (auto const& entry : fs::directory_iterator(file().parent_path())) {
            if (entry.path().filename() != "settings.reg")
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path m_folder;
};

// One run of the calculator as its user has it: start, choose miles, later
// switch the clear flag off.
constexpr CalculatorValues firstChoice { 1, 3, 2, 2, 1 };
constexpr CalculatorValues secondChoice { 1, 3, 2, 2, 0 };

struct RunResult {
    CalculatorValues loaded;
    StoreStatus firstSave;
};

RunResult loadAndChooseMiles(SettingsStore const& store)
{
    auto loaded = loadLikeTheCalculator(store);
    auto chosen = loaded;
    chosen.len = firstChoice.len;
    return { loaded, saveLikeTheCalculator(store, chosen) };
}

constexpr int errnoClasses[] = { EINTR, EAGAIN, EIO, ENOSPC, EACCES, ENOENT, EMFILE, EROFS };

TEST_F(SaveFault, EveryCallOfALoadAndTwoSavesFailingOnceLosesNoKeyAndNoChoice)
{
    // Without faults: the files after each save, and how many calls it takes.
    write(startFile);
    int calls = 0;
    store::setSystemCallInterceptor([&](SystemCall) { return ++calls, 0; });
    SettingsStore faultless(file());
    ASSERT_EQ(loadAndChooseMiles(faultless).firstSave, StoreStatus::Ok);
    int const callsOfTheFirstRun = calls;
    std::string const afterFirst = read();
    ASSERT_EQ(saveLikeTheCalculator(faultless, secondChoice), StoreStatus::Ok);
    std::string const afterSecond = read();
    ASSERT_GT(callsOfTheFirstRun, 20);
    ASSERT_NE(afterFirst, startFile);
    ASSERT_NE(afterSecond, afterFirst);

    for (int failing = 1; failing <= callsOfTheFirstRun; ++failing) {
        for (int error : errnoClasses) {
            write(startFile);
            std::string failedCall;
            int call = 0;
            store::setSystemCallInterceptor([&](SystemCall kind) {
                auto const now = read();
                EXPECT_TRUE(now == startFile || now == afterFirst || now == afterSecond) << now;
                if (++call != failing)
                    return 0;
                failedCall = store::systemCallName(kind);
                return error;
            });
            SCOPED_TRACE("call " + std::to_string(failing) + " fails with " + std::strerror(error));
            SettingsStore store(file());
            auto const run = loadAndChooseMiles(store);
            SCOPED_TRACE("that call: " + failedCall);
            // A single fault in the load is absorbed by its second read.
            EXPECT_EQ(run.loaded, (CalculatorValues { 1, 3, 3, 2, 1 }));
            EXPECT_TRUE(read() == startFile || read() == afterFirst);
            if (run.firstSave == StoreStatus::Ok) {
                EXPECT_EQ(read(), afterFirst);
            }
            // The next save, with no fault, writes the first choice too.
            EXPECT_EQ(saveLikeTheCalculator(store, secondChoice), StoreStatus::Ok);
            EXPECT_EQ(read(), afterSecond);
            EXPECT_EQ(temporaries(), std::vector<std::string> {});
            store::setSystemCallInterceptor(nullptr);
        }
    }
}

TEST_F(SaveFault, AKeyThatDidNotReadAtStartIsNeverWrittenOverButOtherKeysAre)
{
    write(startFile);
    // Every read of the start-up load fails, its second attempt too.
    bool loading = true;
    store::setSystemCallInterceptor([&](SystemCall call) { return loading && call == SystemCall::Read ? EIO : 0; });
    SettingsStore store(file());
    auto const loaded = loadLikeTheCalculator(store);
    EXPECT_EQ(loaded, (CalculatorValues { 2, 2, 1, 3, 0 }));
    loading = false;

    // The defaults the calculator now holds are not the user's: the file
    // keeps its five values, whatever the calculator writes back this run.
    auto chosen = loaded;
    chosen.len = 2;
    EXPECT_EQ(saveLikeTheCalculator(store, chosen), StoreStatus::Ok);
    EXPECT_EQ(read(), startFile);
    EXPECT_EQ(loadLikeTheCalculator(SettingsStore(file())), (CalculatorValues { 1, 3, 3, 2, 1 }));

    // The desktop's key of the same store read well, and is saved.
    auto desktop = store.openKey(desktopKey);
    ASSERT_TRUE(desktop);
    EXPECT_EQ(desktop->queryByte("Night", ValueType::Dword), 1);
    EXPECT_EQ(desktop->setByte("Night", ValueType::Dword, 0), StoreStatus::Ok);
    EXPECT_EQ(desktop->close(), StoreStatus::Ok);
    EXPECT_EQ(SettingsStore(file()).openKey(desktopKey)->queryByte("Night", ValueType::Dword), 0);
    EXPECT_EQ(loadLikeTheCalculator(SettingsStore(file())), (CalculatorValues { 1, 3, 3, 2, 1 }));
}

TEST_F(SaveFault, AFileThatDoesNotReadAtTheSaveIsLeftAndTheChoiceIsWrittenByTheNextSave)
{
    write(startFile);
    SettingsStore store(file());
    auto chosen = loadLikeTheCalculator(store);
    chosen.fly = 3;
    bool failing = true;
    store::setSystemCallInterceptor([&](SystemCall call) { return failing && call == SystemCall::Read ? EIO : 0; });
    EXPECT_EQ(saveLikeTheCalculator(store, chosen), StoreStatus::ReadFailed);
    EXPECT_EQ(read(), startFile);
    failing = false;
    // The desktop's next change carries the calculator's along.
    auto desktop = store.createKey(desktopKey);
    ASSERT_TRUE(desktop);
    EXPECT_EQ(desktop->setByte("Scale", ValueType::Dword, 2), StoreStatus::Ok);
    EXPECT_EQ(desktop->close(), StoreStatus::Ok);
    SettingsStore const nextRun(file());
    EXPECT_EQ(loadLikeTheCalculator(nextRun), (CalculatorValues { 3, 3, 3, 2, 1 }));
    EXPECT_EQ(nextRun.openKey(desktopKey)->queryByte("Scale", ValueType::Dword), 2);
    EXPECT_EQ(nextRun.openKey("Software\\Someone Else")->queryValue("Kept"),
        (RegistryValue { ValueType::String, { 'a', 's', ' ', 'i', 't', ' ', 'w', 'a', 's' } }));
}

TEST_F(SaveFault, ASaveWaitsTwoSecondsForTheLockThenTheNextSaveWritesItsChoice)
{
    write(startFile);
    std::chrono::milliseconds now { 1000 };
    store::setLockWaitClock({ [&] { return now; }, [&](std::chrono::milliseconds step) { now += step; } });
    // Another program holds the folder's lock, and does not let go.
    int const holder = ::open(file().parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    SettingsStore store(file());
    auto chosen = loadLikeTheCalculator(store);
    chosen.time = 3;
    EXPECT_EQ(saveLikeTheCalculator(store, chosen), StoreStatus::LockBusy);
    EXPECT_GE(now - std::chrono::milliseconds(1000), store::lockWaitLimit);
    EXPECT_LE(now - std::chrono::milliseconds(1000), store::lockWaitLimit + store::lockPollInterval);
    EXPECT_EQ(read(), startFile);

    ::close(holder);
    chosen.clear = 0;
    EXPECT_EQ(saveLikeTheCalculator(store, chosen), StoreStatus::Ok);
    EXPECT_EQ(loadLikeTheCalculator(SettingsStore(file())), (CalculatorValues { 1, 3, 3, 3, 0 }));
}

TEST_F(SaveFault, AValueTheReaderWouldRefuseIsNotWrittenAndTheFileStays)
{
    write(startFile);
    SettingsStore store(file());
    {
        // 900 KB of data are 2.7 MB of hex in the file.
        auto key = store.createKey("Software\\Kestrom Ulor\\Large");
        ASSERT_TRUE(key);
        EXPECT_EQ(key->setValue("Data", RegistryValue { ValueType::Binary, std::vector<std::uint8_t>(900 * 1000, 0xab) }),
            StoreStatus::Ok);
        EXPECT_EQ(key->close(), StoreStatus::TooLarge);
    }
    EXPECT_EQ(read(), startFile);
    // It is not tried again: the next save is of what fits.
    auto chosen = loadLikeTheCalculator(store);
    chosen.veter = 1;
    EXPECT_EQ(saveLikeTheCalculator(store, chosen), StoreStatus::Ok);
    EXPECT_EQ(loadLikeTheCalculator(SettingsStore(file())), (CalculatorValues { 1, 1, 3, 2, 1 }));
    EXPECT_LE(fs::file_size(file()), store::maxSettingsFileSize);
    EXPECT_FALSE(SettingsStore(file()).openKey("Software\\Kestrom Ulor\\Large"));
}

TEST_F(SaveFault, NewFoldersAndFilesAreTheUsersAloneAndAnUnreadableFileIsNotReplacedByAnother)
{
    SettingsStore const store(m_folder / "new" / "kestrom" / "settings.reg");
    EXPECT_EQ(saveLikeTheCalculator(store, firstChoice), StoreStatus::Ok);
    auto const modeOf = [](fs::path const& path) {
        struct stat status { };
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        return status.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(m_folder / "new"), 0700u);
    EXPECT_EQ(modeOf(m_folder / "new" / "kestrom"), 0700u);
    EXPECT_EQ(modeOf(*store.file()), 0600u);

    // A mode the user chose stays, but reading and writing stay the user's.
    write(startFile);
    ::chmod(file().c_str(), 0640);
    EXPECT_EQ(saveLikeTheCalculator(SettingsStore(file()), firstChoice), StoreStatus::Ok);
    EXPECT_EQ(modeOf(file()), 0640u);
    ::chmod(file().c_str(), 0);
    SettingsStore const locked(file());
    auto chosen = loadLikeTheCalculator(locked);
    chosen.fly = 2;
    (void)saveLikeTheCalculator(locked, chosen);
    if (::geteuid() == 0) {
        // The superuser reads it all the same: what replaces it can be read.
        EXPECT_EQ(modeOf(file()), 0600u);
        EXPECT_EQ(loadLikeTheCalculator(SettingsStore(file())), (CalculatorValues { 2, 3, 2, 2, 1 }));
    } else {
        // Nobody else can: it is left as it is.
        EXPECT_EQ(modeOf(file()), 0u);
        ::chmod(file().c_str(), 0600);
        EXPECT_EQ(loadLikeTheCalculator(SettingsStore(file())), firstChoice);
    }
}

// The whole-file replacement the browser's store writes through keeps the
// mode of the file it replaces as a save does, and cannot take it from a file
// that cannot be looked at.
TEST_F(SaveFault, AReplacedFileKeepsItsModeButStaysTheUsersToReadAndWrite)
{
    auto const modeOf = [](fs::path const& path) {
        struct stat status { };
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        return status.st_mode & 07777;
    };
    EXPECT_EQ(store::replaceFileAtomically(file(), startFile), StoreStatus::Ok);
    EXPECT_EQ(modeOf(file()), 0600u);
    struct Kept {
        unsigned before;
        unsigned after;
    };
    for (Kept const kept : { Kept { 0640, 0640 }, Kept { 0604, 0604 }, Kept { 0, 0600 }, Kept { 04755, 0755 } }) {
        SCOPED_TRACE(testing::Message() << std::oct << kept.before);
        ::chmod(file().c_str(), kept.before);
        EXPECT_EQ(store::replaceFileAtomically(file(), startFile), StoreStatus::Ok);
        EXPECT_EQ(modeOf(file()), kept.after);
        EXPECT_EQ(read(), startFile);
    }
    ::chmod(file().c_str(), 0640);
    store::setSystemCallInterceptor([](SystemCall call) { return call == SystemCall::Stat ? EIO : 0; });
    EXPECT_EQ(store::replaceFileAtomically(file(), startFile), StoreStatus::Ok);
    store::setSystemCallInterceptor(nullptr);
    EXPECT_EQ(modeOf(file()), 0600u);
}

// Each save not made is told once, with its file and its reason, whatever
// stopped it; a save made, and a close with nothing to write, tell nothing.
TEST_F(SaveFault, EverySaveNotMadeIsReportedOnceWithItsFileAndReason)
{
    using store::FailedSave;
    using store::SaveFailure;
    std::vector<FailedSave> reports;
    store::setFailedSaveReporter([&](FailedSave const& failed) { reports.push_back(failed); });
    std::chrono::milliseconds now { 0 };
    store::setLockWaitClock({ [&] { return now; }, [&](std::chrono::milliseconds step) { now += step; } });

    // A choice of the calculator's saved; `fault` is in force from after the
    // key's opening to its close.
    auto saveWith = [&](std::function<void()> const& fault, std::vector<std::uint8_t> data) {
        SettingsStore store(file());
        auto key = store.createKey(calculatorKey);
        if (!key)
            return;
        (void)key->setValue("Data", { ValueType::Binary, std::move(data) });
        fault();
        (void)key->close();
        store::setSystemCallInterceptor(nullptr);
    };
    auto failing = [](SystemCall failed) {
        return [failed] { store::setSystemCallInterceptor([failed](SystemCall call) { return call == failed ? EIO : 0; }); };
    };
    auto noFault = [] {};
    std::vector<std::uint8_t> const small { 1, 2, 3 };

    struct Case {
        char const* what;
        std::function<void()> fault;
        std::vector<std::uint8_t> data;
        std::optional<SaveFailure> reported;
    };
    std::vector<Case> const cases {
        { "a save made", noFault, small, std::nullopt },
        { "the disk refuses the write", failing(SystemCall::Write), small, SaveFailure::WriteFailed },
        { "the temporary file cannot be made", failing(SystemCall::CreateTemporary), small, SaveFailure::WriteFailed },
        { "the file does not read twice", failing(SystemCall::Read), small, SaveFailure::ReadFailed },
        { "too large for the reader", noFault, std::vector<std::uint8_t>(900 * 1000, 0xab), SaveFailure::TooLarge },
    };
    for (Case const& c : cases) {
        write(startFile);
        reports.clear();
        saveWith(c.fault, c.data);
        if (!c.reported) {
            EXPECT_TRUE(reports.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_EQ(reports[0].file, file()) << c.what;
        EXPECT_EQ(reports[0].reason, *c.reported) << c.what;
    }

    // Another program holds the folder's lock through the wait.
    write(startFile);
    reports.clear();
    int const holder = ::open(file().parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    saveWith(noFault, small);
    ::close(holder);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, SaveFailure::LockBusy);

    // Nothing changed: nothing to save, nothing to tell.
    reports.clear();
    {
        SettingsStore store(file());
        auto key = store.openKey(calculatorKey);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->close(), StoreStatus::Ok);
    }
    EXPECT_TRUE(reports.empty());

    // The file's folder stands where a file is: it cannot be made.
    fs::remove_all(m_folder / "kestrom");
    std::ofstream(m_folder / "kestrom") << "in the way";
    reports.clear();
    saveWith(noFault, small);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].file, file());
    EXPECT_EQ(reports[0].reason, SaveFailure::FolderNotMade);
    fs::remove(m_folder / "kestrom");
}

TEST(FailedSaveMessage, IsOneLineNamingTheProgramTheFileAndTheReason)
{
    using store::SaveFailure;
    EXPECT_EQ(store::failedSaveMessage("kestrom", { "/home/u/.config/kestrom/settings.reg", SaveFailure::WriteFailed }),
        "kestrom: /home/u/.config/kestrom/settings.reg: настройки не сохранены: файл не записывается"
        " / settings not saved: the file could not be written");
    for (auto reason : { SaveFailure::FolderNotMade, SaveFailure::ReadFailed, SaveFailure::WriteFailed, SaveFailure::LockBusy,
             SaveFailure::TooLarge }) {
        std::string const line = store::failedSaveMessage("tarvel", { "/c/tarvel/settings.reg", reason });
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_TRUE(line.starts_with("tarvel: /c/tarvel/settings.reg: настройки не сохранены: ")) << line;
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
    }
}

}
