#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/scene_catalog.h"

namespace Engine
{

class SceneCatalog;
class World;

enum class LoadSceneMode : int
{
    Single = 0,    // unloads every other scene first
    Additive = 1,  // beside the loaded ones
};

// Progress of an asynchronous scene load or unload.
class AsyncOperation
{
public:
    bool isDone() const { return _done; }
    float progress() const { return _done ? 1.0f : 0.0f; }
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    bool _done = false;
};

// Loaded scenes of one World. Loads and unloads take effect at the end of a frame (at once when
// called outside a frame), never in the middle of an update.
class SceneManager
{
public:
    static constexpr const char* DontDestroyOnLoadName = "DontDestroyOnLoad";

    SceneManager(World& world, SceneCatalog& catalog);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Unknown names throw ArgumentException at the call.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes on a later frame; sceneLoaded fires, then the operation's `completed`.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Null when no scene of that name is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    // An empty scene, loaded now (tests and objects made by code).
    Scene& CreateScene(std::string name);

    Scene* GetSceneByName(std::string_view name) const;
    // The scene new objects go to: the last scene loaded alone. InvalidOperationException when none.
    Scene& GetActiveScene() const;
    bool SetActiveScene(Scene& scene);
    Scene* activeScene() const { return _active; }
    // Loaded scenes, the persistent one excluded.
    int sceneCount() const;
    Scene& GetSceneAt(int index) const;
    bool isLoading() const { return !_pending.empty(); }

    void MoveGameObjectToScene(GameObject& root, Scene& scene);
    // Moves a root object into the persistent scene that single loads leave alone.
    void DontDestroyOnLoad(GameObject& root);

    // First component of type T among the loaded scenes, in load order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (const auto& scene : _scenes)
            if (T* found = scene->FindObjectOfType<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> result;
        for (const auto& scene : _scenes)
            for (T* found : scene->FindObjectsOfType<T>(includeInactive))
                result.push_back(found);
        return result;
    }
    // First active object with this name among the loaded scenes.
    GameObject* FindGameObject(std::string_view name) const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    // Every loaded scene, the persistent one included (frame loop).
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }

private:
    friend class World;

    struct Pending
    {
        enum class Kind : int
        {
            Load,
            Unload,
        } kind;
        std::string name;
        LoadSceneMode mode;
        int readyFrame;
        std::shared_ptr<AsyncOperation> operation;
    };

    void ProcessPending(int frame);
    void DoLoad(const std::string& name, LoadSceneMode mode);
    void DoUnload(Scene& scene);
    void DestroyAll();
    Scene& PersistentScene();
    const SceneCatalog::Builder& BuilderFor(const std::string& name) const;

    World& _world;
    SceneCatalog& _catalog;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    std::vector<Pending> _pending;
};

}  // namespace Engine
