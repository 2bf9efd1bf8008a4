#include "game/core/loop/scene_content.h"

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_catalog.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/files.h"
#include "game/core/shared/parents_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace Ostrik
{

namespace
{

constexpr std::string_view Suffix = ".scene.json";

Engine::Transform* Child(Engine::GameObject& object, const nlohmann::json& entry, const char* key)
{
    const std::string name = entry.at(key).get<std::string>();
    Engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
    {
        Engine::Transform* child = transform.GetChild(i);
        if (child->gameObject().name() == name)
        {
            return child;
        }
    }
    throw Engine::InvalidOperationException("'" + object.name() + "' has no child '" + name + "'");
}

void Build(Engine::Scene& scene, Engine::Transform* parent, const nlohmann::json& object,
           const std::map<std::string, SceneContent::ComponentReader>& components)
{
    Engine::GameObject* made = nullptr;
    if (const auto address = object.find("template"); address != object.end())
    {
        // A copy of an authored template (an interface layout, say), found when the scene loads.
        const std::string name = address->get<std::string>();
        const Engine::AssetCatalog::Entry* entry = Engine::AssetCatalog::Find(name);
        if (entry == nullptr || entry->type != typeid(Engine::Template))
        {
            throw Engine::InvalidOperationException("scene '" + scene.name() + "': no template '" + name +
                                                    "'");
        }
        made = std::static_pointer_cast<const Engine::Template>(entry->loader())->Build(scene, parent);
        made->SetName(object.at("name").get<std::string>());
    }
    else
    {
        made = scene.CreateGameObject(object.at("name").get<std::string>(), parent);
    }
    if (const auto tag = object.find("tag"); tag != object.end())
    {
        made->SetTag(tag->get<std::string>());
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
    {
        Build(scene, &made->transform(), child, components);
    }
    for (const auto& component : object.value("components", nlohmann::json::array()))
    {
        components.at(component.at("type").get<std::string>())(*made, component);
    }
}

// Every component type named anywhere in the tree must be known.
void Check(const nlohmann::json& object,
           const std::map<std::string, SceneContent::ComponentReader>& components)
{
    (void)object.at("name").get<std::string>();
    for (const auto& component : object.value("components", nlohmann::json::array()))
    {
        const std::string type = component.at("type").get<std::string>();
        if (components.count(type) == 0)
        {
            throw Engine::InvalidOperationException("unknown component type '" + type + "'");
        }
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
    {
        Check(child, components);
    }
}

}  // namespace

std::map<std::string, SceneContent::ComponentReader> SceneContent::CoreComponents()
{
    return {
        {"ParentsService",
         [](Engine::GameObject& object, const nlohmann::json& entry)
         {
             object.AddComponent<ParentsService>()->Configure(
                 {Child(object, entry, "players"), Child(object, entry, "zombies"),
                  Child(object, entry, "collectables"), Child(object, entry, "bullets"),
                  Child(object, entry, "vfx"), Child(object, entry, "other")});
         }},
    };
}

void SceneContent::Register(Engine::SceneCatalog& catalog, const std::filesystem::path& folder,
                            const std::map<std::string, ComponentReader>& components,
                            const std::function<bool(const std::string&)>& include)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() > Suffix.size() &&
            name.compare(name.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
        {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        auto scene = std::make_shared<nlohmann::json>();
        try
        {
            const auto bytes = Engine::Files::ReadAll(file);
            if (!bytes)
            {
                throw Engine::InvalidOperationException("cannot be read");
            }
            *scene = nlohmann::json::parse(*bytes);
            if (include && !include(scene->at("name").get<std::string>()))
            {
                continue;
            }
            for (const auto& object : scene->at("objects"))
            {
                Check(object, components);
            }
        }
        catch (const std::exception& error)
        {
            throw Engine::InvalidOperationException("scene " + file.string() + ": " + error.what());
        }
        catalog.Register(scene->at("name").get<std::string>(),
                         [scene, components](Engine::Scene& target)
                         {
                             for (const auto& object : scene->at("objects"))
                             {
                                 Build(target, nullptr, object, components);
                             }
                         });
    }
}

}  // namespace Ostrik
