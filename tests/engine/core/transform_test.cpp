/*
 * Checks how transforms behave in a scene graph: pose arithmetic down a parent chain, reparenting,
 * looking at a target, sibling order and the active state. Each test builds a small hierarchy
 * through the fixture's Make, changes it through one transform and reads the result back through
 * others. The expected numbers are worked out by hand and compared with a tolerance where rotation
 * is involved, while links between objects are compared by address.
 */
#include <gtest/gtest.h>

#include "engine/core/exceptions.h"
#include "tests/engine/core/world_fixture.h"

namespace EngineTest
{
namespace
{

using Engine::Quaternion;
using Engine::Vector3;

class TransformTest : public WorldFixture
{
protected:
    // Without a parent the new object becomes a root of the scene. The returned reference points
    // into an object of the scene, so it must not be used after that object is destroyed.
    Engine::Transform& Make(const char* name, Engine::Transform* parent = nullptr)
    {
        return scene.CreateGameObject(name, parent)->transform();
    }
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    // Compared per component, since sines, cosines and square roots in float rarely give exact
    // values.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTest, WorldPoseComposesTranslationRotationAndScaleDownTheChain)
{
    Engine::Transform& parent = Make("Parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));  // local +z becomes world +x
    parent.SetLocalScale({2, 2, 2});
    Engine::Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalRotation(Quaternion::Euler(0, 90, 0));

    // The child's offset (0, 0, 1) is first scaled to (0, 0, 2), then turned to (2, 0, 0), then
    // moved by 10 along x.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {0, 0, -1});
    ExpectNear(child.right(), {-1, 0, 0});
    ExpectNear(child.up(), {0, 1, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.rotation().eulerAngles(), {0, 180, 0});

    const Vector3 somewhere{3, -4, 5};
    ExpectNear(child.TransformPoint(child.InverseTransformPoint(somewhere)), somewhere);
    ExpectNear(parent.InverseTransformDirection(parent.TransformDirection({1, 2, 3})), {1, 2, 3});
    // A vector takes scale and rotation but no translation: (1, 0, 0) doubles and turns to -z.
    ExpectNear(parent.TransformVector({1, 0, 0}), {0, 0, -2});

    child.SetPosition({0, 5, 0});
    ExpectNear(child.position(), {0, 5, 0});
    // The way back: (0, 5, 0) minus the parent's position is (-10, 5, 0), unturned (0, 5, -10),
    // halved (0, 2.5, -5).
    ExpectNear(child.localPosition(), {0, 2.5f, -5});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalPoseAsAsked)
{
    Engine::Transform& a = Make("A");
    a.SetPosition({5, 0, 0});
    a.SetRotation(Quaternion::Euler(0, 90, 0));
    Engine::Transform& b = Make("B");
    b.SetPosition({1, 2, 3});

    b.SetParent(&a);
    ExpectNear(b.position(), {1, 2, 3});
    ExpectNear(b.forward(), {0, 0, 1});
    EXPECT_EQ(scene.rootCount(), 1);

    // Seen from a, b lies at (-4, 2, 3) in world axes, which the undone quarter turn makes (-3, 2,
    // -4).
    const Vector3 local = b.localPosition();
    b.SetParent(nullptr, false);  // the local pose is kept, so the world pose changes
    ExpectNear(b.position(), local);
    b.SetParent(&a, false);
    ExpectNear(b.localPosition(), local);
    ExpectNear(b.position(), a.TransformPoint(local));

    // b is already a child of a, so this would close a cycle.
    EXPECT_THROW(a.SetParent(&b), Engine::ArgumentException);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget)
{
    Engine::Transform& eye = Make("Eye");
    eye.SetPosition({1, 0, 1});
    eye.LookAt(Vector3{1, 0, -4});
    ExpectNear(eye.forward(), {0, 0, -1});
    ExpectNear(eye.up(), {0, 1, 0});
    eye.LookAt(Vector3{4, 4, 1});
    ExpectNear(eye.forward(), Vector3(3, 4, 0).normalized());
}

TEST_F(TransformTest, ChildrenByNameAndSiblingOrder)
{
    Engine::Transform& root = Make("Root");
    Engine::Transform& a = Make("A", &root);
    Engine::Transform& b = Make("B", &root);
    Engine::Transform& deep = Make("Deep", &b);

    EXPECT_EQ(root.Find("B"), &b);
    EXPECT_EQ(root.Find("Deep"), nullptr);  // direct children only
    EXPECT_EQ(root.Find("B/Deep"), &deep);
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.GetChild(1), &b);
    EXPECT_THROW(root.GetChild(2), Engine::ArgumentOutOfRangeException);

    // The order goes from A, B to B, A here, and back to A, B when a takes index 0.
    b.SetAsFirstSibling();
    EXPECT_EQ(b.GetSiblingIndex(), 0);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &a);
    EXPECT_TRUE(deep.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(deep));
    EXPECT_EQ(&deep.root(), &root);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates)
{
    Engine::Transform& hidden = Make("Hidden");
    hidden.gameObject().SetActive(false);
    Engine::Transform& item = Make("Item");
    // The item's own active flag is never touched; its state in the hierarchy follows the parent,
    // so leaving the parent brings it back.
    item.SetParent(&hidden);
    EXPECT_FALSE(item.gameObject().activeInHierarchy());
    item.SetParent(nullptr);
    EXPECT_TRUE(item.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace EngineTest
