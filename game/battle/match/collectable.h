#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/math/animation_curve.h"
#include "game/battle/units/map_grid_agent.h"

namespace Engine
{
class Collider;
class GameObject;
class Renderer;
class SphereCollider;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class CollectablesController;
class MapGridService;

// A pickup on the ground. A player takes it by standing in its trigger for the collect time; it then
// flies to the player, whose CollectablesController applies it. While someone stands on it, the ring
// under it empties. Filed in the map grid from its start until it is taken or destroyed.
class Collectable : public Engine::Component, public IMapGridAgent
{
public:
    // Template values.
    struct Settings
    {
        Engine::Renderer* renderer = nullptr;        // the model; it spins only while seen
        Engine::Transform* object = nullptr;         // spins and bobs
        Engine::SphereCollider* collider = nullptr;  // the trigger
        Engine::Renderer* circleRenderer = nullptr;  // the progress ring ("_Arc2", degrees)
        float accelerate = 1.0f;                     // of the flight, units per second squared
        float maxMoveTime = 1.0f;                    // the longest flight, seconds
        float dropTime = 0.5f;
        Engine::AnimationCurve dropCurve;             // world height over the drop's progress
        std::shared_ptr<const Engine::Template> vfx;  // lies with the pickup, optional
        Engine::SpriteRenderer* circleUnderSpawner = nullptr;
        float rotateSpeed = 50.0f;  // degrees per second
        float verticalRange = 1.0f;
        float verticalSpeed = 1.0f;
        float circleDuration = 1.0f;
        float radius = 1.0f;  // size on the ground
    };

    Engine::Event<Collectable&> OnCollect;
    Engine::Event<Collectable&> OnObjectDestroy;

    void SetSettings(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const noexcept { return _settings; }
    Engine::Renderer* Renderer() const noexcept { return _settings.renderer; }
    float Radius() const noexcept { return _settings.radius; }
    bool IsCollected() const noexcept { return _isCollected; }
    float CollectTime() const noexcept { return _collectTime; }

    // Null in tests that file their pickups themselves.
    void Construct(MapGridService* mapGrid) { _mapGrid = mapGrid; }

    // Throws the pickup onto a ground point; it cannot be taken until it lands.
    void Drop(Engine::Vector3 position);

    MapGridCell* MapCell() const override { return _mapCell; }
    void SetMapCell(MapGridCell* cell) override { _mapCell = cell; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    void SetCollectTime(float seconds) { _collectTime = seconds; }

private:
    // The routine table: one entry per collider in the trigger. A new entry takes the slot freed
    // last, and the first used slot is the one the ring follows.
    struct Entry
    {
        Engine::Collider* collider = nullptr;
        Engine::RoutineHandle routine;
        bool used = false;
    };
    Entry* Find(const Engine::Collider* collider);
    void Remove(const Engine::Collider* collider);
    bool IsFirst(const Engine::Collider* collider) const;
    void SetArc(int degrees);
    void StopOthers(const Engine::Collider* own);
    void StartCircle();
    void Pulse(float dt);

    Engine::Routine CollectRoutine(Engine::Ref<CollectablesController> controller,
                                   Engine::Collider* collider);
    Engine::Routine DropRoutine(Engine::Vector3 position);

    Settings _settings;
    bool _isCollected = false;
    float _collectTime = 0.0f;
    std::vector<Entry> _entries;
    std::vector<std::size_t> _freed;
    MapGridCell* _mapCell = nullptr;
    // Time into the circle's current pulse; below 0 while it does not pulse.
    float _pulse = -1.0f;
    Engine::Ref<Engine::GameObject> _collectableVfx;
    MapGridService* _mapGrid = nullptr;
};

}  // namespace Ostrik
