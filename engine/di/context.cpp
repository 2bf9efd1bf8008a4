/*
 * Ties containers to the scenes of a World. Start sets up the project container, then OpenScene
 * gives open scenes a child container each, and a hook does the same for scenes loaded later.
 * TickAll runs the project container before the scene ones, while the destructor disposes the
 * scene ones first. The detail helpers build objects in the scene a container serves and inject
 * them.
 */
#include "engine/di/context.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace Engine
{

namespace detail
{
namespace
{

// The nearest container with a scene decides: a scene's container gives its own scene, while the
// project container gives null, which Place takes as the sign to keep the object.
Scene* ContextScene(Container& container)
{
    for (Container* at = &container; at != nullptr; at = at->Parent())
    {
        if (at->scene() != nullptr)
        {
            return at->scene();
        }
    }
    return nullptr;
}

// Objects made for the project context go to the active scene and are then kept.
GameObject& Place(Container& container, GameObject& root, bool parented)
{
    if (!parented && ContextScene(container) == nullptr)
    {
        container.Resolve<World>().sceneManager().DontDestroyOnLoad(root);
    }
    return root;
}

Scene& TargetScene(Container& container)
{
    if (Scene* scene = ContextScene(container))
    {
        return *scene;
    }
    return container.Resolve<World>().sceneManager().GetActiveScene();
}

}  // namespace

void InjectTree(Container& container, GameObject& root)
{
    for (IInjectable* injectable : root.GetComponentsInChildren<IInjectable>(true))
    {
        injectable->InjectFrom(container);
    }
}

GameObject& BuildInjected(Container& container, const Template& objectTemplate, Transform* parent)
{
    // A given parent decides the scene, even when the container serves another one.
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : TargetScene(container);
    GameObject* root = nullptr;
    {
        // Injected before any component of the copy wakes.
        Scene::BuildScope scope(scene);
        root = objectTemplate.Build(scene, parent);
        if (root == nullptr)
        {
            throw InvalidOperationException("The template '" + objectTemplate.name() + "' built nothing.");
        }
        InjectTree(container, *root);
    }
    return Place(container, *root, parent != nullptr);
}

GameObject& NewInjectedObject(Container& container, const std::string& name)
{
    GameObject* object = TargetScene(container).CreateGameObject(name);
    return Place(container, *object, false);
}

}  // namespace detail

void SceneContext::OnDestroy()
{
    if (_container)
    {
        _container->Dispose();
    }
}

ProjectContext::ProjectContext(World& world) : _world(world)
{
    // Bound before any installer can run, since TargetScene and Place resolve World when no scene
    // is set; the World itself is not owned.
    _container.Bind<World>().FromInstance(world);
}

ProjectContext::~ProjectContext()
{
    // The hook and the tick system capture this, so they go before anything is disposed.
    if (_started)
    {
        _world.sceneManager().sceneLoaded.Remove(_sceneHook);
        _world.RemoveSystem(_tickSystem);
    }
    // Scene services may use project ones, so they are disposed before them, latest scene first;
    // contexts already destroyed give null and are skipped.
    for (auto it = _scenes.rbegin(); it != _scenes.rend(); ++it)
    {
        if (SceneContext* context = it->Get())
        {
            context->container().Dispose();
        }
    }
    _container.Dispose();
}

void ProjectContext::AddInstaller(Installer installer)
{
    _installers.push_back(std::move(installer));
}

void ProjectContext::AddSceneInstaller(const std::string& sceneName, Installer installer)
{
    _sceneInstallers[sceneName].push_back(std::move(installer));
}

void ProjectContext::Start()
{
    if (_started)
    {
        throw InvalidOperationException("The project context has already started.");
    }
    _started = true;
    for (auto& installer : _installers)
    {
        installer(_container);
    }
    _container.Start();

    auto& scenes = _world.sceneManager();
    // Listed first, because opening a scene runs installers and services that could change the
    // scene list being walked.
    std::vector<Scene*> open;
    for (const auto& scene : scenes.scenes())
    {
        if (scene->name() != SceneManager::DontDestroyOnLoadName)
        {
            open.push_back(scene.get());
        }
    }
    for (Scene* scene : open)
    {
        OpenScene(*scene);
    }
    _sceneHook = scenes.sceneLoaded.Add([this](Scene& scene, LoadSceneMode) { OpenScene(scene); });
    _tickSystem = _world.AddSystem(FramePhase::AfterUpdate, [this] { TickAll(); });
}

void ProjectContext::OpenScene(Scene& scene)
{
    // The scene's own objects, before the context adds any.
    const auto existing = scene.FindObjectsOfType<IInjectable>(true);

    GameObject* holder = scene.CreateGameObject("SceneContext");
    holder->transform().SetAsFirstSibling();
    auto* context = holder->AddComponent<SceneContext>();
    context->_container = std::make_unique<Container>(&_container);
    Container& container = *context->_container;
    // Set before the installers, which may read scene(), and so that unparented objects built for
    // this container land in this scene.
    container.SetScene(&scene);
    _scenes.push_back(Ref<SceneContext>(context));

    if (auto it = _sceneInstallers.find(scene.name()); it != _sceneInstallers.end())
    {
        for (auto& installer : it->second)
        {
            installer(container);
        }
    }
    // Objects built here from templates are injected as they are built and are absent from the
    // list taken above, so the loop below does not inject them again.
    container.MakeEager();
    for (IInjectable* injectable : existing)
    {
        injectable->InjectFrom(container);
    }
    // Comes last, so Initialize finds the scene's own components already injected.
    container.InitializeStartables();
}

Container* ProjectContext::SceneContainer(const Scene& scene) const
{
    for (const auto& ref : _scenes)
    {
        // Matched by address, so two loaded scenes of the same name keep separate contexts.
        if (SceneContext* context = ref.Get(); context != nullptr && &context->scene() == &scene)
        {
            return &context->container();
        }
    }
    return nullptr;
}

void ProjectContext::TickAll()
{
    std::erase_if(_scenes, [](const Ref<SceneContext>& ref) { return ref.Get() == nullptr; });
    _container.Tick();
    // A tick may open or close scenes: walk a copy, in a list kept across frames and taken out
    // while in use, so a nested walk makes its own.
    std::vector<Ref<SceneContext>> scenes = std::move(_ticked);
    // Copied after the project tick, so a scene context opened during it is ticked in this same
    // pass.
    scenes.assign(_scenes.begin(), _scenes.end());
    for (const auto& ref : scenes)
    {
        // Looked up again here, as an earlier tick in this walk may have destroyed the context.
        if (SceneContext* context = ref.Get())
        {
            context->container().Tick();
        }
    }
    scenes.clear();
    _ticked = std::move(scenes);
}

}  // namespace Engine
