#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/fnv1a.h"
#include "engine/math/vector3.h"

namespace Ostrik
{

class MapGridService;

// A fingerprint of a battle as it stands: every living unit's name, place, health and armour and
// every pickup's place, in the map grid's order, folded bit for bit (FNV-1a). Two runs that agree
// on it played the same battle.
class BattleStateHash
{
public:
    void Add(std::uint64_t value);
    void Add(float value);
    void Add(Engine::Vector3 value);
    void Add(std::string_view text);
    void AddBattle(const MapGridService& grid);

    std::uint64_t Value() const noexcept { return _hash.Value(); }

private:
    Engine::Fnv1a64 _hash;
};

}  // namespace Ostrik
