#pragma once

#include <string>

namespace gfx {

// What went wrong, in words for a log or a test failure.
struct Error {
    std::string message;
};

}
