#include "game/battle/match/collectable.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/object_pool.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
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
    Engine::SpriteRenderer* circle = _settings.circleUnderSpawner;
    if (circle == nullptr || _settings.radius == 0.0f)
        return;
    const float d = _settings.circleDuration;
    Engine::Tweens& tweens = Engine::Tweens::Of(world());
    Engine::Ref<Engine::SpriteRenderer> ref(circle);
    auto getColor = [ref] { return ref ? ref->color() : Engine::Color::white(); };
    auto setColor = [ref](Engine::Color c)
    {
        if (ref)
            ref->SetColor(c);
    };
    Engine::Sequence sequence = tweens.CreateSequence();
    sequence
        .AppendCallback(
            [ref]
            {
                if (!ref)
                    return;
                ref->transform().SetLocalScale(Engine::Vector3::zero());
                ref->gameObject().SetActive(true);
                Engine::Color c = ref->color();
                c.a = 0.0f;
                ref->SetColor(c);
            })
        .Append(tweens.Fade(getColor, setColor, 1.0f, 0.2f * d))
        .AppendInterval(0.4f * d)
        .Append(tweens.Fade(getColor, setColor, 0.0f, 0.4f * d))
        .AppendCallback(
            [ref]
            {
                if (ref)
                    ref->gameObject().SetActive(false);
            })
        .Insert(
            0.0f,
            Engine::Tweens::Scale(circle->transform(), _settings.radius, d).SetEase(Engine::Ease::OutCirc));
    sequence.SetLoops(-1).SetLink(*this);
    _circleAnimation = sequence;
}

void Collectable::Update()
{
    Engine::Transform* object = _settings.object;
    if (object == nullptr)
        return;
    const float dt = time().deltaTime();
    if (_settings.renderer != nullptr && _settings.renderer->IsVisible())
        object->Rotate(Engine::Vector3::forward(), _settings.rotateSpeed * dt);
    object->Translate(Engine::Vector3::forward() *
                      (std::cos(time().time() * _settings.verticalSpeed) * _settings.verticalRange * dt));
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
    if (_circleAnimation.IsActive())
        _circleAnimation.Kill();
    // Out from under the pickup first, so the pool keeps it.
    if (Engine::GameObject* vfx = _collectableVfx.Get(); vfx != nullptr && !vfx->IsDestroying())
    {
        vfx->transform().SetParent(nullptr);
        Engine::ObjectPool::Despawn(vfx);
    }
}

}  // namespace Ostrik
