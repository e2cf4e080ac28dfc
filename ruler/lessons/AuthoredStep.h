#pragma once

#include "LessonStep.h"
#include "ScaleModel.h"

#include <cstdint>

namespace tarvel {

// A mark on the rule that a step means: a value of a scale, an index by its
// name, or the printed number of a scale (the tour of the scales points at
// those). The tests place it on the screen with the scale model and check
// that the step's marker and hairline stand on it.
struct MarkRef {
    enum class Kind : uint8_t {
        None,
        Value,
        Index,
        Number,
    } kind
        = Kind::None;
    ScaleId scale = ScaleId::Scale1; // for Value and Number
    double value = 0;                // for Value
    char const* index = nullptr;     // for Index: a name that indexMark() knows, e.g. "minutes"
};

constexpr MarkRef noMark() { return {}; }

constexpr MarkRef mark(ScaleId scale, double value)
{
    return { MarkRef::Kind::Value, scale, value, nullptr };
}

constexpr MarkRef indexAt(char const* name)
{
    return { MarkRef::Kind::Index, ScaleId::Scale1, 0, name };
}

constexpr MarkRef numberOf(ScaleId scale)
{
    return { MarkRef::Kind::Number, scale, 0, nullptr };
}

// A step with what it shows: the mark its marker points at (None exactly when
// the step draws no marker) and the mark its hairline stands on when the step
// sets a position that uses the hairline (None otherwise).
struct AuthoredStep {
    LessonStep step;
    MarkRef marker;
    MarkRef hairline;
};

}
