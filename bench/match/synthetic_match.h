#pragma once

// A match of the game's size on the engine alone, for speed and replay checks: an arena of walls,
// units that walk, shoot pooled bullets and collect pickups, zombies that chase them on the
// navigation mesh. Everything is drawn from the seed and runs on the world's virtual clock, so the
// same options give the same hash in every build.

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine
{
class World;
}

namespace Synthetic
{

struct MatchOptions
{
    std::uint32_t seed = 1;
    float arenaHalf = 250.0f;  // the floor is twice this across
    int walls = 400;
    int units = 10;
    int zombies = 50;
    int pickups = 30;
    // Where the arena's navigation mesh is baked (built on the first run).
    std::filesystem::path navBake;
};

class Match
{
public:
    explicit Match(const MatchOptions& options);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // One frame of 1/60 s.
    void Frame();
    // The state so far: poses of every unit, zombie and bullet in flight, health, shots, kills and
    // pickups taken, folded into one number.
    std::uint64_t Hash() const;

    int shots() const;
    int kills() const;
    int collected() const;
    Engine::World& world();

private:
    struct State;
    std::unique_ptr<State> _state;
};

// The replay check: a small match that every build plays to the same hash (the test under the
// sanitizers, the benchmark in release).
MatchOptions ReplayOptions();
inline constexpr int ReplayFrames = 1200;
inline constexpr std::uint64_t ReplayHash = 0xd8ee602f0b3312d1ull;

}  // namespace Synthetic
