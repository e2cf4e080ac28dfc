#include "LessonTable.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(LessonTable, HoldsTwoHundredEightStepsAndClosesWithIdZero)
{
    auto steps = lessonSteps();
    ASSERT_EQ(steps.size(), 209u);
    EXPECT_EQ(steps.back().lessonId, 0);
}

}
}
