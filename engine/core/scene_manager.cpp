/*
 * Holds the scenes of a world in load order and carries out requests to load, unload and move
 * between them. A load checks its name first, then runs DoLoad at once or waits in `_pending` with
 * the frame from which it may run. ProcessPending takes due jobs out in order and passes them to
 * DoLoad or DoUnload, which update the scene list and the active scene and raise their event last.
 * The persistent scene sits in the same list, so name and index lookups, the count and single
 * loads step over it.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/exceptions.h"
#include "engine/core/lifecycle.h"
#include "engine/core/world.h"

namespace Engine
{

SceneManager::SceneManager(World& world, SceneCatalog& catalog) : _world(world), _catalog(catalog) {}

SceneManager::~SceneManager() = default;

const SceneCatalog::Builder& SceneManager::BuilderFor(const std::string& name) const
{
    const SceneCatalog::Builder* builder = _catalog.Find(name);
    if (builder == nullptr)
        throw ArgumentException("No scene named '" + name + "' is registered.", "name");
    return *builder;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    // Called only for its throw, so an unknown name fails here and not later inside
    // ProcessPending.
    BuilderFor(name);
    if (!_world.inFrame())
    {
        DoLoad(name, mode);
        return;
    }
    _pending.push_back({Pending::Kind::Load, name, mode, _world.time().frameCount(), nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    BuilderFor(name);
    auto operation = std::make_shared<AsyncOperation>();
    // One frame later than LoadScene would use: asked for in frame 10, this waits for
    // ProcessPending(11), while a LoadScene from inside frame 10 is already due in
    // ProcessPending(10).
    _pending.push_back({Pending::Kind::Load, name, mode, _world.time().frameCount() + 1, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name)
{
    if (GetSceneByName(name) == nullptr)
        return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    _pending.push_back(
        {Pending::Kind::Unload, name, LoadSceneMode::Additive, _world.time().frameCount() + 1, operation});
    return operation;
}

Scene& SceneManager::CreateScene(std::string name)
{
    _scenes.push_back(std::make_unique<Scene>(Scene::Key{}, _world, std::move(name)));
    Scene& scene = *_scenes.back();
    scene._loaded = true;
    if (_active == nullptr)
        _active = &scene;
    return scene;
}

// With two scenes of one name the earlier in the list wins. The persistent scene is not found even
// by its own name.
Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (const auto& scene : _scenes)
        if (scene.get() != _persistent && scene->name() == name)
            return scene.get();
    return nullptr;
}

Scene& SceneManager::GetActiveScene() const
{
    if (_active == nullptr)
        throw InvalidOperationException("No scene is loaded.");
    return *_active;
}

bool SceneManager::SetActiveScene(Scene& scene)
{
    const bool known =
        std::any_of(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!known || &scene == _persistent)
        return false;
    _active = &scene;
    return true;
}

int SceneManager::sceneCount() const
{
    return static_cast<int>(_scenes.size()) - (_persistent != nullptr ? 1 : 0);
}

// Counts past the persistent scene: for A, persistent, B, index 1 gives B and index 2 throws. A
// negative index matches nothing and throws as well.
Scene& SceneManager::GetSceneAt(int index) const
{
    int at = 0;
    for (const auto& scene : _scenes)
    {
        if (scene.get() == _persistent)
            continue;
        if (at++ == index)
            return *scene;
    }
    throw ArgumentOutOfRangeException("index");
}

void SceneManager::MoveGameObjectToScene(GameObject& root, Scene& scene)
{
    if (root._parent != nullptr)
        throw ArgumentException("Only a root object can move to another scene.", "root");
    if (root._scene == &scene)
        return;
    root._scene->RemoveRoot(root);
    root._scene->MoveSubtreeTo(root, scene);
    scene.AddRoot(root);
}

void SceneManager::DontDestroyOnLoad(GameObject& object)
{
    MoveGameObjectToScene(object.transform().root().gameObject(), PersistentScene());
}

GameObject* SceneManager::FindGameObject(std::string_view name) const
{
    for (const auto& scene : _scenes)
        if (GameObject* found = scene->Find(name))
            return found;
    return nullptr;
}

Scene& SceneManager::PersistentScene()
{
    if (_persistent == nullptr)
    {
        _scenes.push_back(std::make_unique<Scene>(Scene::Key{}, _world, DontDestroyOnLoadName));
        _persistent = _scenes.back().get();
        _persistent->_loaded = true;
    }
    return *_persistent;
}

void SceneManager::ProcessPending(int frame)
{
    for (std::size_t i = 0; i < _pending.size();)
    {
        if (_pending[i].readyFrame > frame)
        {
            ++i;
            continue;
        }
        // Taken out of the list before it runs, because the callbacks below may queue more jobs
        // and move the vector's storage. `i` stays put, as the next job has slid into its place.
        Pending job = std::move(_pending[i]);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        detail::Lifecycle::Guard(
            [&]
            {
                if (job.kind == Pending::Kind::Load)
                    DoLoad(job.name, job.mode);
                else if (Scene* scene = GetSceneByName(job.name))
                    DoUnload(*scene);
            });
        // An unload whose scene is already gone gets here too, so its operation still completes.
        if (job.operation)
        {
            job.operation->_done = true;
            detail::Lifecycle::Guard([&] { job.operation->completed.Invoke(*job.operation); });
        }
    }
}

void SceneManager::DoLoad(const std::string& name, LoadSceneMode mode)
{
    // Looked up before anything is unloaded, so an unknown name leaves the current scenes in
    // place.
    const SceneCatalog::Builder& builder = BuilderFor(name);
    if (mode == LoadSceneMode::Single)
    {
        // Collected first, since DoUnload erases from `_scenes`.
        std::vector<Scene*> old;
        for (const auto& scene : _scenes)
            if (scene.get() != _persistent)
                old.push_back(scene.get());
        for (Scene* scene : old)
            DoUnload(*scene);
    }
    _scenes.push_back(std::make_unique<Scene>(Scene::Key{}, _world, name));
    Scene& scene = *_scenes.back();
    {
        // The block ends this scope, and with it the wait for Awake and OnEnable, before the scene
        // is marked loaded and sceneLoaded fires.
        Scene::BuildScope scope(scene);
        builder(scene);
    }
    scene._loaded = true;
    if (mode == LoadSceneMode::Single || _active == nullptr)
        _active = &scene;
    if (mode == LoadSceneMode::Single)
        _world.time()._levelLoadTime = _world.time()._time;
    sceneLoaded.Invoke(scene, mode);
}

void SceneManager::DoUnload(Scene& scene)
{
    // Copied because the event below needs it after the scene is gone.
    const std::string name = scene.name();
    scene.DestroyAll();
    scene._loaded = false;
    const auto it =
        std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    // Ownership leaves the list first, so `_scenes`, `_persistent` and `_active` no longer refer
    // to the scene when reset() destroys it.
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (_persistent == &scene)
        _persistent = nullptr;
    if (_active == &scene)
    {
        _active = nullptr;
        for (const auto& s : _scenes)
            if (s.get() != _persistent)
            {
                _active = s.get();
                break;
            }
    }
    owned.reset();
    sceneUnloaded.Invoke(name);
}

void SceneManager::DestroyAll()
{
    // Dropped jobs never run, and their operations stay not done.
    _pending.clear();
    while (!_scenes.empty())
        DoUnload(*_scenes.back());
    _persistent = nullptr;
}

}  // namespace Engine
