#include "base/Assert.h"

#include <gtest/gtest.h>

namespace {

// The optimised build the tests run defines NDEBUG; the assertion must stop
// the program there as well, naming where and what.
TEST(AssertDeathTest, ABrokenPromiseAbortsNamingFileLineAndCondition)
{
    int const slot = 7;
    EXPECT_DEATH(NAVKIT_ASSERT(slot < 5), "AssertTest\\.cpp:[0-9]+: NAVKIT_ASSERT\\(slot < 5\\) failed");
}

TEST(Assert, AKeptPromiseEvaluatesItsConditionOnceAndGoesOn)
{
    int evaluations = 0;
    if (evaluations == 0)
        NAVKIT_ASSERT(++evaluations == 1);
    else
        ADD_FAILURE() << "the assertion took the else of the if around it";
    EXPECT_EQ(evaluations, 1);
}

}
