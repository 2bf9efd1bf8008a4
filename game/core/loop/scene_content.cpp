/*
 * Turns the scene files of the content folder into loaders in the scene catalog, in two phases.
 * Register reads each file into a tree of SceneObject values; the loader it leaves in the catalog
 * replays that tree into a scene through Build. What links the phases is ContentApply: a
 * component's values are read at registration, and the step that comes out of it runs on the made
 * object at each load. Loads only read the tree, which they share.
 */
#include "game/core/loop/scene_content.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_catalog.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/io/asset_catalog.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ostrik
{

namespace
{

constexpr std::string_view Suffix = ".scene.json";

// One object of a scene as its file has it, with its components' values read.
struct SceneObject
{
    std::string name;
    std::string tag;
    // The asset catalog's template the object copies, when there is one.
    std::string templateName;
    // Kept so that a template not found at scene load can still be reported against its entry in
    // the file.
    ContentPlace templatePlace;
    // Local to the parent; an object without one stays where it is made (a template's own place).
    std::optional<Engine::Vector3> position;
    bool active = true;
    std::vector<SceneObject> children;
    std::vector<ContentApply> components;
};

SceneObject ReadObject(const ContentValues& values)
{
    SceneObject object;
    object.name = values.RequiredText("name");
    object.tag = values.String("tag");
    object.templateName = values.String("template");
    object.templatePlace = values.Place("template");
    values.Vector("position", [&](Engine::Vector3 p) { object.position = p; });
    object.active = values.Bool("active", true);
    values.Each("children",
                [&](const ContentValues& child) { object.children.push_back(ReadObject(child)); });
    values.Each("components",
                [&](const ContentValues& component)
                {
                    const ContentComponentType& type =
                        ContentComponents::Named(ContentComponents::Kind::Scene, component, "type");
                    object.components.push_back(type.read(component));
                });
    return object;
}

// Children are built whole before the parent's own component steps run, so those steps can already
// find them. For A with a child B: make A, make B, apply B's components, then apply A's.
void Build(Engine::Scene& scene, Engine::Transform* parent, const SceneObject& object)
{
    Engine::GameObject* made = nullptr;
    if (!object.templateName.empty())
    {
        // A copy of an authored template (an interface layout, say), found when the scene loads.
        const Engine::AssetCatalog::Entry* entry = Engine::AssetCatalog::Find(object.templateName);
        // The type is checked here because the static cast below does not check it. Fail must not
        // return, as the entry is dereferenced next.
        if (entry == nullptr || entry->type != typeid(Engine::Template))
            object.templatePlace.Fail("names no template: '" + object.templateName + "'");
        made = std::static_pointer_cast<const Engine::Template>(entry->loader())->Build(scene, parent);
        made->SetName(object.name);
    }
    else
    {
        made = scene.CreateGameObject(object.name, parent);
    }
    if (!object.tag.empty())
        made->SetTag(object.tag);
    if (object.position)
        made->transform().SetLocalPosition(*object.position);
    for (const SceneObject& child : object.children)
        Build(scene, &made->transform(), child);
    for (const ContentApply& apply : object.components)
        apply(*made);
    // Inactive once whole, so its components wake when something first shows it.
    if (!object.active)
        made->SetActive(false);
}

}  // namespace

void SceneContent::Add(std::string name, ComponentReader read)
{
    ContentComponents::Add(ContentComponents::Kind::Scene, std::move(name)).read = std::move(read);
}

void SceneContent::Register(Engine::SceneCatalog& catalog, const std::filesystem::path& contentFolder,
                            const std::function<bool(const std::string&)>& include)
{
    // A static's initialiser runs once, so the core types are added on the first call only, and
    // before any file that names them is read.
    static const bool coreTypes = (AddCoreSceneComponents(), true);
    (void)coreTypes;
    for (const auto& file : ContentFiles(contentFolder / "scenes", Suffix))
    {
        const ContentReader reader = ContentReader::Open(file, contentFolder);
        const ContentValues scene(reader, reader.Root(), "");
        // The name is read before the objects, so a scene that `include` turns down never has its
        // component types looked up.
        const std::string name = scene.RequiredText("name");
        if (include && !include(name))
            continue;
        // Shared with the loader below, which keeps the tree alive after this pass of the loop
        // ends.
        auto objects = std::make_shared<std::vector<SceneObject>>();
        if (!scene.Has("objects"))
            scene.Fail("objects", "is missing");
        scene.Each("objects", [&](const ContentValues& object) { objects->push_back(ReadObject(object)); });
        catalog.Register(name,
                         [objects](Engine::Scene& target)
                         {
                             for (const SceneObject& object : *objects)
                                 Build(target, nullptr, object);
                         });
    }
}

}  // namespace Ostrik
