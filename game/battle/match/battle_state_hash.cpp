/*
 * Reduces battle values to 64-bit words and feeds each as eight little-endian bytes into one
 * running hash. AddBattle walks the grid's players, zombies and pickups through the Add overloads.
 * The result depends on order, so the same values added in another sequence give another hash.
 */
#include "game/battle/match/battle_state_hash.h"

#include <bit>

#include "game/battle/match/map_grid_service.h"

namespace Ostrik
{

void BattleStateHash::Add(std::uint64_t value)
{
    _hash.LittleEndian(value, 8);
}

void BattleStateHash::Add(float value)
{
    // Hashes the bit pattern, not the number, so 0.0 and -0.0 differ although they compare equal.
    Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}

void BattleStateHash::Add(Engine::Vector3 value)
{
    Add(value.x);
    Add(value.y);
    Add(value.z);
}

void BattleStateHash::Add(std::string_view text)
{
    // The length goes first so that "ab" followed by "c" differs from "a" followed by "bc".
    Add(static_cast<std::uint64_t>(text.size()));
    for (const char c : text)
        Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
}

void BattleStateHash::AddBattle(const MapGridService& grid)
{
    const auto addUnit = [this](const Character& unit)
    {
        Add(unit.Name());
        Add(unit.transform().position());
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(unit.Stats()->Health().Value())));
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(unit.Stats()->Armor().Value())));
    };
    // Each group's size marks where it ends.
    Add(static_cast<std::uint64_t>(grid.Players().size()));
    for (const Player* player : grid.Players())
        addUnit(*player);
    Add(static_cast<std::uint64_t>(grid.Zombies().size()));
    for (const Zombie* zombie : grid.Zombies())
        addUnit(*zombie);
    Add(static_cast<std::uint64_t>(grid.Collectables().size()));
    for (const Collectable* pickup : grid.Collectables())
        Add(pickup->transform().position());
}

}  // namespace Ostrik
