/*
 * Ties the colliders of scene objects to a PhysicsWorld and drives it from the frame loop.
 * Collider pointers sit in a list of all of them and in two shorter lists, carriers and riders,
 * which are the ones looked at after a step. Simulate pushes moved transforms in, steps, writes
 * the bodies' poses back and then delivers trigger events, in that order. Queries go straight to
 * the PhysicsWorld.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Engine
{

std::shared_ptr<Physics> Physics::Acquire(World& world)
{
    return world.Facility<Physics>(
        [](World& w)
        {
            std::shared_ptr<Physics> physics(new Physics());
            World* at = &w;
            w.AddSystem(FramePhase::Input, [physics] { physics->SyncTransforms(); });
            // The step length is read at each call, so a changed fixedDeltaTime counts from the
            // next step on.
            w.AddSystem(FramePhase::AfterFixedStep,
                        [physics, at] { physics->Simulate(at->time().fixedDeltaTime()); });
            return physics;
        });
}

Physics& Physics::Of(World& world)
{
    return *Acquire(world);
}

Physics::~Physics() = default;

void Physics::Register(Collider& collider)
{
    _colliders.push_back(&collider);
}

void Physics::Unregister(Collider& collider)
{
    auto it = std::find(_colliders.begin(), _colliders.end(), &collider);
    if (it != _colliders.end())
        _colliders.erase(it);
    // Giving up both roles takes the collider out of the other two lists as well, so none keeps a
    // pointer to it.
    SetRole(collider, false, false);
}

// The flags on the collider mirror its place in the lists. They must change together, which is why
// both are set here.
void Physics::SetRole(Collider& collider, bool carries, bool rides, bool bodyHere)
{
    collider._bodyHere = carries && bodyHere;
    const auto place = [&](std::vector<Collider*>& list, bool& flag, bool wanted)
    {
        // Already where it should be: a second push would list the collider twice.
        if (flag == wanted)
            return;
        flag = wanted;
        if (wanted)
            list.push_back(&collider);
        else
            list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
    };
    place(_carriers, collider._carries, carries);
    place(_riders, collider._rides, rides);
}

void Physics::SyncTransforms()
{
    // Most colliders stand still: the look at their transform's clock stays in this loop.
    for (Collider* c : _colliders)
    {
        const GameObject& go = c->gameObject();
        // The layer is compared by itself, beside the transform's clock, so a new layer on an
        // object that stands still is picked up too.
        if (go.transform().lastChange() > c->_syncedChange || go.layer() != c->_syncedLayer)
            c->Sync();
    }
}

// Syncing first lets the step start from where game code left things. Triggers come last, so that
// handlers see transforms at their new poses and may destroy colliders or step again without
// disturbing the write-back.
void Physics::Simulate(float dt)
{
    SyncTransforms();
    _world.Step(dt);
    WriteBack();
    DeliverTriggers();
}

void Physics::WriteBack()
{
    for (Collider* c : _carriers)
    {
        if (!_world.IsValid(c->_handle) || !_world.IsEnabled(c->_handle))
            continue;
        // A kinematic body goes only where it is moved; placed from its transform, it is there.
        const BodyType type = _world.GetBodyType(c->_handle);
        if (type == BodyType::Static || (type == BodyType::Kinematic && !_world.MovedByLastStep(c->_handle)))
            continue;
        const Pose& pose = _world.GetPose(c->_handle);
        // Null here means the collider's own transform takes the pose, either because the body
        // sits on this object or because no attached body was found.
        Rigidbody* body = c->_bodyHere ? nullptr : c->attachedRigidbody();
        Transform& carrier = body != nullptr ? body->transform() : c->transform();
        if (&carrier == &c->transform())
        {
            c->transform().SetPositionAndRotation(pose.position, pose.rotation);
        }
        else
        {
            // The body's object moves so that the collider below it lands on the body's pose.
            const Quaternion inverse = Quaternion::Inverse(carrier.rotation());
            // The collider's place in the carrier's frame, measured before the carrier moves. With
            // the carrier at (0,0,0), the collider at (0,1,0) and a pose at (5,1,0), all
            // unrotated, the offset is (0,1,0) and the carrier goes to (5,0,0).
            const Quaternion relative = inverse * c->transform().rotation();
            const Vector3 offset = inverse * (c->transform().position() - carrier.position());
            const Quaternion rotation = pose.rotation * Quaternion::Inverse(relative);
            carrier.SetPositionAndRotation(pose.position - rotation * offset, rotation);
        }
        // Recorded after the write, so that the next sync does not take this write for a move made
        // by game code.
        c->_syncedPose = c->CurrentPose();
        c->_syncedChange = Transform::LatestChange();
        // The transform may round the pose through its parents; keep the body where it said.
        if (!ExactlyEqual(c->_syncedPose.position, pose.position))
            _world.SetPose(c->_handle, c->_syncedPose);
    }
    // Riders moved with their bodies' objects: nothing to push back at the next sync.
    for (Collider* c : _riders)
    {
        if (!_world.IsValid(c->_handle) || !_world.IsEnabled(c->_handle))
            continue;
        c->_syncedPose = c->CurrentPose();
        c->_syncedChange = Transform::LatestChange();
    }
}

void Physics::DeliverTriggers()
{
    // A handler may step the world again, which rewrites its events: deliver from a copy whose
    // storage is kept across steps. Taken out while in use, so a nested delivery makes its own.
    std::vector<TriggerEvent> events = std::move(_triggerBuffer);
    events.assign(_world.TriggerEvents().begin(), _world.TriggerEvents().end());
    for (const auto& e : events)
    {
        // Checked again for each event: an earlier handler may have destroyed either collider, and
        // Owner throws on a dead handle.
        if (!_world.IsValid(e.trigger) || !_world.IsValid(e.other))
            continue;
        Collider* trigger = _world.Owner(e.trigger);
        Collider* other = _world.Owner(e.other);
        if (!trigger || !other)
            continue;
        if (e.kind == TriggerEvent::Kind::Enter)
        {
            trigger->gameObject().SendTriggerEnter(*other);
            other->gameObject().SendTriggerEnter(*trigger);
        }
        else
        {
            trigger->gameObject().SendTriggerExit(*other);
            other->gameObject().SendTriggerExit(*trigger);
        }
    }
    // Hands the storage back for the next step. A buffer left here by a nested delivery is
    // dropped.
    _triggerBuffer = std::move(events);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask)
{
    return _world.Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask)
{
    RaycastHit hit;
    return _world.Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask)
{
    return _world.SphereCastAll(origin, radius, direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask)
{
    std::vector<Collider*> found;
    for (ColliderHandle h : _world.OverlapSphere(center, radius, layerMask))
    {
        if (Collider* c = _world.Owner(h))
            found.push_back(c);
    }
    return found;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask)
{
    return _world.CheckSphere(center, radius, layerMask);
}

}  // namespace Engine
