#pragma once

#include <cstdint>

namespace tarvel {

// One row of the lesson list: the lesson's id, which selects its steps, and its
// title as the list shows it. A row whose id is 0 ends the list.
struct LessonEntry {
    int32_t lessonId;
    char const* title; // UTF-8
};

}
