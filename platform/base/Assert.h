#pragma once

#include <cstdio>
#include <cstdlib>

// NAVKIT_ASSERT(condition) checks a programmer's promise: a slot number in
// range, a pixel inside its bitmap, a result read only when it holds a value.
// It is on in every build, the optimised one the tests run included, so a
// broken promise stops the program where it was broken, naming the file, the
// line and the condition, instead of reading or writing past an array and
// failing somewhere else. What can really fail at run time (a missing font, a
// malformed file) is a returned gfx::Error, never an assertion.

namespace navkit {

[[noreturn]] inline void failAssertion(char const* file, int line, char const* condition)
{
    std::fprintf(stderr, "%s:%d: NAVKIT_ASSERT(%s) failed\n", file, line, condition);
    std::abort();
}

}

#define NAVKIT_ASSERT(condition)                                     \
    do {                                                             \
        if (!(condition)) [[unlikely]]                               \
            ::navkit::failAssertion(__FILE__, __LINE__, #condition); \
    } while (0)
