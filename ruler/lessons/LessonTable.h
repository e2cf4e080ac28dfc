#pragma once

#include "AuthoredStep.h"
#include "LessonEntry.h"
#include "LessonStep.h"

#include <cstdint>
#include <span>

namespace tarvel {

// The lesson list in the order the list shows it, with the closing row of id 0.
std::span<LessonEntry const> lessonList();

// Every step of every lesson, grouped by lesson in ascending id, with the
// closing record of id 0 last.
std::span<LessonStep const> lessonSteps();

// The same records with the marks each step means, closing record included.
std::span<AuthoredStep const> authoredSteps();

// The steps of one lesson in playing order; empty for an id without steps.
std::span<AuthoredStep const> authoredLesson(int32_t lessonId);

// The index of the first step after index `from` that belongs to lesson
// `lessonId`, or −1 when the table ends first. From −1 it finds the first step.
int32_t findNextStep(int32_t lessonId, int32_t from);

}
