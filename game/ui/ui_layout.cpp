#include "game/ui/ui_layout.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/debug.h"
#include "engine/core/exceptions.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/files.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/core/api/config.h"

namespace Ostrik::UI
{

using Json = nlohmann::json;

// One build of one tree: the objects by name for "#Name" values, and the component loads that wait
// until every object of the tree exists.
class LayoutBuild
{
public:
    explicit LayoutBuild(std::string origin) : _origin(std::move(origin)) {}

    const std::string& origin() const { return _origin; }

    Engine::GameObject* Named(const std::string& name) const
    {
        const auto it = std::find_if(_objects.begin(), _objects.end(),
                                     [&](const Engine::GameObject* o) { return o->name() == name; });
        if (it == _objects.end())
            Fail("no object named '" + name + "'");
        return *it;
    }

    void Build(const Json& node, Engine::GameObject& object, int depth)
    {
        if (depth > UiLayouts::MaxDepth)
            Fail("nested deeper than " + std::to_string(UiLayouts::MaxDepth));
        if (!node.is_object())
            Fail("a node is not an object");
        if (const auto name = node.find("name"); name != node.end())
            object.SetName(name->get<std::string>());
        Collect(object);
        if (const auto rect = node.find("rect"); rect != node.end())
            PlaceRect(Engine::EnsureRect(object), *rect);
        if (const auto components = node.find("components"); components != node.end())
            for (const Json& component : *components)
            {
                if (!UiLayouts::Includes(component))
                    continue;
                const std::string type = component.value("type", std::string());
                const LayoutTypes::Type* known = LayoutTypes::Lookup(type);
                if (known == nullptr)
                    Fail("unknown component type '" + type + "' on '" + object.name() + "'");
                Engine::Component* made = known->add(object);
                _loads.push_back({made, known, &component});
            }
        if (const auto children = node.find("children"); children != node.end())
            for (const Json& child : *children)
                if (UiLayouts::Includes(child))
                    BuildChild(child, object.transform(), depth + 1);
        if (const auto active = node.find("active"); active != node.end() && !active->get<bool>())
            object.SetActive(false);
    }

    void BuildChild(const Json& node, Engine::Transform& parent, int depth)
    {
        Engine::GameObject* child = nullptr;
        if (const auto nested = node.find("template"); nested != node.end())
        {
            const auto objectTemplate = TemplateAt(nested->get<std::string>());
            child = objectTemplate->Build(parent.scene(), &parent);
        }
        else
        {
            child = parent.scene().CreateGameObject("GameObject", &parent);
        }
        Build(node, *child, depth);
    }

    // Component values are read once every object of the tree exists.
    void LoadAll()
    {
        for (const auto& load : _loads)
        {
            LayoutFields fields(*load.values, *this);
            load.type->load(*load.component, fields);
        }
        _loads.clear();
    }

    std::shared_ptr<const Engine::Template> TemplateAt(const std::string& value) const
    {
        const std::string address = value.rfind('@', 0) == 0 ? value.substr(1) : value;
        const Engine::AssetCatalog::Entry* entry = Engine::AssetCatalog::Find(address);
        if (entry == nullptr || entry->type != typeid(Engine::Template))
            Fail("no template at '" + address + "'");
        return std::static_pointer_cast<const Engine::Template>(entry->loader());
    }

    [[noreturn]] void Fail(const std::string& what) const
    {
        throw Engine::InvalidOperationException(_origin + ": " + what + ".");
    }

private:
    struct PendingLoad
    {
        Engine::Component* component;
        const LayoutTypes::Type* type;
        const Json* values;
    };

    void Collect(Engine::GameObject& object)
    {
        if (std::find(_objects.begin(), _objects.end(), &object) == _objects.end())
            _objects.push_back(&object);
        for (Engine::GameObject* child : object.children())
            Collect(*child);
    }

    static Engine::Vector2 Vec(const Json& rect, const char* key, Engine::Vector2 fallback)
    {
        const auto it = rect.find(key);
        return it == rect.end() ? fallback : Engine::Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    }

    static void PlaceRect(Engine::RectTransform& rect, const Json& values)
    {
        rect.SetAnchors(Vec(values, "anchorMin", rect.anchorMin()),
                        Vec(values, "anchorMax", rect.anchorMax()));
        rect.SetPivot(Vec(values, "pivot", rect.pivot()));
        rect.SetSizeDelta(Vec(values, "size", rect.sizeDelta()));
        rect.SetAnchoredPosition(Vec(values, "position", rect.anchoredPosition()));
        if (const auto scale = values.find("scale"); scale != values.end())
            rect.SetLocalScale({(*scale)[0].get<float>(), (*scale)[1].get<float>(), 1.0f});
    }

    std::string _origin;
    std::vector<Engine::GameObject*> _objects;
    std::vector<PendingLoad> _loads;
};

namespace
{

std::map<std::string, LayoutTypes::Type, std::less<>>& Types()
{
    static std::map<std::string, LayoutTypes::Type, std::less<>> types;
    return types;
}

std::map<std::type_index, std::string>& NamesByType()
{
    static std::map<std::type_index, std::string> names;
    return names;
}

struct RootInfo
{
    std::weak_ptr<Engine::Template> owner;
    std::vector<std::string> types;
};

std::map<const Engine::Template*, RootInfo>& Roots()
{
    static std::map<const Engine::Template*, RootInfo> roots;
    return roots;
}

template <class T>
void EngineType(const char* name, std::function<void(T&, const LayoutFields&)> load)
{
    LayoutTypes::RegisterType(
        name, typeid(T), [](Engine::GameObject& o) -> Engine::Component* { return o.AddComponent<T>(); },
        [load](Engine::Component& c, const LayoutFields& f) { load(static_cast<T&>(c), f); },
        [](Engine::GameObject& o) -> Engine::Component* { return o.GetComponent<T>(); });
}

void LoadGraphic(Engine::Graphic& graphic, const LayoutFields& f)
{
    graphic.SetColor(f.ColorOf("color", graphic.color()));
    graphic.SetRaycastTarget(f.Bool("raycastTarget", graphic.raycastTarget()));
    graphic.SetEnabled(f.Bool("enabled", graphic.enabled()));
}

// The engine's own components, as the editor shows them.
void RegisterEngineTypes()
{
    EngineType<Engine::Image>("Image",
                              [](Engine::Image& image, const LayoutFields& f)
                              {
                                  LoadGraphic(image, f);
                                  if (f.Has("sprite"))
                                      image.SetSprite(f.Sprite("sprite"));
                                  image.SetType(f.Enum("imageType", image.type()));
                                  image.SetFillMethod(f.Enum("fillMethod", image.fillMethod()));
                                  image.SetFillAmount(f.Float("fillAmount", image.fillAmount()));
                              });
    EngineType<Engine::Text>("Text",
                             [](Engine::Text& text, const LayoutFields& f)
                             {
                                 LoadGraphic(text, f);
                                 text.SetText(f.String("text", text.text()));
                                 text.SetFontSize(f.Int("fontSize", text.fontSize()));
                             });
    EngineType<Engine::Button>("Button",
                               [](Engine::Button& button, const LayoutFields& f)
                               {
                                   button.SetInteractable(f.Bool("interactable", button.interactable()));
                                   for (auto& call : f.Calls("onClick"))
                                       button.onClick.Add(call);
                               });
    EngineType<Engine::InputField>(
        "InputField",
        [](Engine::InputField& field, const LayoutFields& f)
        {
            field.SetInteractable(f.Bool("interactable", field.interactable()));
            field.SetCharacterLimit(f.Int("characterLimit", field.characterLimit()));
            if (f.Has("textComponent"))
                field.SetTextComponent(f.Ref<Engine::Text>("textComponent"));
            field.SetTextWithoutNotify(f.String("text", field.text()));
        });
    EngineType<Engine::CanvasGroup>(
        "CanvasGroup",
        [](Engine::CanvasGroup& group, const LayoutFields& f)
        {
            group.SetAlpha(f.Float("alpha", group.alpha()));
            group.SetInteractable(f.Bool("interactable", group.interactable()));
            group.SetBlocksRaycasts(f.Bool("blocksRaycasts", group.blocksRaycasts()));
        });
    EngineType<Engine::Canvas>("Canvas", [](Engine::Canvas& canvas, const LayoutFields& f)
                               { canvas.SetSortingOrder(f.Int("sortingOrder", canvas.sortingOrder())); });
    EngineType<Engine::CanvasScaler>(
        "CanvasScaler",
        [](Engine::CanvasScaler& scaler, const LayoutFields& f)
        {
            scaler.SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
            scaler.SetReferenceResolution(f.Vector("referenceResolution", scaler.referenceResolution()));
            scaler.SetMatchWidthOrHeight(f.Float("match", scaler.matchWidthOrHeight()));
        });
    EngineType<Engine::LayoutElement>(
        "LayoutElement",
        [](Engine::LayoutElement& element, const LayoutFields& f)
        {
            element.SetPreferredWidth(f.Float("preferredWidth", element.preferredWidth()));
            element.SetPreferredHeight(f.Float("preferredHeight", element.preferredHeight()));
        });
    EngineType<Engine::RectMask2D>("RectMask2D", [](Engine::RectMask2D&, const LayoutFields&) {});
    EngineType<Engine::HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                              [](Engine::HorizontalLayoutGroup& group, const LayoutFields& f)
                                              { group.SetSpacing(f.Float("spacing", group.spacing())); });
    EngineType<Engine::VerticalLayoutGroup>("VerticalLayoutGroup",
                                            [](Engine::VerticalLayoutGroup& group, const LayoutFields& f)
                                            { group.SetSpacing(f.Float("spacing", group.spacing())); });
}

const bool engineTypesRegistered = (RegisterEngineTypes(), true);

}  // namespace

void LayoutTypes::RegisterType(std::string name, std::type_index cppType, Add add, Load load, Find find)
{
    NamesByType()[cppType] = name;
    auto& type = Types()[std::move(name)];
    type.add = std::move(add);
    type.load = std::move(load);
    type.find = std::move(find);
}

void LayoutTypes::AddValueHandler(std::string_view type, std::string handler, ValueHandler call)
{
    const auto it = Types().find(type);
    if (it == Types().end())
        throw Engine::InvalidOperationException("Handlers need a registered type: '" + std::string(type) +
                                                "'.");
    it->second.valueHandlers[std::move(handler)] = std::move(call);
}

void LayoutTypes::AddHandler(std::string_view type, std::string handler, Handler call)
{
    const auto it = Types().find(type);
    if (it == Types().end())
        throw Engine::InvalidOperationException("Handlers need a registered type: '" + std::string(type) +
                                                "'.");
    it->second.handlers[std::move(handler)] = std::move(call);
}

std::string LayoutTypes::NameOf(std::type_index type)
{
    (void)engineTypesRegistered;
    const auto it = NamesByType().find(type);
    return it == NamesByType().end() ? std::string() : it->second;
}

const LayoutTypes::Type* LayoutTypes::Lookup(std::string_view name)
{
    (void)engineTypesRegistered;
    const auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

// --- LayoutFields ---

const Json* LayoutFields::Find(std::string_view key) const
{
    const auto it = _values.find(key);
    return it == _values.end() || it->is_null() ? nullptr : &*it;
}

bool LayoutFields::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

float LayoutFields::Float(std::string_view key, float fallback) const
{
    const Json* value = Find(key);
    return value == nullptr ? fallback : value->get<float>();
}

int LayoutFields::Int(std::string_view key, int fallback) const
{
    const Json* value = Find(key);
    return value == nullptr ? fallback : value->get<int>();
}

bool LayoutFields::Bool(std::string_view key, bool fallback) const
{
    const Json* value = Find(key);
    return value == nullptr ? fallback : value->get<bool>();
}

std::string LayoutFields::String(std::string_view key, std::string fallback) const
{
    const Json* value = Find(key);
    return value == nullptr ? fallback : value->get<std::string>();
}

Engine::Vector2 LayoutFields::Vector(std::string_view key, Engine::Vector2 fallback) const
{
    const Json* value = Find(key);
    return value == nullptr ? fallback : Engine::Vector2{(*value)[0].get<float>(), (*value)[1].get<float>()};
}

Engine::Color LayoutFields::ColorOf(std::string_view key, Engine::Color fallback) const
{
    const Json* value = Find(key);
    if (value == nullptr)
        return fallback;
    const float a = value->size() > 3 ? (*value)[3].get<float>() : 1.0f;
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(), a};
}

Engine::AnimationCurve LayoutFields::Curve(std::string_view key, Engine::AnimationCurve fallback) const
{
    const Json* value = Find(key);
    if (value == nullptr)
        return fallback;
    // Straight lines between the keys: each key's tangents point at its neighbours.
    const auto& keys = *value;
    std::vector<Engine::Keyframe> frames;
    for (std::size_t i = 0; i < keys.size(); ++i)
        frames.emplace_back(keys[i][0].get<float>(), keys[i][1].get<float>());
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        if (i + 1 < frames.size() && frames[i + 1].time > frames[i].time)
            frames[i].outTangent =
                (frames[i + 1].value - frames[i].value) / (frames[i + 1].time - frames[i].time);
        if (i > 0 && frames[i].time > frames[i - 1].time)
            frames[i].inTangent =
                (frames[i].value - frames[i - 1].value) / (frames[i].time - frames[i - 1].time);
    }
    return Engine::AnimationCurve(std::move(frames));
}

Engine::GameObject* LayoutFields::Object(std::string_view key) const
{
    const Json* value = Find(key);
    if (value == nullptr || value->get<std::string>().empty())
        return nullptr;
    const std::string text = value->get<std::string>();
    if (text.front() != '#')
        _build.Fail("'" + std::string(key) + "' names no object ('#Name' expected, found '" + text + "')");
    return _build.Named(text.substr(1));
}

std::vector<Engine::GameObject*> LayoutFields::Objects(std::string_view key) const
{
    std::vector<Engine::GameObject*> result;
    if (const Json* list = Find(key))
        for (const Json& value : *list)
        {
            const std::string text = value.get<std::string>();
            if (text.empty() || text.front() != '#')
                _build.Fail("'" + std::string(key) + "' lists '" + text + "', which names no object");
            result.push_back(_build.Named(text.substr(1)));
        }
    return result;
}

void LayoutFields::MissingComponent(std::string_view key, const std::string& object)
{
    throw Engine::InvalidOperationException("'" + std::string(key) + "': the object '" + object +
                                            "' lacks the component it needs.");
}

Engine::SpritePtr LayoutFields::Sprite(std::string_view key) const
{
    const std::string address = String(key);
    if (address.empty())
        return nullptr;
    if (const auto* entry = Engine::AssetCatalog::Find(address);
        entry != nullptr && entry->type == typeid(Engine::Sprite))
        return std::static_pointer_cast<const Engine::Sprite>(entry->loader());
    // Content lacks it: said once per address, and a blank picture of that address stands in.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(address).second)
        Engine::Debug::LogWarning("sprite " + address + " is not in the content's assets");
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->address = address;
    return sprite;
}

std::shared_ptr<const Engine::Template> LayoutFields::Template(std::string_view key) const
{
    const std::string value = String(key);
    return value.empty() ? nullptr : _build.TemplateAt(value);
}

std::vector<std::shared_ptr<const Engine::Template>> LayoutFields::Templates(std::string_view key) const
{
    std::vector<std::shared_ptr<const Engine::Template>> result;
    if (const Json* list = Find(key))
        for (const Json& value : *list)
            result.push_back(_build.TemplateAt(value.get<std::string>()));
    return result;
}

std::vector<std::function<void()>> LayoutFields::Calls(std::string_view key) const
{
    std::vector<std::function<void()>> calls;
    const Json* list = Find(key);
    if (list == nullptr)
        return calls;
    for (const Json& entry : *list)
    {
        const std::string target = entry.value("target", std::string());
        const std::string typeName = entry.value("component", std::string());
        const std::string handler = entry.value("handler", std::string());
        if (target.empty() || target.front() != '#')
            _build.Fail("a call in '" + std::string(key) + "' names no target");
        const LayoutTypes::Type* type = LayoutTypes::Lookup(typeName);
        if (type == nullptr)
            _build.Fail("a call in '" + std::string(key) + "' names the unknown type '" + typeName + "'");
        const auto value = entry.find("value");
        const auto method = type->handlers.find(handler);
        const auto valueMethod = type->valueHandlers.find(handler);
        if (value == entry.end() ? method == type->handlers.end() : valueMethod == type->valueHandlers.end())
            _build.Fail("'" + typeName + "' has no handler '" + handler + "'" +
                        (value == entry.end() ? "" : " taking a value"));
        Engine::Component* component = type->find(*_build.Named(target.substr(1)));
        if (component == nullptr)
            _build.Fail("'" + target.substr(1) + "' carries no '" + typeName + "'");
        if (value != entry.end())
        {
            calls.push_back(
                [ref = Engine::Ref<Engine::Component>(component), call = valueMethod->second,
                 argument = value->get<int>()]
                {
                    if (Engine::Component* alive = ref.Get())
                        call(*alive, argument);
                });
            continue;
        }
        calls.push_back(
            [ref = Engine::Ref<Engine::Component>(component), call = method->second]
            {
                if (Engine::Component* alive = ref.Get())
                    call(*alive);
            });
    }
    return calls;
}

// --- UiLayouts ---

namespace
{
bool& DevelopmentPartsIncluded()
{
    static bool included = Config::IsDevelopmentBuild();
    return included;
}
}  // namespace

void UiLayouts::IncludeDevelopmentParts(bool included)
{
    DevelopmentPartsIncluded() = included;
}

bool UiLayouts::Includes(const nlohmann::json& entry)
{
    const auto development = entry.find("development");
    return development == entry.end() || !development->get<bool>() || DevelopmentPartsIncluded();
}

UiLayouts::Parsed UiLayouts::Parse(std::string_view json, const std::string& origin)
{
    Json document;
    try
    {
        document = Json::parse(json);
    }
    catch (const Json::exception& e)
    {
        throw Engine::InvalidOperationException(origin + ": " + e.what());
    }
    Parsed parsed;
    auto shared = std::make_shared<Json>(std::move(document));
    const auto builderOf = [shared, origin](const Json* node)
    {
        return [shared, origin, node](Engine::GameObject& root)
        {
            LayoutBuild build(origin);
            try
            {
                build.Build(*node, root, 0);
                build.LoadAll();
            }
            catch (const Json::exception& e)
            {
                build.Fail(e.what());
            }
        };
    };
    if (const auto templates = shared->find("templates"); templates != shared->end())
        for (const Json& entry : *templates)
        {
            if (!Includes(entry))
                continue;
            const std::string name = entry.at("name").get<std::string>();
            const Json& root = entry.at("root");
            auto made = std::make_shared<Engine::Template>(name, builderOf(&root));
            RootInfo info{made, {}};
            if (const auto components = root.find("components"); components != root.end())
                for (const Json& component : *components)
                    if (Includes(component))
                        info.types.push_back(component.value("type", std::string()));
            Roots()[made.get()] = std::move(info);
            parsed.templates.emplace_back(name, std::move(made));
        }
    if (const auto scenes = shared->find("scenes"); scenes != shared->end())
        for (const Json& entry : *scenes)
        {
            const Json* roots = &entry.at("roots");
            parsed.scenes.emplace_back(entry.at("name").get<std::string>(),
                                       [shared, origin, roots](Engine::Scene& scene)
                                       {
                                           LayoutBuild build(origin);
                                           try
                                           {
                                               for (const Json& node : *roots)
                                                   build.Build(node, *scene.CreateGameObject(), 0);
                                               build.LoadAll();
                                           }
                                           catch (const Json::exception& e)
                                           {
                                               build.Fail(e.what());
                                           }
                                       });
        }
    return parsed;
}

void UiLayouts::Register(std::string_view json, Engine::World* world, const std::string& origin)
{
    Parsed parsed = Parse(json, origin);
    for (auto& [name, objectTemplate] : parsed.templates)
        Engine::AssetCatalog::Add<Engine::Template>(name, objectTemplate);
    if (world != nullptr)
        for (auto& [name, builder] : parsed.scenes)
            world->sceneCatalog().Register(name, std::move(builder));
}

std::vector<std::string> UiLayouts::RootTypes(const Engine::Template& objectTemplate)
{
    auto& roots = Roots();
    for (auto it = roots.begin(); it != roots.end();)
        it = it->second.owner.expired() ? roots.erase(it) : std::next(it);
    const auto found = roots.find(&objectTemplate);
    return found == roots.end() ? std::vector<std::string>() : found->second.types;
}

void UiLayouts::RegisterFolder(const std::filesystem::path& folder, Engine::World* world)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        const auto text = Engine::Files::ReadAll(file);
        if (!text)
            throw Engine::InvalidOperationException("Cannot read the layout '" + file.string() + "'.");
        Register(*text, world, file.filename().string());
    }
}

}  // namespace Ostrik::UI
