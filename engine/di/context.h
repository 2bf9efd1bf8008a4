#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/di/container.h"

namespace Engine
{

// The context of one open scene; lives on the scene's first root object, so it ends (and
// disposes its services) before the rest of the scene is destroyed.
class SceneContext final : public Component
{
public:
    Container& container() { return *_container; }
    void OnDestroy() override;

private:
    friend class ProjectContext;
    std::unique_ptr<Container> _container;
};

// The project-wide context of one World, and the scene contexts nested in it: each scene
// loaded after Start gets a context with the installers registered for its name (none is
// fine: its components then receive project-wide services). Must end before its World.
class ProjectContext
{
public:
    using Installer = std::function<void(Container&)>;

    explicit ProjectContext(World& world);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    Container& container() { return _container; }

    void AddInstaller(Installer installer);
    // Installers of a scene run in the order added; `container().scene()` is the scene.
    void AddSceneInstaller(const std::string& sceneName, Installer installer);

    // Builds the project context (installers, eager services, Initialize), then a context for
    // each scene already loaded, and from then on for each scene that loads. Ticks every frame.
    void Start();

    // The context of a loaded scene; null before its context is built.
    Container* SceneContainer(const Scene& scene) const;

private:
    void OpenScene(Scene& scene);
    void TickAll();

    World& _world;
    Container _container;
    std::vector<Installer> _installers;
    std::unordered_map<std::string, std::vector<Installer>> _sceneInstallers;
    std::vector<Ref<SceneContext>> _scenes;
    std::vector<Ref<SceneContext>> _ticked;
    EventConnection _sceneHook = 0;
    World::SystemId _tickSystem = 0;
    bool _started = false;
};

}  // namespace Engine
