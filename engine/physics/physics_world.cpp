/*
 * Keeps colliders as entries in a slot array, each with a Bullet body behind it, and answers casts
 * and overlaps with exact shape tests on the candidates of Bullet's broad phase. Handles are
 * checked by generation, and an edit ends in a rebuild or a new placement of the Bullet object.
 * Step applies requested moves, lets Bullet advance dynamic bodies, copies the results into the
 * entries' poses, carries members along with their root and then compares touching trigger pairs
 * with the last step's to make events. Each Bullet object's user index is its entry's index, which
 * leads from Bullet's results back to the collider.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <btBulletDynamicsCommon.h>

#include "engine/core/exceptions.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/layer_mask.h"

namespace Engine
{

using PhysicsDetail::RayOutcome;
using PhysicsDetail::ShapeGeometry;

namespace
{

btVector3 ToBt(Vector3 v)
{
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q)
{
    btQuaternion r(q.x, q.y, q.z, q.w);
    const btScalar len2 = r.length2();
    // Bullet expects unit rotations: (0, 0, 0, 2) becomes (0, 0, 0, 1), and a quaternion of length
    // zero becomes identity instead of a division by zero.
    return len2 > 0 ? r / std::sqrt(len2) : btQuaternion::getIdentity();
}
Quaternion FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

// The pose's scale is left out, as a rigid transform has no room for it; it goes into the measures
// of the shape instead.
btTransform BodyTransform(const Pose& pose)
{
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const ShapeGeometry& g)
{
    switch (g.type)
    {
        case ColliderShapeType::Box:
            return std::make_unique<btBoxShape>(g.halfExtents);
        case ColliderShapeType::Sphere:
            return std::make_unique<btSphereShape>(g.radius);
        case ColliderShapeType::Capsule:
            // Bullet's capsules take the distance between the centres of the caps, not the full
            // length: radius 0.5 and halfSegment 0.5 pass a height of 1 for a capsule 2 long from
            // end to end.
            switch (g.axis)
            {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(g.radius, g.halfSegment * 2);
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(g.radius, g.halfSegment * 2);
                default:
                    return std::make_unique<btCapsuleShape>(g.radius, g.halfSegment * 2);
            }
    }
    return nullptr;
}

// One key for a pair in either order: (7, 3) and (3, 7) both give 3 in the high half and 7 in the
// low half. Sorting by key therefore sorts by the lower index first.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Position in the array is the axis, matching the components of a btVector3.
constexpr int LinearFlags[3] = {static_cast<int>(RigidbodyConstraints::FreezePositionX),
                                static_cast<int>(RigidbodyConstraints::FreezePositionY),
                                static_cast<int>(RigidbodyConstraints::FreezePositionZ)};
constexpr int AngularFlags[3] = {static_cast<int>(RigidbodyConstraints::FreezeRotationX),
                                 static_cast<int>(RigidbodyConstraints::FreezeRotationY),
                                 static_cast<int>(RigidbodyConstraints::FreezeRotationZ)};

}  // namespace

// The whole state of one world. Entries refer to each other by index and not by pointer, because
// the array moves its elements when it grows.
struct PhysicsWorld::Impl
{
    // One slot, used by one collider after another. Everything but the generation is reset when a
    // collider is made or destroyed.
    struct Entry
    {
        // The first collider of a slot gets 1, so the default handle with its 0 matches no live
        // entry.
        std::uint32_t generation = 0;
        bool alive = false;
        ColliderShape shape;
        Pose pose;
        int layer = 0;
        bool trigger = false;
        bool enabled = true;
        // Not owned; may be null. It is stored and handed back here, not dereferenced.
        Collider* owner = nullptr;
        BodyType bodyType = BodyType::Static;
        float mass = 1.0f;
        bool useGravity = true;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        // The shape where it stands, for the queries; made again on the first look after a move
        // (most moved colliders are never asked about before they move again).
        mutable ShapeGeometry geometry;
        // Whatever writes `pose` must set this or remake the geometry, or queries go on answering
        // at the old place.
        mutable bool geometryStale = false;
        const ShapeGeometry& Geometry() const
        {
            if (geometryStale)
            {
                geometry = ShapeGeometry::From(shape, pose);
                geometryStale = false;
            }
            return geometry;
        }
        // Bullet holds plain pointers from body to shape and from compound to child. Declared in
        // this order, the body is destroyed first and the child shape last.
        std::unique_ptr<btCollisionShape> child;
        std::unique_ptr<btCompoundShape> compound;  // only when the shape is off the body's origin
        std::unique_ptr<btRigidBody> body;
        bool inWorld = false;
        // Targets that wait for the next step; empty when no move was asked for.
        std::optional<btVector3> movePosition;
        std::optional<btQuaternion> moveRotation;
        std::uint64_t movedAtStep = 0;  // the step that last took it to a move's target
        // Compound bodies: a member rides on its root's body at `offset` (its pose in the body's
        // frame). Solid members are children of the root's compound shape and have no object of
        // their own in the world; trigger members are objects that follow the body.
        std::int64_t root = -1;
        btTransform offset = btTransform::getIdentity();
        std::vector<std::uint32_t> members;   // root: every member
        std::vector<std::uint32_t> children;  // root: the entry behind each child of its compound
        // Bumped whenever the object's shape or the parts of its compound change: with its world
        // transform, all a narrow-phase answer about it depends on.
        std::uint64_t shapeRevision = 0;
    };

    struct Pair
    {
        ColliderHandle trigger;
        ColliderHandle other;
    };

    // The dynamics world points at the four objects above it, so it is declared after them and
    // destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // Pairs worth a look: a body on at least one side, never two parts of one body, and between
    // solid colliders only when one is dynamic (kinematic and static ones do not push each other).
    struct PairFilter : btOverlapFilterCallback
    {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
        {
            // The proxy's client object is the collision object, and its user index leads to the
            // entry.
            const auto ia = static_cast<std::uint32_t>(
                static_cast<const btCollisionObject*>(a->m_clientObject)->getUserIndex());
            const auto ib = static_cast<std::uint32_t>(
                static_cast<const btCollisionObject*>(b->m_clientObject)->getUserIndex());
            const std::uint32_t ra = impl->RootOf(ia);
            const std::uint32_t rb = impl->RootOf(ib);
            if (ra == rb)
                return false;
            // Taken from the roots: a member's own entry is set to static when it joins, and it is
            // the root that tells how the body moves.
            const BodyType ta = impl->entries[ra].bodyType;
            const BodyType tb = impl->entries[rb].bodyType;
            if (ta == BodyType::Static && tb == BodyType::Static)
                return false;
            if (impl->entries[ia].trigger || impl->entries[ib].trigger)
                return true;
            return ta == BodyType::Dynamic || tb == BodyType::Dynamic;
        }
    } filter;

    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    // Trigger pairs touching after the last step, sorted by pair key; `now` is the next step's.
    struct Touch
    {
        std::uint64_t key;
        Pair pair;
    };
    std::vector<Touch> touching;
    std::vector<Touch> now;
    // The narrow phase's last answer for each broad-phase pair with a trigger, in the order of the
    // broad phase's pairs: kept while neither object moved nor changed shape, so resting pickups
    // cost a look each. The touching parts of every answer sit in `parts`; the next step fills `nextAnswers`.
    struct Answer
    {
        // First index in the high half, second in the low half, in the broad phase's order and not
        // sorted as in PairKey, since `first` and `second` follow the same order.
        std::uint64_t objects;
        btTransform first;
        btTransform second;
        std::uint64_t firstShape;
        std::uint64_t secondShape;
        // The slice of `parts` that belongs to this answer, `count` pairs from `begin` on. It is
        // empty when the bounds overlap but the shapes do not touch.
        std::uint32_t begin;
        std::uint32_t count;
    };
    std::vector<Answer> answers;
    std::vector<Answer> nextAnswers;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> parts;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> nextParts;
    std::uint64_t shapeRevisions = 0;
    // Bumped by every edit of a collider's flags, body or existence, which the touching pairs
    // depend on besides the answers; `editionsSeen` is the count the pairs were last made at.
    std::uint64_t editions = 0;
    // Starts unequal to `editions`, so the first step makes its pairs in full.
    std::uint64_t editionsSeen = ~std::uint64_t{0};
    bool keepAnswers = true;
    std::vector<TriggerEvent> events;
    std::vector<std::uint32_t> moved;  // bodies moved to their MovePosition/MoveRotation this step
    std::uint64_t steps = 0;
    // Entries that carry a body (kinematic or dynamic), in index order; remade when one comes or goes.
    std::vector<std::uint32_t> bodies;
    bool bodiesChanged = false;

    // Whoever changes an entry's body type, or destroys an entry with a body, must set
    // `bodiesChanged`; otherwise the list keeps an index that no longer carries one.
    const std::vector<std::uint32_t>& Bodies()
    {
        if (bodiesChanged)
        {
            bodies.clear();
            for (std::uint32_t i = 0; i < entries.size(); ++i)
                if (entries[i].alive && entries[i].bodyType != BodyType::Static)
                    bodies.push_back(i);
            bodiesChanged = false;
        }
        return bodies;
    }

    Impl()
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        // The filter may keep this pointer because the Impl stays at one address behind its
        // unique_ptr.
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders are placed by hand (Place), which updates their bounds then.
        world.setForceUpdateAllAabbs(false);
        // Bounds of moving bodies are stretched ahead of them, so a body that walks a little each
        // step goes back into the tree (and looks for new pairs) only every few steps.
        broadphase.setVelocityPrediction(2.0f);
    }

    // One look is enough, as bodies are one level deep: SetBodyMembers frees a root from any body
    // it was in and takes away a new member's own members.
    std::uint32_t RootOf(std::uint32_t index) const
    {
        const std::int64_t root = entries[index].root;
        return root >= 0 ? static_cast<std::uint32_t>(root) : index;
    }
    // Such an entry still has a btRigidBody, which holds its transform, but that body is not added
    // to the world: its shape takes part through the root's compound.
    bool SolidMember(const Entry& e) const { return e.root >= 0 && !e.trigger; }

    // The entries are destroyed before the world because they are declared after it. Taking the
    // bodies out first keeps the world's own clean-up from reaching freed bodies.
    ~Impl()
    {
        for (auto& e : entries)
        {
            if (e.inWorld)
                world.removeRigidBody(e.body.get());
        }
    }

    Entry& Get(ColliderHandle h)
    {
        // The generation catches a handle whose slot was used again: if slot 4 was destroyed at
        // generation 1 and then reused, it carries 2, and the old handle {4, 1} throws.
        if (h.index >= entries.size() || !entries[h.index].alive ||
            entries[h.index].generation != h.generation)
            throw InvalidOperationException("The collider has been destroyed.");
        return entries[h.index];
    }
    const Entry& Get(ColliderHandle h) const { return const_cast<Impl*>(this)->Get(h); }

    ColliderHandle HandleOf(std::uint32_t index) const { return {index, entries[index].generation}; }

    // Asked of each entry by itself, so members of one body may lie on different layers and be
    // found or skipped separately.
    bool Queryable(const Entry& e, int mask) const
    {
        return e.alive && e.enabled && LayerMask(mask).Contains(e.layer);
    }

    // Rebuilds what the entry's change touches: the entry, and the body it belongs to.
    void Refresh(std::uint32_t index)
    {
        // The entry goes first: the root's compound points at the Bullet shapes of its members,
        // and this call replaces one of them.
        Rebuild(index);
        if (entries[index].root >= 0)
            Rebuild(static_cast<std::uint32_t>(entries[index].root));
    }

    // Rebuilds the Bullet shape and body from the entry's shape, pose and body settings; a root
    // takes its solid members in as children of its compound shape.
    void Rebuild(std::uint32_t index)
    {
        Entry& e = entries[index];
        if (e.inWorld)
        {
            // The body leaves the world before its shapes are replaced below, so the world holds
            // no body with a freed shape.
            world.removeRigidBody(e.body.get());
            e.inWorld = false;
        }
        e.geometry = ShapeGeometry::From(e.shape, e.pose);
        e.geometryStale = false;
        e.child = MakeBulletShape(e.geometry);
        // How far the shape's centre lies from the body's origin. A centred collider gives zero
        // and uses its plain shape; any other needs a compound to hold the shift.
        const btVector3 offset = e.geometry.transform.getOrigin() - ToBt(e.pose.position);
        btCollisionShape* shape = e.child.get();
        e.compound.reset();
        e.children.clear();
        bool solidMembers = false;
        // Disabled members and triggers do not count: neither becomes part of the solid body.
        for (std::uint32_t m : e.members)
            solidMembers = solidMembers || (entries[m].enabled && !entries[m].trigger);
        if (offset.length2() > 0 || solidMembers)
        {
            // No inner tree (the false), and room for the root's own shape plus every member.
            e.compound = std::make_unique<btCompoundShape>(false, 1 + static_cast<int>(e.members.size()));
            const btTransform body = BodyTransform(e.pose);
            e.compound->addChildShape(body.inverse() * e.geometry.transform, e.child.get());
            // `children` runs parallel to the compound's child indices, with the root's own shape
            // at 0. Contact results and Arrange rely on position k meaning the same part in both.
            e.children.push_back(index);
            for (std::uint32_t m : e.members)
            {
                Entry& member = entries[m];
                if (!member.enabled || member.trigger)
                    continue;
                e.compound->addChildShape(body.inverse() * member.Geometry().transform, member.child.get());
                e.children.push_back(m);
            }
            shape = e.compound.get();
        }
        const bool dynamic = e.bodyType == BodyType::Dynamic;
        // Bullet takes mass 0 for a body that forces do not move, so a dynamic one is kept at 1e-4
        // or more, even when its mass was set to 0.
        const btScalar mass = dynamic ? std::max(e.mass, 1e-4f) : 0;
        btVector3 inertia(0, 0, 0);
        if (dynamic)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = BodyTransform(e.pose);
        btVector3 velocity(0, 0, 0);
        btVector3 angular(0, 0, 0);
        // The new btRigidBody starts at rest; the old one's velocities are carried over so that an
        // edit does not stop a body in flight.
        if (e.body)
        {
            velocity = e.body->getLinearVelocity();
            angular = e.body->getAngularVelocity();
        }
        e.body = std::make_unique<btRigidBody>(info);
        e.body->setUserIndex(static_cast<int>(index));
        int flags = e.body->getCollisionFlags();
        // Members count as kinematic since Follow moves them with the body; the solver does not.
        if (e.bodyType == BodyType::Kinematic || e.root >= 0)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Contacts are still found but push nothing.
        if (e.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Set before the body is added, because Bullet gives a body the world's gravity at that
        // moment unless this flag is there.
        if (!e.useGravity)
            e.body->setFlags(e.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        e.body->setCollisionFlags(flags);
        // Bullet does not put these to sleep, so a body that is pushed or moved later answers
        // without being woken.
        if (e.bodyType != BodyType::Static || e.root >= 0)
            e.body->setActivationState(DISABLE_DEACTIVATION);
        if (dynamic)
        {
            e.body->setLinearVelocity(velocity);
            e.body->setAngularVelocity(angular);
        }
        // After the velocities are restored, so that a frozen axis loses its share of them.
        ApplyConstraints(e);
        // Drawn from one counter for the whole world: a slot used again does not repeat a revision
        // that a kept answer may still hold.
        e.shapeRevision = ++shapeRevisions;
        ++editions;
        if (e.enabled && !SolidMember(e))
        {
            world.addRigidBody(e.body.get());
            e.inWorld = true;
            if (!e.useGravity)
                e.body->setGravity(btVector3(0, 0, 0));
        }
    }

    // Turns the flags into a factor of 0 or 1 for each axis. FreezePosition is 14 = 2 | 4 | 8 and
    // gives (0,0,0) for movement; FreezeRotationY gives (1,0,1) for turning.
    void ApplyConstraints(Entry& e)
    {
        btVector3 linear(1, 1, 1);
        btVector3 angular(1, 1, 1);
        const int c = static_cast<int>(e.constraints);
        for (int i = 0; i < 3; ++i)
        {
            if (c & LinearFlags[i])
                linear[i] = 0;
            if (c & AngularFlags[i])
                angular[i] = 0;
        }
        e.body->setLinearFactor(linear);
        e.body->setAngularFactor(angular);
        // The factors act on forces and impulses still to come, so speed already present on a
        // frozen axis is taken away here.
        e.body->setLinearVelocity(e.body->getLinearVelocity() * linear);
        e.body->setAngularVelocity(e.body->getAngularVelocity() * angular);
    }

    // Puts the Bullet object where `e.pose` says, so the pose must be written before the call. The
    // velocity stays as it is.
    void Place(Entry& e)
    {
        e.geometryStale = true;
        const btTransform xf = BodyTransform(e.pose);
        e.body->setWorldTransform(xf);
        // Equal transforms are what SaveKinematicState reads as placed, not moved: the jump gives
        // no velocity.
        e.body->setInterpolationWorldTransform(xf);
        if (e.inWorld)
            world.updateSingleAabb(e.body.get());
    }

    // Members keep their places in the world when one part of a body is placed: the body's frame
    // and the children of its compound are made to fit again.
    void Arrange(std::uint32_t rootIndex)
    {
        Entry& r = entries[rootIndex];
        // Members are expressed in the root's frame. Unrotated, with the root at (10,0,0) and a
        // member at (12,1,0), the offset is (2,1,0).
        const btTransform inverse = BodyTransform(r.pose).inverse();
        for (std::uint32_t m : r.members)
            entries[m].offset = inverse * BodyTransform(entries[m].pose);
        if (!r.compound)
            return;
        // The false puts off the bounds of the compound, which are computed once after the loop
        // instead of once a child.
        for (std::size_t c = 0; c < r.children.size(); ++c)
            r.compound->updateChildTransform(static_cast<int>(c),
                                             inverse * entries[r.children[c]].Geometry().transform, false);
        r.compound->recalculateLocalAabb();
        // The parts moved inside the compound while its world transform may be unchanged; without
        // a new revision an old contact answer would be used again.
        r.shapeRevision = ++shapeRevisions;
        if (r.inWorld)
            world.updateSingleAabb(r.body.get());
    }

    // After the body moved: its members go with it.
    void Follow(std::uint32_t rootIndex)
    {
        Entry& r = entries[rootIndex];
        const btTransform body = r.body->getWorldTransform();
        for (std::uint32_t m : r.members)
        {
            Entry& member = entries[m];
            // With offset (2,1,0) and the unrotated body now at (11,0,0), the member lands at
            // (13,1,0). The member's scale is left alone.
            const btTransform xf = body * member.offset;
            member.pose.position = FromBt(xf.getOrigin());
            member.pose.rotation = FromBt(xf.getRotation());
            Place(member);
        }
    }

    // Makes `index` a collider of its own again.
    void Release(std::uint32_t index)
    {
        Entry& e = entries[index];
        if (e.root < 0)
            return;
        auto& list = entries[static_cast<std::size_t>(e.root)].members;
        list.erase(std::remove(list.begin(), list.end(), index), list.end());
        e.root = -1;
        e.offset = btTransform::getIdentity();
        // Pairs made as part of the body are dropped, so a trigger still touched after the release
        // reports a new enter.
        ForgetPairs(index);
        Rebuild(index);
    }

    // Drops the pairs of a collider that left the world without telling anyone, as a switched-off
    // collider reports no exit.
    void ForgetPairs(std::uint32_t index)
    {
        ++editions;
        // The rest keep their order by key, which the comparison in FindTriggerContacts depends
        // on.
        std::erase_if(touching, [index](const Touch& t)
                      { return t.pair.trigger.index == index || t.pair.other.index == index; });
    }

    // The entry that carries the body of the collider: itself or its body's root.
    Entry& Carrier(ColliderHandle h)
    {
        Entry& e = Get(h);
        return e.root >= 0 ? entries[static_cast<std::size_t>(e.root)] : e;
    }
    const Entry& Carrier(ColliderHandle h) const { return const_cast<Impl*>(this)->Carrier(h); }

    // For calls that need something to move: throws when neither the collider nor its root has a
    // body, where Carrier would return the static entry.
    Entry& Body(ColliderHandle h)
    {
        Entry& e = Carrier(h);
        if (e.bodyType == BodyType::Static)
            throw InvalidOperationException("The collider has no body.");
        return e;
    }

    // The far end of an endless query: beyond it there is nothing to hit.
    btScalar Reach(const btVector3& origin, btScalar maxDistance, btScalar inflate)
    {
        if (std::isfinite(maxDistance))
            return maxDistance;
        // Infinity cannot go into the ray's end point, as a direction component of 0 times
        // infinity is not a number. The farthest corner of everything in the broad phase serves
        // instead, plus the sphere's radius and 1 to spare.
        btVector3 min;
        btVector3 max;
        broadphase.getBroadphaseAabb(min, max);
        btScalar far = 0;
        for (int i = 0; i < 8; ++i)
        {
            // The bits of `i` choose min or max on each axis: 5 is binary 101 and gives max x, min
            // y, max z.
            const btVector3 corner(i & 1 ? max.x() : min.x(), i & 2 ? max.y() : min.y(),
                                   i & 4 ? max.z() : min.z());
            far = std::max(far, (corner - origin).length());
        }
        return far + inflate + 1;
    }

    // The broad phase's candidates of a query, kept across queries (which never nest) so that a
    // query allocates nothing once the buffer has grown.
    mutable std::vector<std::uint32_t> candidates;
    btAlignedObjectArray<const btDbvtNode*> rayStack;

    struct BoxCandidates : btBroadphaseAabbCallback
    {
        std::vector<std::uint32_t>* found = nullptr;
        bool process(const btBroadphaseProxy* proxy) override
        {
            found->push_back(static_cast<std::uint32_t>(
                static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex()));
            // True keeps the search going through the remaining overlaps.
            return true;
        }
    };

    const std::vector<std::uint32_t>& AlongRay(const btVector3& from, const btVector3& dir, btScalar length,
                                               btScalar inflate)
    {
        candidates.clear();
        btVector3 inverse;
        unsigned int signs[3];
        for (int i = 0; i < 3; ++i)
        {
            // A component of 0 gets a huge inverse in place of a division by zero, and counts as
            // positive in `signs`.
            inverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            signs[i] = inverse[i] < 0;
        }
        // Bounds are tested strictly: reach a little past the end so a face there still counts.
        const btScalar padded = length + 1e-3f + length * 1e-5f;
        // Growing the bounds by the radius turns the sweep of a sphere into a ray test. It lets in
        // a few too many near corners, which the exact cast sorts out.
        const btVector3 grow(inflate, inflate, inflate);
        // Both trees of the broad phase, as its own ray test walks them, on a stack kept across
        // queries instead of one allocated for every ray.
        struct Leaves : btDbvt::ICollide
        {
            std::vector<std::uint32_t>* found = nullptr;
            void Process(const btDbvtNode* leaf) override
            {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
                found->push_back(static_cast<std::uint32_t>(
                    static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex()));
            }
        } leaves;
        leaves.found = &candidates;
        const btVector3 to = from + dir * padded;
        for (btDbvt& tree : broadphase.m_sets)
            tree.rayTestInternal(tree.m_root, from, to, inverse, signs, padded, -grow, grow, rayStack,
                                 leaves);
        return WithChildren(candidates);
    }

    // Candidates from the broad phase, with the solid members behind each compound body found.
    const std::vector<std::uint32_t>& WithChildren(std::vector<std::uint32_t>& found) const
    {
        // The list grows inside the loop. Its starting length keeps the added members from being
        // scanned, and elements are read by index because push_back may move them.
        const std::size_t direct = found.size();
        for (std::size_t k = 0; k < direct; ++k)
        {
            const Entry& e = entries[found[k]];
            for (std::uint32_t c : e.children)
                if (c != found[k])
                    found.push_back(c);
        }
        // A member may arrive more than once, so duplicates go. Sorting also makes the order of
        // results follow the entry index and not the shape of the tree.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    // Entries whose bounds overlap the box, plus the solid members of any compound found. The
    // result lives in `candidates` and lasts until the next query.
    const std::vector<std::uint32_t>& InBox(const btVector3& min, const btVector3& max)
    {
        candidates.clear();
        BoxCandidates cb;
        cb.found = &candidates;
        broadphase.aabbTest(min, max, cb);
        return WithChildren(candidates);
    }

    void FindTriggerContacts();

    // As the dynamics world does at the start of its step: every kinematic object (kinematic
    // bodies, and the parts riding on a body) takes the velocity of its move since the last step.
    void SaveKinematicStates(btScalar dt)
    {
        for (std::uint32_t i : Bodies())
        {
            const Entry& e = entries[i];
            if (e.bodyType == BodyType::Kinematic && e.inWorld)
                SaveKinematicState(*e.body, dt);
            // Trigger members are the ones in the world; solid members move inside the root's
            // compound and need no velocity of their own.
            for (std::uint32_t m : e.members)
                if (entries[m].inWorld)
                    SaveKinematicState(*entries[m].body, dt);
        }
    }

    static void SaveKinematicState(btRigidBody& body, btScalar dt)
    {
        if (body.getActivationState() == ISLAND_SLEEPING || !body.isKinematicObject())
            return;
        // Placed, not moved, since the last step (as kinematic bodies walked by their objects
        // are): it stands still.
        if (body.getInterpolationWorldTransform() == body.getWorldTransform())
        {
            const btVector3 zero(0, 0, 0);
            body.setLinearVelocity(zero);
            body.setAngularVelocity(zero);
            body.setInterpolationLinearVelocity(zero);
            body.setInterpolationAngularVelocity(zero);
            return;
        }
        // Bullet derives the velocity from the way between the interpolation transform and the
        // current one: 0.1 units in a step of 0.02 seconds is 5 units a second. It then makes the
        // two transforms equal for the next step.
        body.saveKinematicState(dt);
    }
};

namespace
{

// Exact, with no tolerance: an object that crept by the smallest amount gets a new contact test,
// so small moves cannot add up unseen.
bool SameTransform(const btTransform& a, const btTransform& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (a.getBasis()[r][c] != b.getBasis()[r][c])
                return false;
    return a.getOrigin().x() == b.getOrigin().x() && a.getOrigin().y() == b.getOrigin().y() &&
           a.getOrigin().z() == b.getOrigin().z();
}

}  // namespace

// Works in three stages: collect the touching parts of each broad-phase pair with a trigger,
// reusing last step's answer where nothing changed; turn the parts into a sorted list of unique
// trigger pairs; compare that with the previous list to make exits and enters. The bodies'
// transforms and bounds must be final for the step before this runs.
void PhysicsWorld::Impl::FindTriggerContacts()
{
    // The parts of two objects that touch: entries behind the children of compound shapes.
    struct TouchCollector : btCollisionWorld::ContactResultCallback
    {
        const Impl* impl = nullptr;
        const btCollisionObject* first = nullptr;
        std::vector<std::pair<std::uint32_t, std::uint32_t>>* touched = nullptr;

        std::uint32_t Part(const btCollisionObjectWrapper* wrap, int index) const
        {
            // For a compound the index names the child, which leads to the member's entry. An
            // object with a plain shape has no children listed and stands for itself.
            const auto owner = static_cast<std::uint32_t>(wrap->getCollisionObject()->getUserIndex());
            const auto& children = impl->entries[owner].children;
            return index >= 0 && static_cast<std::size_t>(index) < children.size()
                       ? children[static_cast<std::size_t>(index)]
                       : owner;
        }

        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override
        {
            // The narrow phase also reports points a little apart. Touching starts at distance 0.
            if (cp.getDistance() > 0)
                return 0;
            const std::uint32_t pa = Part(a, indexA);
            const std::uint32_t pb = Part(b, indexB);
            // Bullet may hand the two objects over in either order; comparing with `first` keeps
            // the parts in the order of the answer.
            if (a->getCollisionObject() == first)
                touched->emplace_back(pa, pb);
            else
                touched->emplace_back(pb, pa);
            return 0;
        }
    };
    // Bounds stand as they are after the step: only the pairs the broad phase keeps.
    broadphase.calculateOverlappingPairs(&dispatcher);
    // The previous answers stay intact in `answers` and `parts` while the new ones are gathered.
    nextAnswers.clear();
    nextParts.clear();
    // Whether anything the touching pairs follow from may differ from the last step.
    bool changed = editions != editionsSeen;
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int k = 0; k < pairs.size(); ++k)
    {
        auto* a = static_cast<btCollisionObject*>(pairs[k].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[k].m_pProxy1->m_clientObject);
        const auto ia = static_cast<std::uint32_t>(a->getUserIndex());
        const auto ib = static_cast<std::uint32_t>(b->getUserIndex());
        // Contacts between two solid objects are the solver's business and raise no events.
        if (!entries[ia].trigger && !entries[ib].trigger)
            continue;
        Answer answer{(static_cast<std::uint64_t>(ia) << 32) | ib,
                      a->getWorldTransform(),
                      b->getWorldTransform(),
                      entries[ia].shapeRevision,
                      entries[ib].shapeRevision,
                      static_cast<std::uint32_t>(nextParts.size()),
                      0};
        // The pair array keeps its order from step to step unless pairs come or go: look where the
        // pair stood last time first.
        const std::size_t at = nextAnswers.size();
        const Answer* last =
            at < answers.size() && answers[at].objects == answer.objects ? &answers[at] : nullptr;
        // Another pair stands here now, so pairs came, went or changed places. The touching list
        // must be made again, but the answer may still be found further along.
        if (last == nullptr)
        {
            changed = true;
            const auto found = std::find_if(answers.begin(), answers.end(),
                                            [&](const Answer& x) { return x.objects == answer.objects; });
            last = found != answers.end() ? &*found : nullptr;
        }
        if (keepAnswers && last != nullptr && last->firstShape == answer.firstShape &&
            last->secondShape == answer.secondShape && SameTransform(last->first, answer.first) &&
            SameTransform(last->second, answer.second))
        {
            // Copies the old slice: begin 3 and count 2 bring over parts 3 and 4.
            nextParts.insert(nextParts.end(), parts.begin() + last->begin,
                             parts.begin() + last->begin + last->count);
        }
        else
        {
            changed = true;
            TouchCollector cb;
            cb.impl = this;
            cb.first = a;
            cb.touched = &nextParts;
            // The collector appends what touches to `nextParts`; the slice's length is read off
            // afterwards.
            world.contactPairTest(a, b, cb);
        }
        answer.count = static_cast<std::uint32_t>(nextParts.size()) - answer.begin;
        nextAnswers.push_back(answer);
    }
    // Catches pairs lost from the end: with A, B, C last time and A, B now, each remaining pair
    // was found in its place and only the sizes differ.
    changed = changed || nextAnswers.size() != answers.size();
    answers.swap(nextAnswers);
    parts.swap(nextParts);
    // Cleared before the early return too, or a quiet step would report the last step's events
    // again.
    events.clear();
    // The same answers and the same colliders as the last step: the same pairs touch, and nothing
    // enters or leaves.
    if (!changed)
        return;
    editionsSeen = editions;

    now.clear();
    for (const auto& [i, j] : parts)
    {
        const Entry& ei = entries[i];
        const Entry& ej = entries[j];
        // Each pair of parts is judged by its own flags, because a compound can mix them: if the
        // root is a trigger and its member solid, the member's contact with a solid collider
        // raises nothing.
        if (i == j || !ei.alive || !ei.enabled || !ej.alive || !ej.enabled || (!ei.trigger && !ej.trigger))
            continue;
        if (entries[RootOf(i)].bodyType == BodyType::Static &&
            entries[RootOf(j)].bodyType == BodyType::Static)
            continue;
        // The trigger comes first; of two triggers, the one made first.
        const bool iFirst = ei.trigger && (!ej.trigger || i < j);
        now.push_back(
            {PairKey(i, j), iFirst ? Pair{HandleOf(i), HandleOf(j)} : Pair{HandleOf(j), HandleOf(i)}});
    }
    // One entry a pair of colliders, however many parts of theirs touch (the same two colliders
    // give the same pair, so which one stays does not matter).
    const auto byKey = [](const Touch& x, const Touch& y) { return x.key < y.key; };
    std::sort(now.begin(), now.end(), byKey);
    now.erase(
        std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        now.end());

    // Both lists are sorted by key, so one walk finds what left. With 3, 5, 8 before and 5, 9 now,
    // it reports exits for 3 and 8; the walk below then reports an enter for 9.
    auto was = touching.begin();
    for (const Touch& t : now)
    {
        for (; was != touching.end() && was->key < t.key; ++was)
            events.push_back({TriggerEvent::Kind::Exit, was->pair.trigger, was->pair.other});
        if (was != touching.end() && was->key == t.key)
            ++was;
    }
    for (; was != touching.end(); ++was)
        events.push_back({TriggerEvent::Kind::Exit, was->pair.trigger, was->pair.other});
    // A second walk instead of one combined, which puts all exits of a step ahead of its enters.
    auto is = touching.begin();
    for (const Touch& t : now)
    {
        while (is != touching.end() && is->key < t.key)
            ++is;
        if (is == touching.end() || is->key != t.key)
            events.push_back({TriggerEvent::Kind::Enter, t.pair.trigger, t.pair.other});
    }
    // The old list's storage moves to `now` for the next step.
    touching.swap(now);
}

ColliderShape ColliderShape::Box(Vector3 center, Vector3 size)
{
    ColliderShape s;
    s.type = ColliderShapeType::Box;
    s.center = center;
    s.size = size;
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius)
{
    ColliderShape s;
    s.type = ColliderShapeType::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Capsule(Vector3 center, float radius, float height, int direction)
{
    ColliderShape s;
    s.type = ColliderShapeType::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the full Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

ColliderHandle PhysicsWorld::CreateCollider(const ColliderShape& shape, const Pose& pose, int layer,
                                            bool isTrigger, Collider* owner)
{
    // Checked before a slot is taken, so a bad layer leaves the world unchanged.
    if (layer < 0 || layer >= LayerMask::LayerCount)
        throw ArgumentOutOfRangeException("layer", "Layer must be between 0 and 31.");
    std::uint32_t index;
    if (!_impl->freeSlots.empty())
    {
        index = _impl->freeSlots.back();
        _impl->freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(_impl->entries.size());
        _impl->entries.emplace_back();
    }
    // Fetched after the growth above, which may have moved the entries.
    auto& e = _impl->entries[index];
    // Read before the entry is wiped, and one higher than the slot's last collider, so that
    // handles to that one stay invalid.
    const std::uint32_t generation = e.generation + 1;
    e = Impl::Entry{};
    e.generation = generation;
    e.alive = true;
    e.shape = shape;
    e.pose = pose;
    e.layer = layer;
    e.trigger = isTrigger;
    e.owner = owner;
    // The collider starts static, so the list of bodies is not affected; SetBodyType gives it a
    // body later.
    _impl->Rebuild(index);
    ++_impl->liveCount;
    return {index, generation};
}

void PhysicsWorld::DestroyCollider(ColliderHandle handle)
{
    // A second destroy of the same handle does nothing, unlike most calls here, which throw.
    if (!IsValid(handle))
        return;
    auto& impl = *_impl;
    // Release takes the member off this list, which ends the loop. The members live on as
    // colliders of their own where they stand.
    while (!impl.entries[handle.index].members.empty())
        impl.Release(impl.entries[handle.index].members.back());
    const std::int64_t root = impl.entries[handle.index].root;
    if (root >= 0)
    {
        impl.Release(handle.index);
        // The root's compound still lists this collider's part, so it is rebuilt without it before
        // the entry goes.
        impl.Rebuild(static_cast<std::uint32_t>(root));
    }
    auto& e = impl.entries[handle.index];
    if (e.inWorld)
        impl.world.removeRigidBody(e.body.get());
    // No exit is reported for a destroyed collider. It also keeps a later collider in this slot
    // from inheriting pairs, whose keys are made of indices.
    impl.ForgetPairs(handle.index);
    impl.bodiesChanged = impl.bodiesChanged || e.bodyType != BodyType::Static;
    // The one value that outlives the collider; the next one made in this slot counts on from it.
    const std::uint32_t generation = e.generation;
    e = Impl::Entry{};
    e.generation = generation;
    _impl->freeSlots.push_back(handle.index);
    --_impl->liveCount;
}

bool PhysicsWorld::IsValid(ColliderHandle handle) const
{
    return handle.index < _impl->entries.size() && _impl->entries[handle.index].alive &&
           _impl->entries[handle.index].generation == handle.generation;
}

Collider* PhysicsWorld::Owner(ColliderHandle handle) const
{
    return _impl->Get(handle).owner;
}

void PhysicsWorld::SetEnabled(ColliderHandle handle, bool enabled)
{
    auto& e = _impl->Get(handle);
    if (e.enabled == enabled)
        return;
    e.enabled = enabled;
    ++_impl->editions;
    if (enabled)
    {
        _impl->Place(e);
        if (!_impl->SolidMember(e))
        {
            _impl->world.addRigidBody(e.body.get());
            e.inWorld = true;
            if (!e.useGravity)
                e.body->setGravity(btVector3(0, 0, 0));
        }
    }
    else
    {
        // A solid member has no object of its own in the world to remove.
        if (e.inWorld)
            _impl->world.removeRigidBody(e.body.get());
        e.inWorld = false;
        // Switching off is silent: the pairs go without an exit, and switching on again while
        // touching gives a new enter.
        _impl->ForgetPairs(handle.index);
    }
    if (e.root >= 0)
    {
        const auto root = static_cast<std::uint32_t>(e.root);
        // The root's compound holds enabled solid members only, so it is made again with or
        // without this one, and the offsets are fitted to it.
        _impl->Rebuild(root);
        _impl->Arrange(root);
    }
}

bool PhysicsWorld::IsEnabled(ColliderHandle handle) const
{
    return _impl->Get(handle).enabled;
}

void PhysicsWorld::SetShape(ColliderHandle handle, const ColliderShape& shape)
{
    _impl->Get(handle).shape = shape;
    _impl->Refresh(handle.index);
}

const ColliderShape& PhysicsWorld::GetShape(ColliderHandle handle) const
{
    return _impl->Get(handle).shape;
}

void PhysicsWorld::SetLayer(ColliderHandle handle, int layer)
{
    if (layer < 0 || layer >= LayerMask::LayerCount)
        throw ArgumentOutOfRangeException("layer", "Layer must be between 0 and 31.");
    // Layers filter queries and not contacts, so nothing in Bullet has to be rebuilt.
    _impl->Get(handle).layer = layer;
}

int PhysicsWorld::GetLayer(ColliderHandle handle) const
{
    return _impl->Get(handle).layer;
}

void PhysicsWorld::SetTrigger(ColliderHandle handle, bool isTrigger)
{
    auto& e = _impl->Get(handle);
    if (e.trigger == isTrigger)
        return;
    e.trigger = isTrigger;
    // The stored pairs say which side is the trigger, which no longer holds. Pairs that still
    // qualify come back as new enters on the next step.
    _impl->ForgetPairs(handle.index);
    _impl->Refresh(handle.index);
}

bool PhysicsWorld::IsTrigger(ColliderHandle handle) const
{
    return _impl->Get(handle).trigger;
}

void PhysicsWorld::SetPose(ColliderHandle handle, const Pose& pose)
{
    auto& e = _impl->Get(handle);
    // The scale is built into the Bullet shape, so a new one needs a rebuild, while a mere move
    // gets by with a placement.
    const bool rescaled = !ExactlyEqual(e.pose.scale, pose.scale);
    e.pose = pose;
    // Being placed overrides a move asked for earlier and not yet carried out.
    e.movePosition.reset();
    e.moveRotation.reset();
    if (rescaled)
        _impl->Refresh(handle.index);
    else
        _impl->Place(e);
    // A body of one collider keeps its shape's offset in its own frame: nothing to arrange.
    const std::uint32_t root = _impl->RootOf(handle.index);
    // The part stays where it was placed and the other parts stay where they were; it is their
    // offsets in the body's frame that change.
    if (!_impl->entries[root].members.empty())
        _impl->Arrange(root);
}

const Pose& PhysicsWorld::GetPose(ColliderHandle handle) const
{
    return _impl->Get(handle).pose;
}

void PhysicsWorld::SetBodyType(ColliderHandle handle, BodyType type, float mass)
{
    auto& e = _impl->Get(handle);
    _impl->bodiesChanged = _impl->bodiesChanged || e.bodyType != type;
    e.bodyType = type;
    e.mass = mass;
    if (type == BodyType::Static)
    {
        // Without a body there is nothing to move.
        e.constraints = RigidbodyConstraints::None;
        e.movePosition.reset();
        e.moveRotation.reset();
    }
    _impl->Rebuild(handle.index);
}

BodyType PhysicsWorld::GetBodyType(ColliderHandle handle) const
{
    return _impl->Carrier(handle).bodyType;
}

void PhysicsWorld::SetBodyMembers(ColliderHandle root, const std::vector<ColliderHandle>& members)
{
    auto& impl = *_impl;
    // All handles are checked before the first change, so a dead one throws with the bodies still
    // as they were.
    impl.Get(root);
    for (ColliderHandle m : members)
        impl.Get(m);
    impl.Release(root.index);
    // The list given replaces the old one: former members become colliders of their own first.
    while (!impl.entries[root.index].members.empty())
        impl.Release(impl.entries[root.index].members.back());
    for (ColliderHandle m : members)
    {
        // The root itself may be in the list, and a collider named twice already has this root the
        // second time; both are passed over.
        if (m.index == root.index || impl.entries[m.index].root == static_cast<std::int64_t>(root.index))
            continue;
        // A new member that was a root lets its own members go, which keeps bodies one level deep.
        while (!impl.entries[m.index].members.empty())
            impl.Release(impl.entries[m.index].members.back());
        if (const std::int64_t old = impl.entries[m.index].root; old >= 0)
        {
            impl.Release(m.index);
            // The body it leaves is rebuilt at once, as that compound still lists the part.
            impl.Rebuild(static_cast<std::uint32_t>(old));
        }
        auto& e = impl.entries[m.index];
        e.root = root.index;
        impl.bodiesChanged = impl.bodiesChanged || e.bodyType != BodyType::Static;
        // A member gives up a body of its own, along with pending moves and constraints: from now
        // on the root's settings apply.
        e.bodyType = BodyType::Static;
        e.movePosition.reset();
        e.moveRotation.reset();
        e.constraints = RigidbodyConstraints::None;
        impl.entries[root.index].members.push_back(m.index);
        impl.ForgetPairs(m.index);
        impl.Rebuild(m.index);
    }
    // The root comes last because its compound points at the members' Bullet shapes, which the
    // loop has just made. Arrange then computes the members' offsets.
    impl.Rebuild(root.index);
    impl.Arrange(root.index);
}

ColliderHandle PhysicsWorld::BodyOf(ColliderHandle handle) const
{
    // Called for its check alone: throws on a dead handle.
    _impl->Get(handle);
    return _impl->HandleOf(_impl->RootOf(handle.index));
}

void PhysicsWorld::SetMass(ColliderHandle handle, float mass)
{
    auto& e = _impl->Get(handle);
    e.mass = mass;
    // For other types the mass is stored and takes effect once the body becomes dynamic. The
    // rebuild works out the inertia anew and keeps the velocity.
    if (e.bodyType == BodyType::Dynamic)
        _impl->Rebuild(handle.index);
}

void PhysicsWorld::SetUseGravity(ColliderHandle handle, bool useGravity)
{
    auto& e = _impl->Get(handle);
    e.useGravity = useGravity;
    _impl->Rebuild(handle.index);
}

void PhysicsWorld::SetConstraints(ColliderHandle handle, RigidbodyConstraints constraints)
{
    auto& e = _impl->Body(handle);
    e.constraints = constraints;
    _impl->ApplyConstraints(e);
}

RigidbodyConstraints PhysicsWorld::GetConstraints(ColliderHandle handle) const
{
    return _impl->Carrier(handle).constraints;
}

Vector3 PhysicsWorld::GetVelocity(ColliderHandle handle) const
{
    const auto& e = _impl->Carrier(handle);
    return e.bodyType == BodyType::Static ? Vector3{} : FromBt(e.body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(ColliderHandle handle, Vector3 velocity)
{
    auto& e = _impl->Body(handle);
    // Frozen axes have factor 0 and stay at rest: with FreezePositionY, (1,2,3) becomes (1,0,3).
    e.body->setLinearVelocity(ToBt(velocity) * e.body->getLinearFactor());
}

Vector3 PhysicsWorld::GetAngularVelocity(ColliderHandle handle) const
{
    const auto& e = _impl->Carrier(handle);
    return e.bodyType == BodyType::Static ? Vector3{} : FromBt(e.body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(ColliderHandle handle, Vector3 velocity)
{
    auto& e = _impl->Body(handle);
    e.body->setAngularVelocity(ToBt(velocity) * e.body->getAngularFactor());
}

namespace
{

// `at` is measured from the body's origin. Forces gather until the next step, while impulses
// change the velocity at once. The two modes that ignore mass multiply by it, since Bullet divides
// it out again: acceleration 3 on mass 2 is a force of 6.
void Push(btRigidBody& body, const btVector3& amount, const btVector3& at, ForceMode mode, btScalar mass)
{
    switch (mode)
    {
        case ForceMode::Force:
            body.applyForce(amount, at);
            break;
        case ForceMode::Acceleration:
            body.applyForce(amount * mass, at);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(amount, at);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(amount * mass, at);
            break;
    }
}

}  // namespace

void PhysicsWorld::AddForce(ColliderHandle handle, Vector3 force, ForceMode mode)
{
    auto& e = _impl->Body(handle);
    // A kinematic body ignores forces without complaint; a collider with no body has already
    // thrown above.
    if (e.bodyType != BodyType::Dynamic)
        return;
    Push(*e.body, ToBt(force), btVector3(0, 0, 0), mode, e.mass);
}

void PhysicsWorld::AddExplosionForce(ColliderHandle handle, float force, Vector3 center, float radius,
                                     float upwardsModifier, ForceMode mode)
{
    auto& e = _impl->Body(handle);
    if (e.bodyType != BodyType::Dynamic)
        return;
    const btVector3 c = ToBt(center);
    // The push lands on the point of the carrier's own shape nearest to the centre; the shapes of
    // its members are not considered.
    const btVector3 contact = PhysicsDetail::ClosestPoint(e.Geometry(), c);
    const btScalar distance = (contact - c).length();
    if (radius > 0 && distance > radius)
        return;
    // Fades evenly with distance: force 100, radius 10 and distance 4 give 60. A radius of 0 or
    // less means full force at any distance.
    const btScalar magnitude = radius > 0 ? force * (1 - distance / radius) : force;
    // The centre is lowered for the direction alone, which tilts the push upwards; the distance
    // above still uses the true centre.
    btVector3 direction = contact - (c - btVector3(0, upwardsModifier, 0));
    // The point and the lowered centre coincide, so there is no direction, and normalising would
    // divide by zero.
    if (direction.length2() < 1e-10f)
        return;
    direction.normalize();
    Push(*e.body, direction * magnitude, contact - e.body->getWorldTransform().getOrigin(), mode, e.mass);
}

void PhysicsWorld::MovePosition(ColliderHandle handle, Vector3 position)
{
    // Noted for the next step, which carries it out; a second call before then replaces the first.
    _impl->Body(handle).movePosition = ToBt(position);
}

void PhysicsWorld::MoveRotation(ColliderHandle handle, Quaternion rotation)
{
    _impl->Body(handle).moveRotation = ToBt(rotation);
}

Vector3 PhysicsWorld::Gravity() const
{
    return FromBt(_impl->world.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 gravity)
{
    _impl->world.setGravity(ToBt(gravity));
    for (auto& e : _impl->entries)
    {
        if (e.inWorld && !e.useGravity)
            e.body->setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Step(float dt)
{
    auto& impl = *_impl;
    impl.moved.clear();
    // Counted before moves are stamped with it, which is what MovedByLastStep compares.
    ++impl.steps;
    bool anyDynamic = false;
    for (std::uint32_t i : impl.Bodies())
    {
        auto& e = impl.entries[i];
        anyDynamic = anyDynamic || (e.inWorld && e.bodyType == BodyType::Dynamic);
        if (!e.movePosition && !e.moveRotation)
            continue;
        e.movedAtStep = impl.steps;
        if (e.inWorld)
            impl.moved.push_back(i);
        // Starts from the current transform, so a move of position alone keeps the rotation, and
        // the other way round.
        btTransform xf = e.body->getWorldTransform();
        if (e.movePosition)
            xf.setOrigin(*e.movePosition);
        if (e.moveRotation)
            xf.setRotation(*e.moveRotation);
        e.movePosition.reset();
        e.moveRotation.reset();
        // A kinematic body keeps its old interpolation pose so that it sweeps and pushes.
        e.body->setWorldTransform(xf);
        // A dynamic body jumps to its target: with both transforms equal, Bullet sees no movement
        // in between.
        if (e.bodyType == BodyType::Dynamic)
            e.body->setInterpolationWorldTransform(xf);
        e.pose.position = FromBt(xf.getOrigin());
        e.pose.rotation = FromBt(xf.getRotation());
        e.geometryStale = true;
    }
    // The dynamics world steps only when its solver has something to move; it takes the bounds of
    // every moving body first, and moves the dynamic ones after that.
    const bool solverSteps = dt > 0 && !btFuzzyZero(dt);
    // With 0 as the limit of substeps Bullet takes a single step of exactly `dt`, with no
    // splitting and no remainder carried over.
    if (anyDynamic && dt > 0)
        impl.world.stepSimulation(dt, 0, dt);
    if (anyDynamic && solverSteps)
    {
        // Bullet took the bounds before it moved these bodies. They are refreshed so that queries
        // and the trigger search see where the bodies ended up.
        for (std::uint32_t i : impl.Bodies())
        {
            auto& e = impl.entries[i];
            if (e.inWorld && e.bodyType == BodyType::Dynamic && e.body->isActive())
                impl.world.updateSingleAabb(e.body.get());
        }
    }
    else
    {
        // What its step would have left behind: the kinematic bodies' velocities, and the bounds
        // of the bodies just moved.
        if (solverSteps)
            impl.SaveKinematicStates(dt);
        for (std::uint32_t i : impl.moved)
            impl.world.updateSingleAabb(impl.entries[i].body.get());
    }
    for (std::uint32_t i : impl.Bodies())
    {
        auto& e = impl.entries[i];
        // A switched-off body did not move, so its pose and its members stay as they are.
        if (!e.inWorld)
            continue;
        if (e.bodyType == BodyType::Dynamic)
        {
            const btTransform& xf = e.body->getWorldTransform();
            e.pose.position = FromBt(xf.getOrigin());
            e.pose.rotation = FromBt(xf.getRotation());
            e.geometryStale = true;
        }
        // Members of kinematic bodies follow here as well, from the transform set at the top of
        // the step.
        if (!e.members.empty())
            impl.Follow(i);
    }
    // Last, once bodies, members and bounds stand where this step leaves them.
    impl.FindTriggerContacts();
}

void PhysicsWorld::SetKeepRestingAnswers(bool keep)
{
    // With false, each pair with a trigger goes through the narrow phase on every step, whether it
    // moved or not.
    _impl->keepAnswers = keep;
}

bool PhysicsWorld::MovedByLastStep(ColliderHandle handle) const
{
    // Before the first step both counts are 0 and would look like a match, hence the second
    // condition.
    return _impl->Carrier(handle).movedAtStep == _impl->steps && _impl->steps != 0;
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const
{
    return _impl->events;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask) const
{
    auto& impl = *_impl;
    btVector3 d = ToBt(direction);
    // Written as a negation so that a distance that is not a number is refused along with 0 and
    // below. `hit` is left untouched when nothing is found.
    if (d.length2() < 1e-10f || !(maxDistance > 0))
        return false;
    d.normalize();
    const btVector3 o = ToBt(origin);
    const btScalar reach = impl.Reach(o, maxDistance, 0);
    bool found = false;
    btScalar best = reach;
    for (std::uint32_t i : impl.AlongRay(o, d, reach, 0))
    {
        const auto& e = impl.entries[i];
        if (!impl.Queryable(e, layerMask))
            continue;
        PhysicsDetail::RayResult r;
        // `best` shrinks with each hit, so shapes farther away drop out early. A collider that
        // contains the origin reports StartsInside and is passed over.
        if (PhysicsDetail::CastRay(e.Geometry(), o, d, best, 0, r) != RayOutcome::Hit)
            continue;
        // At equal distance the first one found stays, which is the lower index. `found` lets a
        // first hit exactly at the end of the ray count.
        if (found && r.distance >= best)
            continue;
        found = true;
        best = r.distance;
        hit.collider = e.owner;
        hit.handle = impl.HandleOf(i);
        hit.distance = r.distance;
        hit.normal = FromBt(r.normal);
        hit.point = FromBt(o + d * r.distance);
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, int layerMask) const
{
    auto& impl = *_impl;
    std::vector<RaycastHit> hits;
    btVector3 d = ToBt(direction);
    // Unlike Raycast, a distance of 0 is allowed and still reports what the sphere overlaps where
    // it stands.
    if (d.length2() < 1e-10f || maxDistance < 0)
        return hits;
    d.normalize();
    const btVector3 o = ToBt(origin);
    const btScalar r = std::max(0.0f, radius);
    const btScalar reach = impl.Reach(o, maxDistance, r);
    std::vector<std::pair<RaycastHit, std::uint32_t>> swept;
    for (std::uint32_t i : impl.AlongRay(o, d, reach, r))
    {
        const auto& e = impl.entries[i];
        if (!impl.Queryable(e, layerMask))
            continue;
        RaycastHit h;
        h.collider = e.owner;
        h.handle = impl.HandleOf(i);
        // Already touching at the start: reported at distance 0 with the normal facing back along
        // the cast and the point left at zero. These come ahead of all swept hits, in index order.
        if (PhysicsDetail::DistanceTo(e.Geometry(), o) <= r)
        {
            h.normal = FromBt(-d);
            hits.push_back(h);
            continue;
        }
        PhysicsDetail::RayResult res;
        if (PhysicsDetail::CastRay(e.Geometry(), o, d, reach, r, res) != RayOutcome::Hit)
            continue;
        h.distance = res.distance;
        h.normal = FromBt(res.normal);
        // From the sphere's centre at the hit, back along the normal by the radius. A sphere of
        // radius 1 cast from the origin along x at a face at x = 5 stops at 4 with normal
        // (-1,0,0), which gives the point (5,0,0).
        h.point = FromBt(o + d * res.distance - res.normal * r);
        swept.emplace_back(h, i);
    }
    // Stable, so hits at the same distance stay in index order.
    std::stable_sort(swept.begin(), swept.end(),
                     [](const auto& a, const auto& b) { return a.first.distance < b.first.distance; });
    for (auto& [h, i] : swept)
        hits.push_back(h);
    return hits;
}

std::vector<ColliderHandle> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask) const
{
    auto& impl = *_impl;
    std::vector<ColliderHandle> found;
    const btVector3 c = ToBt(center);
    const btScalar r = std::max(0.0f, radius);
    // The box is a little larger than the sphere so that rounding does not lose a shape that just
    // touches; the exact test below uses the true radius, and touching counts.
    const btScalar pad = r + 1e-4f;
    const btVector3 grow(pad, pad, pad);
    for (std::uint32_t i : impl.InBox(c - grow, c + grow))
    {
        const auto& e = impl.entries[i];
        if (impl.Queryable(e, layerMask) && PhysicsDetail::DistanceTo(e.Geometry(), c) <= r)
            found.push_back(impl.HandleOf(i));
    }
    return found;
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, int layerMask) const
{
    return !OverlapSphere(center, radius, layerMask).empty();
}

Vector3 PhysicsWorld::ClosestPoint(ColliderHandle handle, Vector3 point) const
{
    // Works for a disabled collider too, since neither the enabled flag nor the layer is asked.
    return FromBt(PhysicsDetail::ClosestPoint(_impl->Get(handle).Geometry(), ToBt(point)));
}

std::size_t PhysicsWorld::ColliderCount() const
{
    return _impl->liveCount;
}

}  // namespace Engine
