/*
 * Checks that a world builds one shared instance per type, and that a caller's pointer keeps it
 * alive after the world is gone.
 */
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace
{

struct Counter
{
    int value = 0;
};

TEST(WorldFacility, OneInstancePerWorldSetUpOnce)
{
    Engine::World first;
    Engine::World second;
    int made = 0;
    const auto setup = [&made](Engine::World&)
    {
        ++made;
        return std::make_shared<Counter>();
    };

    // made becomes 1 here and stays 1 for the repeat call.
    auto a = first.Facility<Counter>(setup);
    a->value = 7;
    auto again = first.Facility<Counter>(setup);
    auto other = second.Facility<Counter>(setup);

    EXPECT_EQ(a.get(), again.get());
    EXPECT_EQ(made, 2);  // once for each world
    EXPECT_NE(a.get(), other.get());
    EXPECT_EQ(other->value, 0);
}

TEST(WorldFacility, HolderOutlivesItsWorld)
{
    std::shared_ptr<Counter> kept;
    {
        Engine::World world;
        kept = world.Facility<Counter>();
        kept->value = 3;
    }
    // The world gave up its own share when it was destroyed.
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_EQ(kept->value, 3);
}

}  // namespace
