/*
 * Keeps units and pickups filed by position in square cells, so that a query reads only the cells
 * near a point. Initialize must build the cells before anything is added. Adding an object files
 * it in a cell, lists it in the service and hooks the events that take it out again. Tick moves
 * players and zombies to their current cells at intervals, while a pickup changes cell only
 * through Refile. The object's own cell pointer links these steps, as removal and re-filing both
 * start from it.
 */
#include "game/battle/match/map_grid_service.h"

#include <algorithm>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Ostrik
{

namespace
{
template <class T>
void EraseFirst(std::vector<T*>& list, const void* obj)
{
    // Addresses are compared as untyped pointers, so callers pass a pointer already cast to the
    // list's own type; a base pointer could hold a different address for the same object. The
    // order of the remaining items is kept, and an absent object changes nothing.
    const auto it = std::find_if(list.begin(), list.end(), [&](T* item) { return item == obj; });
    if (it != list.end())
        list.erase(it);
}
}  // namespace

void MapGridCell::Add(IMapGridAgent& obj)
{
    if (auto* player = dynamic_cast<Player*>(&obj))
        _players.push_back(player);
    else if (auto* zombie = dynamic_cast<Zombie*>(&obj))
        _zombies.push_back(zombie);
    else if (auto* collectable = dynamic_cast<Collectable*>(&obj))
        _collectables.push_back(collectable);
    // Adding does not take the object out of its former cell or look for duplicates, so whoever
    // moves an object calls Remove on the old cell first.
    obj.SetMapCell(this);
}

void MapGridCell::Remove(IMapGridAgent* obj)
{
    if (obj == nullptr)
        return;
    if (auto* player = dynamic_cast<Player*>(obj))
        EraseFirst(_players, player);
    else if (auto* zombie = dynamic_cast<Zombie*>(obj))
        EraseFirst(_zombies, zombie);
    else if (auto* collectable = dynamic_cast<Collectable*>(obj))
        EraseFirst(_collectables, collectable);
}

MapGridService::MapGridService(const Engine::Time& time) : _time(time) {}

MapGridService::~MapGridService()
{
    for (const auto& s : _subscriptions)
    {
        // The handlers capture this service, so they must come off objects that live on. An owner
        // that is already gone yields null and has nothing left to detach.
        Engine::Component* owner = s.owner.Get();
        if (owner == nullptr)
            continue;
        // The hook also tells which type the stored component has, so the casts below are right
        // only if each subscription is recorded with the hook of its event.
        if (s.hook == Hook::Death)
            static_cast<Character*>(owner)->OnDeath.Remove(s.connection);
        else if (s.hook == Hook::UnitDestroy)
            static_cast<Character*>(owner)->OnObjectDestroy.Remove(s.connection);
        else if (s.hook == Hook::Collect)
            static_cast<Collectable*>(owner)->OnCollect.Remove(s.connection);
        else
            static_cast<Collectable*>(owner)->OnObjectDestroy.Remove(s.connection);
    }
}

void MapGridService::Initialize()
{
    _grid.clear();
    _grid.reserve(static_cast<std::size_t>(_width * _width));
    // The x loop has to stay outside: Cell finds its entry at x * width + y, so cell (2, 3) is
    // entry 23 in a grid 10 wide.
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _width; ++y)
            _grid.push_back(std::make_unique<MapGridCell>(CellIndex{x, y}));
    // With 10 cells of 50 this is 250, so the grid covers -250 up to but not including 250 on both
    // axes, centred on the origin.
    _halfWidth = _width * _cellSize / 2;
}

CellIndex MapGridService::GetCellIndex(Engine::Vector3 position) const
{
    const float size = static_cast<float>(_cellSize);
    // World z becomes the index's y. The point x = 30, z = -120 gives 280 / 50 and 130 / 50, so
    // cell (5, 2). Rounding down matters below the grid: x = -260 gives -0.2 and so -1, where a
    // plain cast would give 0 and hide that the point is outside.
    return {static_cast<int>(std::floor((position.x + static_cast<float>(_halfWidth)) / size)),
            static_cast<int>(std::floor((position.z + static_cast<float>(_halfWidth)) / size))};
}

MapGridCell& MapGridService::CellAt(Engine::Vector3 position) const
{
    if (_grid.empty())
        throw Engine::InvalidOperationException("The map grid is used before Initialize");
    const CellIndex index = GetCellIndex(position);
    // A point at x = 250 gives index 10 and is moved to 9, with the warning below.
    const int x = std::clamp(index.x, 0, _width - 1);
    const int y = std::clamp(index.y, 0, _width - 1);
    if (x != index.x || y != index.y)
        Engine::Debug::LogWarning("Map grid: the point (" + std::to_string(position.x) + ", " +
                                  std::to_string(position.z) +
                                  ") lies outside the grid; filed in the border cell");
    return Cell(x, y);
}

template <class T>
void MapGridService::Register(T& unit, std::vector<T*>& list)
{
    CellAt(unit.transform().position()).Add(unit);
    list.push_back(&unit);
    // The cell is read when the handler runs, because Rebucket may have moved the unit since. The
    // list is captured by reference and must be a member of this service. If both events fire, the
    // second run finds nothing to erase.
    auto remove = [this, &unit, &list]
    {
        if (MapGridCell* cell = unit.MapCell())
            cell->Remove(&unit);
        EraseFirst(list, &unit);
    };
    const Engine::Ref<Engine::Component> owner(&unit);
    _subscriptions.push_back(
        {owner, Hook::Death, unit.OnDeath.Add([remove](const DeathInfo&) { remove(); })});
    // A unit destroyed without dying (a scene unload) must not stay listed.
    _subscriptions.push_back(
        {owner, Hook::UnitDestroy, unit.OnObjectDestroy.Add([remove](Character&) { remove(); })});
}

void MapGridService::Add(Player& player)
{
    Register(player, _players);
}

void MapGridService::Add(Zombie& zombie)
{
    Register(zombie, _zombies);
}

void MapGridService::Refile(Collectable& collectable)
{
    MapGridCell* cell = collectable.MapCell();
    // The cell pointer alone does not prove that a pickup is filed, as Remove leaves it set. The
    // list check keeps a collected or destroyed pickup from being put back.
    if (cell == nullptr ||
        std::find(_collectables.begin(), _collectables.end(), &collectable) == _collectables.end())
        return;
    cell->Remove(&collectable);
    CellAt(collectable.transform().position()).Add(collectable);
}

void MapGridService::Add(Collectable& collectable)
{
    CellAt(collectable.transform().position()).Add(collectable);
    _collectables.push_back(&collectable);
    // One handler serves both collecting and destruction; whichever comes second finds the pickup
    // already gone.
    auto remove = [this, &collectable](Collectable&)
    {
        if (MapGridCell* cell = collectable.MapCell())
            cell->Remove(&collectable);
        EraseFirst(_collectables, &collectable);
    };
    const Engine::Ref<Engine::Component> owner(&collectable);
    _subscriptions.push_back({owner, Hook::Collect, collectable.OnCollect.Add(remove)});
    _subscriptions.push_back({owner, Hook::Destroy, collectable.OnObjectDestroy.Add(remove)});
}

template <class T>
void MapGridService::Rebucket(std::vector<T*>& list)
{
    for (T* unit : list)
    {
        const Engine::Vector3 position = unit->transform().position();
        MapGridCell* current = unit->MapCell();
        const CellIndex index = GetCellIndex(position);
        const CellIndex clamped{std::clamp(index.x, 0, _width - 1), std::clamp(index.y, 0, _width - 1)};
        // Comparing with the clamped index lets a unit that stays outside the grid keep its border
        // cell, without a new filing and warning on each pass.
        if (current != nullptr && current->Position() == clamped)
            continue;
        if (current != nullptr)
            current->Remove(unit);
        CellAt(position).Add(*unit);
    }
}

void MapGridService::Tick()
{
    _updateTimer += _time.deltaTime();
    if (_updateTimer < _updateInterval)
        return;
    // Between passes a unit stays filed where the last pass found it, so queries can be out of
    // date by about one interval.
    Rebucket(_players);
    Rebucket(_zombies);
    // Subtracting keeps the remainder: at 1.3 seconds one pass runs and 0.3 carries over. After a
    // long frame of 3.5 seconds one pass runs now and 2.5 remains, so the following ticks run a
    // pass each until the timer falls below the interval.
    _updateTimer -= _updateInterval;
}

}  // namespace Ostrik
