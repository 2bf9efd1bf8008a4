#pragma once

#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle.h"
#include "engine/math/vector3.h"
#include "game/battle/match/collectable.h"
#include "game/battle/match/player.h"
#include "game/battle/units/zombie.h"

namespace Engine
{
class Time;
}

namespace Ostrik
{

struct CellIndex
{
    int x = 0;
    int y = 0;
    friend bool operator==(CellIndex, CellIndex) = default;
};

// One square of the map grid and what is filed in it, in order of arrival.
class MapGridCell
{
public:
    explicit MapGridCell(CellIndex position) : _position(position) {}

    CellIndex Position() const noexcept { return _position; }
    const std::vector<Player*>& Players() const noexcept { return _players; }
    const std::vector<Zombie*>& Zombies() const noexcept { return _zombies; }
    const std::vector<Collectable*>& Collectables() const noexcept { return _collectables; }

    // Files the object by its run-time kind and names this cell as its cell in every case.
    void Add(IMapGridAgent& obj);
    // The first occurrence; the object's cell is left as it is.
    void Remove(IMapGridAgent* obj);

private:
    CellIndex _position;
    std::vector<Player*> _players;
    std::vector<Zombie*> _zombies;
    std::vector<Collectable*> _collectables;
};

// The battle's spatial index: a fixed grid of square cells over the arena, re-filing moving units
// once a second, answering "what is in the block of cells around here".
class MapGridService final : public IUnitsGrid, public Engine::IInitializable, public Engine::ITickable
{
public:
    explicit MapGridService(const Engine::Time& time);
    ~MapGridService();
    MapGridService(const MapGridService&) = delete;
    MapGridService& operator=(const MapGridService&) = delete;

    void Initialize() override;
    void Tick() override;

    void Add(Player& player);
    void Add(Zombie& zombie) override;
    void Add(Collectable& collectable);
    // Files a filed pickup anew in the cell where it stands now (after a drop).
    void Refile(Collectable& collectable);

    // T is Player (or Participant), Zombie, Character (zombies, then players, per cell) or Collectable; any
    // other type gives nothing. No distance test: the caller filters.
    template <class T>
    std::vector<T*> GetObjects(const IMapGridAgent& current, float range) const
    {
        MapGridCell* cell = current.MapCell();
        return cell != nullptr ? GetObjects<T>(*cell, range) : std::vector<T*>{};
    }
    template <class T>
    std::vector<T*> GetObjects(const MapGridCell& cell, float range) const;
    template <class T>
    std::vector<T*> GetObjects(Engine::Vector3 position, float range) const
    {
        return GetObjects<T>(CellAt(position), range);
    }

    std::vector<Participant*> ParticipantsAround(const IMapGridAgent& current, float range) const override
    {
        return GetObjects<Participant>(current, range);
    }
    std::vector<Zombie*> ZombiesAround(const IMapGridAgent& current, float range) const override
    {
        return GetObjects<Zombie>(current, range);
    }

    // Not clamped: a point outside the grid gives an index outside it.
    CellIndex GetCellIndex(Engine::Vector3 position) const;

    const std::vector<Player*>& Players() const noexcept { return _players; }
    const std::vector<Zombie*>& Zombies() const noexcept { return _zombies; }
    const std::vector<Collectable*>& Collectables() const noexcept { return _collectables; }

    int CellSize() const noexcept { return _cellSize; }
    int Width() const noexcept { return _width; }

private:
    // The cell of a point; a point off the grid goes to the nearest border cell, with a warning.
    MapGridCell& CellAt(Engine::Vector3 position) const;
    MapGridCell& Cell(int x, int y) const { return *_grid[static_cast<std::size_t>(x * _width + y)]; }
    template <class T>
    void Rebucket(std::vector<T*>& list);
    template <class T>
    void Register(T& unit, std::vector<T*>& list);

    int _cellSize = 50;
    int _width = 10;
    float _updateInterval = 1.0f;
    std::vector<Player*> _players;
    std::vector<Zombie*> _zombies;
    std::vector<Collectable*> _collectables;
    std::vector<std::unique_ptr<MapGridCell>> _grid;
    int _halfWidth = 0;
    float _updateTimer = 0.0f;
    const Engine::Time& _time;

    // Handlers on objects that may outlive the grid; taken off when the grid goes.
    enum class Hook : int
    {
        Death = 0,
        Collect = 1,
        Destroy = 2,
        UnitDestroy = 3,
    };
    struct Subscription
    {
        Engine::Ref<Engine::Component> owner;
        Hook hook;
        Engine::EventConnection connection;
    };
    std::vector<Subscription> _subscriptions;
};

template <class T>
std::vector<T*> MapGridService::GetObjects(const MapGridCell& cell, float range) const
{
    std::vector<T*> result;
    constexpr bool known = std::is_same_v<T, Player> || std::is_same_v<T, Participant> ||
                           std::is_same_v<T, Zombie> || std::is_same_v<T, Character> ||
                           std::is_same_v<T, Collectable>;
    if constexpr (known)
    {
        const int r = range == 0.0f ? 1 : static_cast<int>(std::ceil(range / static_cast<float>(_cellSize)));
        const CellIndex at = cell.Position();
        for (int x = at.x - r; x <= at.x + r; ++x)
        {
            if (x < 0 || x >= _width)
                continue;
            for (int y = at.y - r; y <= at.y + r; ++y)
            {
                if (y < 0 || y >= _width)
                    continue;
                const MapGridCell& c = Cell(x, y);
                if constexpr (std::is_same_v<T, Player> || std::is_same_v<T, Participant>)
                    result.insert(result.end(), c.Players().begin(), c.Players().end());
                else if constexpr (std::is_same_v<T, Zombie>)
                    result.insert(result.end(), c.Zombies().begin(), c.Zombies().end());
                else if constexpr (std::is_same_v<T, Character>)
                {
                    result.insert(result.end(), c.Zombies().begin(), c.Zombies().end());
                    result.insert(result.end(), c.Players().begin(), c.Players().end());
                }
                else
                    result.insert(result.end(), c.Collectables().begin(), c.Collectables().end());
            }
        }
    }
    return result;
}

}  // namespace Ostrik
