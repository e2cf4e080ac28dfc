// Two programs saving different keys of one settings file, interleaved one
// system call at a time in a seeded order: each program is a thread that runs
// only while it has the turn, and gives it up at every call of the store
// (store::setSystemCallInterceptor). The lock waits on a clock the test
// moves, so nothing depends on timing.
//
// Each writer counts its value up from 1; what the file holds of each may
// never go back (a stale rename would undo saves), and at the end the file
// holds both last values.

#include "store/SettingsStore.h"
#include "store/SystemCalls.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

namespace {

using store::SettingsStore;
using store::StoreStatus;
using store::ValueType;

namespace fs = std::filesystem;

constexpr int writers = 2;
constexpr int savesEach = 40;
constexpr char const* keyOf[writers] = { "Software\\Kestrom Ulor", "Software\\Kestrom Ulor\\Desktop" };
constexpr char const* valueName = "Counter";

thread_local int currentWriter = -1;

// Hands the one turn from writer to writer in a seeded order.
class Turns {
public:
    explicit Turns(unsigned seed)
        : m_random(seed) { }

    void waitForTurn(int writer)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_turn == writer; });
    }
    // Called at every system call of a writer: the turn may pass on.
    template<typename Check>
    void passOn(int writer, Check const& check)
    {
        std::unique_lock lock(m_mutex);
        check();
        m_turn = pick();
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_turn == writer; });
    }
    void finish(int writer)
    {
        std::unique_lock lock(m_mutex);
        m_finished[writer] = true;
        m_turn = pick();
        m_changed.notify_all();
    }
    void start()
    {
        std::unique_lock lock(m_mutex);
        m_turn = pick();
        m_changed.notify_all();
    }

private:
    int pick()
    {
        int const first = int(m_random() % writers);
        for (int i = 0; i < writers; ++i) {
            int const writer = (first + i) % writers;
            if (!m_finished[writer])
                return writer;
        }
        return -1;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::mt19937 m_random;
    int m_turn { -1 };
    bool m_finished[writers] {};
};

class TwoWriters : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "two_writers.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        store::setSystemCallInterceptor(nullptr);
        store::setLockWaitClock({});
        fs::remove_all(m_folder);
    }

    fs::path file() const { return m_folder / "kestrom" / "settings.reg"; }

    // Each writer's counter as the file holds it now; 0 where it has none.
    std::array<int, writers> onDisk() const
    {
        std::array<int, writers> counters {};
        SettingsStore const reader(file());
        for (int writer = 0; writer < writers; ++writer) {
            if (auto key = reader.openKey(keyOf[writer])) {
                if (auto byte = key->queryByte(valueName, ValueType::Dword))
                    counters[writer] = *byte;
            }
        }
        return counters;
    }

    fs::path m_folder;
};

TEST_P(TwoWriters, InterleavedCallByCallNeitherLosesASave)
{
    Turns turns(GetParam());
    std::atomic<long long> virtualMilliseconds { 0 };
    store::setLockWaitClock({ [&] { return std::chrono::milliseconds(virtualMilliseconds.load()); },
        [&](std::chrono::milliseconds step) { virtualMilliseconds += step.count(); } });

    std::array<int, writers> highest {};
    bool wentBack = false;
    auto const checkDisk = [&] {
        // Reading through the store would come back here: no turn is taken.
        int const writer = std::exchange(currentWriter, -1);
        auto const now = onDisk();
        for (int i = 0; i < writers; ++i) {
            wentBack |= now[i] < highest[i];
            highest[i] = std::max(highest[i], now[i]);
        }
        currentWriter = writer;
    };
    store::setSystemCallInterceptor([&](store::SystemCall) {
        if (currentWriter >= 0)
            turns.passOn(currentWriter, checkDisk);
        return 0;
    });

    std::array<int, writers> busy {};
    auto const runWriter = [&](int writer) {
        turns.waitForTurn(writer);
        currentWriter = writer;
        SettingsStore const store(file());
        for (int count = 1; count <= savesEach; ++count) {
            auto key = store.createKey(keyOf[writer]);
            if (!key) {
                ADD_FAILURE() << "no key";
                continue;
            }
            (void)key->setByte(valueName, ValueType::Dword, std::uint8_t(count));
            auto const status = key->close();
            // Given up on the lock: the next save writes it.
            busy[writer] += status == StoreStatus::LockBusy;
            EXPECT_TRUE(status == StoreStatus::Ok || status == StoreStatus::LockBusy) << int(status);
        }
        currentWriter = -1;
        turns.finish(writer);
    };
    std::thread first(runWriter, 0);
    std::thread second(runWriter, 1);
    turns.start();
    first.join();
    second.join();
    store::setSystemCallInterceptor(nullptr);

    EXPECT_FALSE(wentBack);
    auto const last = onDisk();
    // A last save given up on the lock would still be waiting for the next.
    for (int writer = 0; writer < writers; ++writer)
        EXPECT_EQ(last[writer], savesEach) << "writer " << writer << ", saves given up " << busy[writer];
}

INSTANTIATE_TEST_SUITE_P(Seeds, TwoWriters, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}
