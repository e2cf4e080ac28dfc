#pragma once

#include <cstdio>
#include <cstdlib>

// Checks a programmer's promise (a slot number in range, a valid unit code)
// in every build type: a broken promise stops the program at the place of the
// fault instead of reading or writing past an array.
#define SHEETS_VERIFY(condition)                                                          \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: VERIFY(%s) failed\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
