#pragma once

#include <chrono>

namespace ui {

// The host's clock: milliseconds since the program started. The desktop host
// reads a monotonic clock; the headless host keeps a virtual one that moves
// only when it is told to.
using Milliseconds = std::chrono::milliseconds;

}
