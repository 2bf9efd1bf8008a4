#include "game/battle/match/collectable.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/object_pool.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/tween/ease.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"

namespace Ostrik
{

namespace
{
constexpr const char* kArc = "_Arc2";
constexpr float kArrivalDistance = 0.5f;

bool IsGone(const CollectablesController* controller)
{
    const Player* player = controller != nullptr ? controller->GetPlayer() : nullptr;
    return player == nullptr || player->IsDied();
}
}  // namespace

void Collectable::Start()
{
    if (_mapGrid != nullptr)
        _mapGrid->Add(*this);
    StartCircle();
    if (_settings.vfx != nullptr)
    {
        Engine::GameObject* vfx = Engine::ObjectPool::Spawn(*_settings.vfx, transform());
        if (vfx != nullptr)
        {
            vfx->transform().SetLocalScale(vfx->transform().localScale() * _settings.radius);
            _collectableVfx = vfx;
        }
    }
}

void Collectable::StartCircle()
{
    if (_settings.circleUnderSpawner == nullptr || _settings.radius == 0.0f ||
        !(_settings.circleDuration > 0.0f))
        return;
    _pulse = 0.0f;
    Pulse(0.0f);
}

// The pulsing circle, as one looping sequence of duration D would play it, worked out from the
// time into the pulse (dozens of pickups rest on the map, each pulsing every frame): at each start
// the circle is shown at scale 0 and alpha 0; the alpha fades in over 0.2 D (out-quad), holds for
// 0.4 D and fades out over 0.4 D, while the scale grows to the radius over D (out-circular); at the
// end it is hidden, and the next pulse starts at once.
void Collectable::Pulse(float dt)
{
    Engine::SpriteRenderer* circle = _settings.circleUnderSpawner;
    const float d = _settings.circleDuration;
    float t = _pulse + dt;
    const bool begins = dt == 0.0f && _pulse == 0.0f;
    if (begins || t >= d)
    {
        if (!begins)
            circle->gameObject().SetActive(false);
        if (t >= d)
            t = std::fmod(t, d);
        circle->transform().SetLocalScale(Engine::Vector3::zero());
        circle->gameObject().SetActive(true);
        circle->SetColor(circle->color().WithAlpha(0.0f));
    }
    _pulse = t;
    float alpha = 1.0f;
    if (t < 0.2f * d)
        alpha = Engine::Evaluate(Engine::Ease::OutQuad, t / (0.2f * d));
    else if (t > 0.6f * d)
        alpha = 1.0f - Engine::Evaluate(Engine::Ease::OutQuad, (t - 0.6f * d) / (0.4f * d));
    circle->SetColor(circle->color().WithAlpha(alpha));
    const float scale = _settings.radius * Engine::Evaluate(Engine::Ease::OutCirc, t / d);
    circle->transform().SetLocalScale({scale, scale, scale});
}

void Collectable::Update()
{
    if (_pulse >= 0.0f)
        Pulse(time().deltaTime());
    Engine::Transform* object = _settings.object;
    if (object == nullptr)
        return;
    const float dt = time().deltaTime();
    if (_settings.renderer != nullptr && _settings.renderer->IsVisible())
        object->Rotate(Engine::Vector3::forward(), _settings.rotateSpeed * dt);
    // Along its own forward axis, which in its parent's frame is its local rotation's forward over
    // the parent's scale: no trip through the world for a move the parents do not take part in.
    const float along = std::cos(time().time() * _settings.verticalSpeed) * _settings.verticalRange * dt;
    Engine::Vector3 step = object->localRotation() * (Engine::Vector3::forward() * along);
    if (const Engine::Transform* parent = object->parent())
    {
        const Engine::Vector3 scale = parent->lossyScale();
        step = {scale.x != 0.0f ? step.x / scale.x : 0.0f, scale.y != 0.0f ? step.y / scale.y : 0.0f,
                scale.z != 0.0f ? step.z / scale.z : 0.0f};
    }
    object->SetLocalPosition(object->localPosition() + step);
}

void Collectable::Drop(Engine::Vector3 position)
{
    StartRoutine(DropRoutine(position));
}

Engine::Routine Collectable::DropRoutine(Engine::Vector3 position)
{
    const Engine::Vector3 start = transform().position();
    if (_settings.collider != nullptr)
        _settings.collider->SetEnabled(false);
    const float dropTime = _settings.dropTime > 0.0f ? _settings.dropTime : 0.0f;
    for (float t = 0.0f; t < 1.0f && dropTime > 0.0f; t += time().deltaTime() / dropTime)
    {
        const float c = Engine::Mathf::Clamp01(t);
        transform().SetPosition({start.x + c * (position.x - start.x), _settings.dropCurve.Evaluate(t),
                                 start.z + c * (position.z - start.z)});
        co_await Engine::SkipFrame();
    }
    // It lands on its spot, in the cell of that spot.
    transform().SetPosition(position);
    if (_mapGrid != nullptr && !_isCollected)
        _mapGrid->Refile(*this);
    if (_settings.collider != nullptr)
        _settings.collider->SetEnabled(true);
}

Collectable::Entry* Collectable::Find(const Engine::Collider* collider)
{
    for (Entry& entry : _entries)
        if (entry.used && entry.collider == collider)
            return &entry;
    return nullptr;
}

bool Collectable::IsFirst(const Engine::Collider* collider) const
{
    for (const Entry& entry : _entries)
        if (entry.used)
            return entry.collider == collider;
    return false;
}

void Collectable::Remove(const Engine::Collider* collider)
{
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].used && _entries[i].collider == collider)
        {
            _entries[i] = Entry{};
            _freed.push_back(i);
            break;
        }
    for (const Entry& entry : _entries)
        if (entry.used)
            return;
    SetArc(360);
}

void Collectable::SetArc(int degrees)
{
    if (_settings.circleRenderer != nullptr)
        if (Engine::Material* material = _settings.circleRenderer->material())
            material->SetInt(kArc, degrees);
}

void Collectable::OnTriggerEnter(Engine::Collider& other)
{
    auto* controller = other.gameObject().GetComponent<CollectablesController>();
    if (controller == nullptr || _isCollected)
        return;
    // One entry per collider: a collider switched off and on again reports no exit in between.
    if (Entry* entry = Find(&other))
    {
        StopRoutine(entry->routine);
        Remove(&other);
    }
    std::size_t slot = _entries.size();
    if (!_freed.empty())
    {
        slot = _freed.back();
        _freed.pop_back();
    }
    else
        _entries.emplace_back();
    _entries[slot] = Entry{&other, {}, true};
    const Engine::RoutineHandle handle = StartRoutine(CollectRoutine(controller, &other));
    // The routine may have run to its end at once (a collect time of 0).
    if (Entry* entry = Find(&other))
        entry->routine = handle;
}

void Collectable::OnTriggerExit(Engine::Collider& other)
{
    // Once taken, the flight is the winner's to finish wherever its collector goes.
    Entry* entry = Find(&other);
    if (entry == nullptr || _isCollected)
        return;
    StopRoutine(entry->routine);
    Remove(&other);
}

void Collectable::StopOthers(const Engine::Collider* own)
{
    for (Entry& entry : _entries)
        if (entry.used && entry.collider != own)
            StopRoutine(entry.routine);
}

Engine::Routine Collectable::CollectRoutine(Engine::Ref<CollectablesController> controller,
                                            Engine::Collider* collider)
{
    for (float timer = 0.0f; timer < _collectTime;)
    {
        // A collector that dies leaves the pickup to the others.
        if (IsGone(controller.Get()))
        {
            Remove(collider);
            co_return;
        }
        timer += time().deltaTime();
        if (IsFirst(collider))
            SetArc(static_cast<int>(Engine::Mathf::RoundHalfEven(360.0f - timer / _collectTime * 360.0f)));
        if (_isCollected)
        {
            Remove(collider);
            co_return;
        }
        co_await Engine::SkipFrame();
    }
    if (_isCollected)
        co_return;

    OnCollect.Invoke(*this);
    _isCollected = true;
    if (_settings.collider != nullptr)
        _settings.collider->SetEnabled(false);
    float speed = 0.0f;
    float flightTime = 0.0f;
    for (;;)
    {
        if (IsGone(controller.Get()))
            break;
        const float dt = time().deltaTime();
        speed += _settings.accelerate * dt;
        const Engine::Vector3 target = controller->GetPlayer()->transform().position();
        transform().SetPosition(Engine::Vector3::MoveTowards(transform().position(), target, speed * dt));
        flightTime += dt;
        co_await Engine::SkipFrame();
        if (IsGone(controller.Get()))
            break;
        const float distance = Engine::Vector3::Distance(transform().position(),
                                                         controller->GetPlayer()->transform().position());
        if (distance <= kArrivalDistance || flightTime >= _settings.maxMoveTime)
        {
            controller->Collect(*this);
            break;
        }
    }
    StopOthers(collider);
    Engine::Destroy(&gameObject());
}

void Collectable::OnDestroy()
{
    OnObjectDestroy.Invoke(*this);
    // Out from under the pickup first, so the pool keeps it.
    if (Engine::GameObject* vfx = _collectableVfx.Get(); vfx != nullptr && !vfx->IsDestroying())
    {
        vfx->transform().SetParent(nullptr);
        Engine::ObjectPool::Despawn(vfx);
    }
}

}  // namespace Ostrik
