#pragma once

#include "RulerState.h"

#include <cstdint>

namespace tarvel {

// What the player changes in the window it lives in: the rule's position, set
// directly; the side, which the window shows with that side's strips; the
// record a finished lesson leaves in the history; and the repaint.
class LessonWindow {
public:
    virtual RulerState& lessonRule() = 0;
    virtual void showLessonSide(int32_t side) = 0;
    virtual void recordLessonEnd() = 0;
    virtual void redrawLesson() = 0;

protected:
    ~LessonWindow() = default;
};

}
