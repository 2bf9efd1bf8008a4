/*
 * Checks that the random generator replays from its seed and keeps to the bounds of each kind of
 * draw, and that GUIDs built from it replay as well. Replay holds only while two generators make
 * the same draws in the same order, so the tests advance them in step.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/math/guid_generator.h"
#include "engine/math/random.h"

namespace
{

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence)
{
    Engine::Random a(42);
    Engine::Random b(42);
    Engine::Random c(43);
    std::vector<int> fromA;
    std::vector<int> fromC;
    for (int i = 0; i < 50; ++i)
    {
        const int value = a.Range(0, 1000);
        EXPECT_EQ(value, b.Range(0, 1000));
        EXPECT_EQ(a.Range(-5.0f, 5.0f), b.Range(-5.0f, 5.0f));
        fromA.push_back(value);
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_NE(fromA, fromC);
    // Seeding again rewinds the generator, so its next draw is the first one of the run.
    a.InitState(42);
    EXPECT_EQ(a.Range(0, 1000), fromA.front());
}

TEST(RandomTest, IntegerDrawsExcludeTheMaximumAndReachEveryOtherValue)
{
    Engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // -3 up to 3 makes seven values, as 4 is excluded.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i)
    {
        const int reversed = random.Range(5, 2);  // 2 < v <= 5
        EXPECT_GT(reversed, 2);
        EXPECT_LE(reversed, 5);
    }
    // The span is 2^32 - 1, too large for an int, so computing it in int would overflow.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, RealDrawsStayInsideBothEndsIncluded)
{
    Engine::Random random(11);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i)
    {
        const float v = random.Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        const float unit = random.value();
        lowest = std::min(lowest, unit);
        highest = std::max(highest, unit);
        const Engine::Vector2 p = random.insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
    EXPECT_NEAR(random.onUnitSphere().magnitude(), 1.0f, 1e-5f);
}

TEST(RandomTest, GuidsReplayFromTheSeedAndCarryVersionAndVariant)
{
    Engine::Random a(7);
    Engine::Random b(7);
    std::set<std::array<std::uint8_t, 16>> seen;
    for (int i = 0; i < 64; ++i)
    {
        const auto guid = Engine::NewGuidBytes(a);
        EXPECT_EQ(guid, Engine::NewGuidBytes(b));
        // The high half of byte 7 holds version 4, as that field is stored low byte first; the top
        // two bits of byte 8 are the variant, binary 10.
        EXPECT_EQ(guid[7] >> 4, 4);
        EXPECT_EQ(guid[8] >> 6, 2);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 64u);
    // Four draws a GUID, so the rest of a replay lines up.
    Engine::Random c(7);
    for (int i = 0; i < 64 * 4; ++i)
    {
        c.NextUInt();
    }
    // a made 64 GUIDs and c skipped 64 * 4 = 256 draws, so both now stand at the same place.
    EXPECT_EQ(a.NextUInt(), c.NextUInt());
}

}  // namespace
