// The seeded match plays to the same hash in every build: the release benchmark checks the same
// pinned figure.

#include "bench/match/synthetic_match.h"

#include <gtest/gtest.h>

namespace
{

TEST(SyntheticMatch, ReplaysToThePinnedHash)
{
    Synthetic::Match match(Synthetic::ReplayOptions());
    for (int i = 0; i < Synthetic::ReplayFrames; ++i)
        match.Frame();
    EXPECT_GT(match.shots(), 0);
    EXPECT_GT(match.kills(), 0);
    EXPECT_GT(match.collected(), 0);
    EXPECT_EQ(match.Hash(), Synthetic::ReplayHash) << std::hex << match.Hash();

    Synthetic::Match again(Synthetic::ReplayOptions());
    for (int i = 0; i < Synthetic::ReplayFrames; ++i)
        again.Frame();
    EXPECT_EQ(again.Hash(), match.Hash());
}

}  // namespace
