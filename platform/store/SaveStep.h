#pragma once

#include <string_view>

namespace store {

// The steps of an atomic save, in the order a save goes through them. Each is
// reported once it is done (Written once for every write the text takes), so
// that a test can end the process right after any one of them and see the
// file as a crash at that moment would leave it.
enum class SaveStep {
    TemporaryCreated,
    Written,
    Flushed,
    Closed,
    Renamed,
    FolderFlushed,
};

inline constexpr SaveStep lastSaveStep = SaveStep::FolderFlushed;

std::string_view saveStepName(SaveStep step);

// Called after each step of every save; none is installed unless a test
// installs one. The program has one thread, so a plain pointer will do.
using SaveStepObserver = void (*)(SaveStep step);
void setSaveStepObserver(SaveStepObserver observer);

}
