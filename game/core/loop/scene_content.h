#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "game/core/shared/content_components.h"

namespace Engine
{
class SceneCatalog;
}  // namespace Engine

namespace Ostrik
{

// Scenes as the editor saves them in content/scenes/*.scene.json: named objects with children and
// the components the game knows by type name, each set up from its own entry. An object with a
// "template" is a copy of that template of the asset catalog, looked up when the scene loads.
class SceneContent
{
public:
    // Reads the values of one component entry when the scene file is registered; the step it returns
    // adds the component to the object when the scene loads.
    using ComponentReader = std::function<ContentApply(const ContentValues&)>;

    // The scenes' face of the content's component registry; each folder adds its own types.
    static void Add(std::string name, ComponentReader read);

    // Registers every scene of `contentFolder`/scenes under its "name"; an unreadable file, an
    // unknown component type or a bad value is an error naming the file and the member, raised here
    // rather than at a scene load. Files the scenes name are under `contentFolder`. `include`, when
    // given, picks the scenes to register by name (a part of the game without the component types of
    // another part's scenes).
    static void Register(Engine::SceneCatalog& catalog, const std::filesystem::path& contentFolder,
                         const std::function<bool(const std::string&)>& include = nullptr);
};

// The core's own scene component types (loop/core_scene_components.cpp).
void AddCoreSceneComponents();

}  // namespace Ostrik
