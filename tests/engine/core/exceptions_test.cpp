/*
 * Checks that argument errors build their what() text from a message plus the parameter name, and
 * that catch clauses can tell the exception kinds apart.
 */
#include "engine/core/exceptions.h"

#include <gtest/gtest.h>

namespace
{

TEST(Exceptions, ArgumentErrorsCarryTheParameterName)
{
    const Engine::ArgumentNullException nullError("stream");
    EXPECT_EQ(nullError.ParamName(), "stream");
    EXPECT_STREQ(nullError.what(), "Value cannot be null. (Parameter 'stream')");

    const Engine::ArgumentOutOfRangeException rangeError("count", "Must be positive.");
    // Message() leaves out the parameter suffix that what() adds.
    EXPECT_EQ(rangeError.Message(), "Must be positive.");
    EXPECT_STREQ(rangeError.what(), "Must be positive. (Parameter 'count')");
}

TEST(Exceptions, KindsAreDistinctButArgumentErrorsShareABase)
{
    EXPECT_THROW(throw Engine::ArgumentNullException("x"), Engine::ArgumentException);
    EXPECT_THROW(throw Engine::ArgumentOutOfRangeException("x"), Engine::ArgumentException);
    // The first matching handler wins, so the overflow clause must stand before the base one to
    // prove it doesn't match.
    try
    {
        throw Engine::FormatException("bad number");
    }
    catch (const Engine::OverflowException&)
    {
        FAIL() << "a format error must not be caught as an overflow error";
    }
    catch (const Engine::Exception& e)
    {
        EXPECT_EQ(e.Message(), "bad number");
    }
}

}  // namespace
