/*
 * Checks the two states of a Result: a good one hands out its value through each accessor and has
 * an empty error, a failed one carries a reason and ends the process when its value is read.
 * Status follows the same rules without a value.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Result.h"

namespace rt::testing {
namespace {

struct Shelf {
    int slots = 6;
};

TEST(ResultTest, AGoodResultHandsOutItsValue) {
    Result<Shelf> shelf = Shelf{};
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf.value().slots, 6);
    EXPECT_EQ(shelf->slots, 6);
    EXPECT_EQ((*shelf).slots, 6);
    EXPECT_EQ(shelf.error(), "");
}

// Reading the value of a failed Result aborts with its error in every build type, NDEBUG or not.
TEST(ResultDeathTest, ReadingTheValueOfAFailedResultDiesWithItsError) {
    // The threadsafe style runs the test binary anew for each death check instead of carrying on
    // in a bare fork, which matters once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Result<Shelf> failed = Result<Shelf>::Failure("free_mode.json: store.size: expected 3 numbers");
    ASSERT_FALSE(failed);
    const char* kDies = "failed Result was read; its error: free_mode.json: store.size: expected 3 numbers";
    EXPECT_DEATH((void)failed.value(), kDies);
    EXPECT_DEATH((void)failed->slots, kDies);
    EXPECT_DEATH((void)(*failed).slots, kDies);
    Result<std::string> mutableFailure = Result<std::string>::Failure("no value");
    // Goes through the value() of a non-const Result, which has to check for failure as the const
    // one does.
    EXPECT_DEATH(mutableFailure.value() += "x", "its error: no value");
}

TEST(ResultTest, AFailureWithoutAReasonStillSaysItFailed) {
    // An empty reason is replaced, since an empty error is what a good Result reports.
    EXPECT_EQ(Result<int>::Failure("").error(), "unknown error");
    EXPECT_EQ(Status::Failure("").error(), "unknown error");
    EXPECT_TRUE(Status::Ok());
}

}  // namespace
}  // namespace rt::testing
