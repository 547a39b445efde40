/*
 * Checks that an excerpt keeps short text, turns a newline into a question mark and cuts long text
 * to 40 characters plus its full length.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Log.h"

namespace {

TEST(Log, ExcerptsStayShortAndOnOneLine) {
    EXPECT_EQ(rt::Log::Excerpt("lots"), "lots");
    EXPECT_EQ(rt::Log::Excerpt("two\nlines"), "two?lines");
    EXPECT_EQ(rt::Log::Excerpt(std::string(100000, 'x')), std::string(40, 'x') + "... (100000 characters)");
}

}  // namespace
