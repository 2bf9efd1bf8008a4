#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine
{
class GameObject;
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
    // Adds the component of one entry to `object`; `root` is the object's scene root for look-ups.
    using ComponentReader = std::function<void(Engine::GameObject& object, const nlohmann::json& entry)>;

    // The component types of the core, by the names the scenes use.
    static std::map<std::string, ComponentReader> CoreComponents();

    // Registers every scene of the folder under its "name"; an unreadable file, an unknown component
    // type or a missing child is an error naming the file, raised here rather than at a scene load.
    // `include`, when given, picks the scenes to register by name (a part of the game without the
    // component types of another part's scenes).
    static void Register(Engine::SceneCatalog& catalog, const std::filesystem::path& folder,
                         const std::map<std::string, ComponentReader>& components,
                         const std::function<bool(const std::string&)>& include = nullptr);
};

}  // namespace Ostrik
