#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace store {

// Every call into the system that reading or saving the settings file makes,
// by kind. Each goes through one place (SystemCalls.cpp) so that a test can
// make any one of them fail and watch what the store then does.
enum class SystemCall {
    MakeFolder,
    OpenFolder,
    LockFolder,
    ListFolder,
    NextFolderEntry,
    RemoveFile,
    Open,
    Stat,
    Read,
    CreateTemporary,
    ChangeMode,
    Write,
    Sync,
    Close,
    Rename,
    SyncFolder,
};

std::string_view systemCallName(SystemCall call);

// Asked before each call; 0 lets the call run, any other number makes it fail
// at once with that errno, as the system would. None is installed unless a
// test installs one.
using SystemCallInterceptor = std::function<int(SystemCall call)>;
void setSystemCallInterceptor(SystemCallInterceptor interceptor);

// The clock a save waits on while another program holds the folder's lock:
// the machine's own, or one a test moves by hand.
struct LockWaitClock {
    std::function<std::chrono::milliseconds()> now;
    std::function<void(std::chrono::milliseconds)> sleepFor;
};
// Restores the machine's clock when given nothing.
void setLockWaitClock(LockWaitClock clock);

// How long a save waits for the folder's lock before it gives up; what it
// would have written is then written by the next save.
inline constexpr std::chrono::milliseconds lockWaitLimit { 2000 };
inline constexpr std::chrono::milliseconds lockPollInterval { 10 };

}
