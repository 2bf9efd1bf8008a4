/*
 * Checks what cameras and renderers work out without drawing: screen positions, visibility, world
 * bounds, material copies and particle lifetimes. The fixture sets up one camera at the origin
 * looking along +z, with a 90 degree view on a 1920 by 1080 screen. At depth 10 that view reaches
 * 10 up and about 17.8 to each side, and most visibility checks rest on those numbers. Visibility
 * is asked of a renderer, which tests its world box against the enabled cameras of its world.
 * Particle tests run whole frames through a headless runner.
 */
#include "engine/render/renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine
{
namespace
{

class RenderWorld : public ::testing::Test
{
protected:
    RenderWorld() : scene(world.sceneManager().CreateScene("Arena"))
    {
        Screen::Of(world).SetResolution(1920, 1080);
        GameObject* rig = scene.CreateGameObject("Main Camera");
        rig->SetTag(std::string(Camera::MainCameraTag));
        rig->transform().SetPosition({0, 0, 0});
        camera = rig->AddComponent<Camera>();
        camera->SetFieldOfView(90.0f);
    }

    // The mesh keeps its default local bounds unless the test sets others.
    MeshRenderer* MeshAt(Vector3 position, const char* name = "Unit")
    {
        GameObject* object = scene.CreateGameObject(name);
        object->transform().SetPosition(position);
        return object->AddComponent<MeshRenderer>();
    }

    // Must stay declared before the scene reference: members are initialised in declaration order,
    // and the constructor gets the scene from this world.
    World world;
    Scene& scene;
    Camera* camera = nullptr;
};

TEST_F(RenderWorld, WorldToScreenOfKnownPoints)
{
    EXPECT_EQ(Camera::main(world), camera);
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
    // The third component is the depth in world units, not a value scaled to 0..1.
    EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
    // With a 90 degree view, 10 ahead the top edge is 10 up.
    Vector3 top = camera->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(top.y, 1080.0f, 1e-2f);
    // Half the view's width at depth 10 is 10 * 16 / 9, about 17.8, so this point lies on the left
    // edge, where viewport x is 0.
    Vector3 viewport = camera->WorldToViewportPoint({-10.0f * 16.0f / 9.0f, 0, 10});
    EXPECT_NEAR(viewport.x, 0.0f, 1e-5f);

    // Camera and point both shift by 5, so the point is back in the middle of the screen.
    camera->transform().SetPosition({5, 0, 0});
    EXPECT_NEAR(camera->WorldToScreenPoint({5, 0, 10}).x, 960.0f, 1e-3f);
}

TEST_F(RenderWorld, VisibleOnlyInsideAnEnabledCamerasFrustum)
{
    MeshRenderer* ahead = MeshAt({0, 0, 10});
    // At depth 10 the view ends near x = 17.8, so 40 is far outside it.
    MeshRenderer* aside = MeshAt({40, 0, 10});
    MeshRenderer* behind = MeshAt({0, 0, -10});
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_FALSE(aside->IsVisible());
    EXPECT_FALSE(behind->IsVisible());

    ahead->SetEnabled(false);
    EXPECT_FALSE(ahead->IsVisible());
    ahead->SetEnabled(true);
    ahead->gameObject().SetActive(false);
    EXPECT_FALSE(ahead->IsVisible());
    // Switched back on so that the next check fails because of the camera and nothing else.
    ahead->gameObject().SetActive(true);

    // With its only camera disabled, the world has no main camera and nothing in it is visible.
    camera->SetEnabled(false);
    EXPECT_FALSE(ahead->IsVisible());
    EXPECT_EQ(Camera::main(world), nullptr);

    // A second camera looking back sees what is behind the first.
    GameObject* rear = scene.CreateGameObject("Rear");
    rear->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    rear->AddComponent<Camera>();
    EXPECT_TRUE(behind->IsVisible());
    EXPECT_FALSE(ahead->IsVisible());
}

TEST_F(RenderWorld, BoundsFollowTheObjectAndDecideVisibilityAtTheEdge)
{
    MeshRenderer* wide = MeshAt({20, 0, 10});
    EXPECT_FALSE(wide->IsVisible());
    // The second argument is the full size, so the box reaches 3 to each side. Its left end at 20
    // - 3 = 17 is inside the edge at about 17.8, though its centre is not.
    wide->SetLocalBounds(Bounds(Vector3::zero(), {6, 1, 1}));
    EXPECT_TRUE(wide->IsVisible()) << "its left end reaches into the view";
    // Scaled to a tenth, the half-width is 0.3 and the left end moves to 19.7, outside again.
    wide->transform().SetLocalScale({0.1f, 1, 1});
    EXPECT_FALSE(wide->IsVisible());
    EXPECT_NEAR(wide->bounds().extents.x, 0.3f, 1e-5f);
}

// The camera keeps its view between looks: each change that moves or reshapes the view must show
// in the next look, whichever way it comes.
TEST_F(RenderWorld, TheViewFollowsEveryChangeOfTheCameraSinceTheLastLook)
{
    // One change and a label for failure messages. The change is a plain function pointer, so the
    // lambdas below cannot capture anything and get the camera and its object as arguments.
    struct Case
    {
        const char* what;
        void (*change)(Camera& lens, GameObject& rig);
    };
    // Each change alone puts the object at {9, 0, 10} out of view. A 10 degree view is only about
    // 1.6 wide to each side at that depth, and a 100 by 1000 screen leaves about 1. The far plane
    // at 5 ends before the object, and the near plane at 20 starts behind it.
    const Case cases[] = {
        {"the camera turns",
         [](Camera&, GameObject& rig) { rig.transform().SetRotation(Quaternion::Euler(0, 180, 0)); }},
        {"the camera's parent moves",
         [](Camera&, GameObject& rig) {
             rig.transform().parent()->SetPosition({100, 0, 0});
         }},
        {"the view narrows", [](Camera& lens, GameObject&) { lens.SetFieldOfView(10.0f); }},
        {"the far plane comes near", [](Camera& lens, GameObject&) { lens.SetFarClipPlane(5.0f); }},
        {"the near plane goes past it", [](Camera& lens, GameObject&) { lens.SetNearClipPlane(20.0f); }},
        {"the screen turns tall",
         [](Camera& lens, GameObject&) { Screen::Of(lens.world()).SetResolution(100, 1000); }},
    };
    for (const Case& c : cases)
    {
        // A world for each case, since a change left over from an earlier one would already hide
        // the object. The resolution belongs to the world too.
        World own;
        Scene& arena = own.sceneManager().CreateScene("Arena");
        Screen::Of(own).SetResolution(1920, 1080);
        GameObject* holder = arena.CreateGameObject("Holder");
        GameObject* rig = arena.CreateGameObject("Camera", &holder->transform());
        Camera* view = rig->AddComponent<Camera>();
        view->SetFieldOfView(90.0f);
        GameObject* object = arena.CreateGameObject("Unit");
        // Ahead at the right: out once the view narrows or the picture grows tall.
        object->transform().SetPosition({9, 0, 10});
        auto* mesh = object->AddComponent<MeshRenderer>();
        mesh->SetLocalBounds(Bounds(Vector3::zero(), {0.5f, 0.5f, 0.5f}));
        ASSERT_TRUE(mesh->IsVisible()) << c.what;
        // The second look is on purpose: the first may compute the view, and this one can answer
        // from what was kept. Only then does the change show whether a kept view is dropped.
        ASSERT_TRUE(mesh->IsVisible()) << c.what;
        c.change(*view, *rig);
        EXPECT_FALSE(mesh->IsVisible()) << c.what;
    }
}

// The world box of a turned, scaled object under a moved parent: its centre is carried along and
// its half-sizes are those of the turned box on the world axes.
TEST_F(RenderWorld, BoundsOfATurnedObjectUnderAParent)
{
    struct Case
    {
        const char* what;
        Vector3 rotation;  // degrees
        Vector3 center;
        Vector3 extents;
    };
    // Scale 2 puts the box's centre 1 along the child's x axis and makes its half-sizes 1.5, 0.5
    // and 0.25. A quarter turn about y carries +x to -z, hence z = 9. For the eighth turn each
    // horizontal half-size is (1.5 + 0.25) * 0.70711 = 1.23744.
    const Case cases[] = {
        {"unturned", {0, 0, 0}, {11, 0, 10}, {1.5f, 0.5f, 0.25f}},
        {"a quarter turn about z", {0, 0, 90}, {10, 1, 10}, {0.5f, 1.5f, 0.25f}},
        {"a quarter turn about y", {0, 90, 0}, {10, 0, 9}, {0.25f, 0.5f, 1.5f}},
        {"an eighth turn about y", {0, 45, 0}, {10.70711f, 0, 9.29289f}, {1.23744f, 0.5f, 1.23744f}},
    };
    for (const Case& c : cases)
    {
        GameObject* parent = scene.CreateGameObject("Holder");
        parent->transform().SetPosition({10, 0, 10});
        GameObject* child = scene.CreateGameObject("Model", &parent->transform());
        child->transform().SetLocalRotation(Quaternion::Euler(c.rotation));
        child->transform().SetLocalScale({2, 2, 2});
        auto* mesh = child->AddComponent<MeshRenderer>();
        // A box 1.5 by 0.5 by 0.25, its centre half a unit along x.
        mesh->SetLocalBounds(Bounds({0.5f, 0, 0}, {1.5f, 0.5f, 0.25f}));
        const Bounds box = mesh->bounds();
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(box.center[i], c.center[i], 1e-4f) << c.what << " axis " << i;
            EXPECT_NEAR(box.extents[i], c.extents[i], 1e-4f) << c.what << " axis " << i;
        }
    }
}

TEST_F(RenderWorld, OwnMaterialsNeverLeakIntoTheSharedOne)
{
    auto shared = std::make_shared<Material>(Shader::Find(Shader::DefaultLitName), "Body");
    shared->SetFloat("_DissolveValue", 0.0f);
    auto ring = std::make_shared<Material>(Shader::Find(Shader::DefaultLitName), "Ring");
    MeshRenderer* a = MeshAt({0, 0, 5}, "A");
    MeshRenderer* b = MeshAt({0, 0, 6}, "B");
    a->SetSharedMaterials({shared, ring});
    b->SetSharedMaterial(shared);

    // The first call makes a copy for this renderer, and later calls return that same copy. The
    // values set here therefore reach neither the shared materials nor the other renderer that
    // uses one of them.
    a->material()->SetFloat("_DissolveValue", 1.0f);
    a->materials()[1]->SetColor("_Color", Color::red());

    EXPECT_EQ(shared->GetFloat("_DissolveValue"), 0.0f);
    // The shared ring never had this colour set, so it still reads as clear.
    EXPECT_EQ(ring->GetColor("_Color"), Color::clear());
    EXPECT_EQ(b->material()->GetFloat("_DissolveValue"), 0.0f);
    EXPECT_EQ(a->material()->GetFloat("_DissolveValue"), 1.0f) << "the same own copy on every call";
    // Once the renderer has its own copy, sharedMaterial() no longer returns the material it was
    // given.
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_TRUE(a->HasOwnMaterial(1));
    EXPECT_EQ(a->material()->shader(), Shader::Find(Shader::DefaultLitName));
}

TEST_F(RenderWorld, LineBoundsInLocalOrWorldSpace)
{
    GameObject* object = scene.CreateGameObject("Range");
    object->transform().SetPosition({100, 0, 0});
    auto* line = object->AddComponent<LineRenderer>();
    // Zero width keeps the bounds to the points themselves, so the centre below is exactly midway
    // between them.
    line->SetWidth(0.0f, 0.0f);
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 10});
    line->SetPosition(1, {1, 0, 10});

    EXPECT_TRUE(line->IsVisible()) << "world-space points ignore the object";
    // The same two points now count from the object at x = 100, which puts them at 100 and 101,
    // out of view and centred at 100.5.
    line->SetUseWorldSpace(false);
    EXPECT_FALSE(line->IsVisible());
    EXPECT_NEAR(line->bounds().center.x, 100.5f, 1e-4f);
    // With a count of 2 the valid indices are 0 and 1. Setting a position does not extend the
    // line.
    EXPECT_THROW(line->SetPosition(2, {}), ArgumentOutOfRangeException);
}

TEST_F(RenderWorld, SpriteAlphaAndBoxFromItsSprite)
{
    GameObject* object = scene.CreateGameObject("Marker");
    object->transform().SetPosition({0, 0, 10});
    auto* sprite = object->AddComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->bounds().extents, Vector3::zero());
    // 200 pixels at 100 per unit make the sprite 2 units wide, so its half-width is 1. Before a
    // sprite is set the box has no size.
    sprite->SetSprite(std::make_shared<Sprite>(Sprite{"ui/marker", {200, 100}, 100}));
    sprite->SetColor(sprite->color().WithAlpha(0.25f));
    EXPECT_EQ(sprite->color().a, 0.25f);
    EXPECT_NEAR(sprite->bounds().extents.x, 1.0f, 1e-6f);
    EXPECT_TRUE(sprite->IsVisible());
}

TEST_F(RenderWorld, ParticleSystemThatEndsDestroysItsObject)
{
    GameObject* effect = scene.CreateGameObject("Explosion");
    auto* particles = effect->AddComponent<ParticleSystem>();
    particles->main().loop = false;
    particles->main().duration = 0.5f;
    particles->main().startLifetime = 0.2f;
    particles->main().stopAction = ParticleSystemStopAction::Destroy;
    // The system starts playing when it is added, so it is stopped and played again to run with
    // the settings above.
    particles->Stop();
    particles->Play();
    // The object is destroyed during the run, which leaves the raw pointers dangling. This
    // reference turns false instead, so it is the one to ask afterwards.
    Ref<GameObject> ref(effect);

    HeadlessRunner runner(world, 0.1);
    // Five frames of 0.1 reach the duration of 0.5, but particles born near the end live 0.2
    // longer, so the system still counts as playing. Three more frames pass 0.7, and the stop
    // action destroys the object.
    runner.RunFrames(5);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_NEAR(particles->playbackTime(), 0.5f, 1e-4f);
    runner.RunFrames(3);
    EXPECT_FALSE(ref) << "destroyed once its last particles lived out";
}

TEST_F(RenderWorld, LoopingParticleSystemPlaysUntilStopped)
{
    GameObject* effect = scene.CreateGameObject("Steps");
    auto* particles = effect->AddComponent<ParticleSystem>();
    EXPECT_TRUE(particles->isPlaying()) << "plays on awake by default";
    particles->main().duration = 0.3f;
    HeadlessRunner runner(world, 0.1);
    // One second is more than three rounds of 0.3. The play count of 1 at the end shows that
    // starting a new round does not count as another play.
    runner.RunFrames(10);
    EXPECT_TRUE(particles->isPlaying());
    particles->Stop();
    EXPECT_TRUE(particles->isStopped());
    EXPECT_EQ(particles->playCount(), 1);
}

}  // namespace
}  // namespace Engine
