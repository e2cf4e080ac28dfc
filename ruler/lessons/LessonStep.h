#pragma once

#include <cstdint>

namespace tarvel {

// One step of a lesson, as the lesson player reads it. A step may put the rule
// into a prepared position, may point at a scale mark with the marker, and
// always shows its text in a panel. The steps of a lesson follow one another
// in table order; a record whose lessonId is 0 ends the table.
struct LessonStep {
    int32_t lessonId;
    uint8_t showMarker;
    int32_t markerX, markerY;
    uint8_t setPosition;
    int32_t viewOffset, slideOffset, cursorOffset, side, cursorClamped;
    int32_t panelLeft, panelTop, panelRight, panelBottom; // edges included
    char const* stepText;                                 // UTF-8
};

}
