/*
 * Turns JSON layout files into object trees, as templates in the asset catalog and as scenes.
 * Parse stores each template or scene as a function that later runs a LayoutBuild: Build makes the
 * objects and components, then LoadAll hands each component a LayoutFields to read its values
 * from. This order lets a "#Name" value point at an object declared further down. The registry
 * filled through LayoutTypes maps type names to the functions that add, load and find a component.
 */
#include "game/ui/ui_layout.h"

#include <algorithm>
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

// One build of one tree: the objects by name for "#Name" values, and the component loads that wait
// until every object of the tree exists.
class LayoutBuild
{
public:
    // Finds an object for a value, and a failure is reported against that value. Names need not be
    // unique: the first object collected wins, so a parent is found before its children and an
    // earlier sibling before a later one.
    Engine::GameObject* Named(const std::string& name, const ContentValues& at, std::string_view member) const
    {
        const auto it = std::find_if(_objects.begin(), _objects.end(),
                                     [&](const Engine::GameObject* o) { return o->name() == name; });
        if (it == _objects.end())
            at.Fail(member, "names no object of the tree: '" + name + "'");
        return *it;
    }
    // The same search for a list item, which comes as a reader and a path text.
    Engine::GameObject* Named(const std::string& name, const ContentReader& file,
                              const std::string& where) const
    {
        const auto it = std::find_if(_objects.begin(), _objects.end(),
                                     [&](const Engine::GameObject* o) { return o->name() == name; });
        if (it == _objects.end())
            file.Fail(where, "names no object of the tree: '" + name + "'");
        return *it;
    }

    // Fills the object in a fixed order: name, rect, components, children, active flag. Component
    // values are only queued here, so the caller must run LoadAll after its last Build.
    void Build(const ContentValues& node, Engine::GameObject& object, int depth)
    {
        // The root has depth 0, so a node at exactly MaxDepth is still accepted.
        if (depth > UiLayouts::MaxDepth)
            node.FailHere("is nested deeper than " + std::to_string(UiLayouts::MaxDepth));
        if (!node.Json().IsObject())
            node.FailHere("must be an object");
        // Without a name the object keeps the one it was made with, which is "GameObject" for a
        // child made without a template.
        if (node.Has("name"))
            object.SetName(node.RequiredText("name"));
        // Also takes in the children a template has already made, so that "#Name" values in this
        // tree can reach them.
        Collect(object);
        if (node.Has("rect"))
            PlaceRect(Engine::EnsureRect(object), node.Object("rect"));
        node.Each("components",
                  [&](const ContentValues& component)
                  {
                      // Checked at each build, so a change of the development setting shows in
                      // trees built afterwards.
                      if (!UiLayouts::Includes(component))
                          return;
                      const ContentComponentType& type =
                          ContentComponents::Named(ContentComponents::Kind::Layout, component, "type");
                      Engine::Component* made = type.add(object);
                      _loads.push_back({made, &type, component});
                  });
        node.Each("children",
                  [&](const ContentValues& child)
                  {
                      if (UiLayouts::Includes(child))
                          BuildChild(child, object.transform(), depth + 1);
                  });
        // Done once the components and children are in place. The queued loads still run later, on
        // the inactive object.
        if (!node.Bool("active", true))
            object.SetActive(false);
    }

    // Makes the child under its parent, from a template or bare, then lays the node's own values
    // over it.
    void BuildChild(const ContentValues& node, Engine::Transform& parent, int depth)
    {
        Engine::GameObject* child = nullptr;
        // A node that is not an object skips the template lookup and gets a bare child, so that
        // Build can report it with its own message. The lookup happens while building, so the
        // template may be registered after this layout was parsed.
        if (const auto objectTemplate = node.Json().IsObject() ? node.Template("template") : nullptr)
            child = objectTemplate->Build(parent.scene(), &parent);
        else
            child = parent.scene().CreateGameObject("GameObject", &parent);
        // Over a template, the node's name and rect values replace the template's, while its
        // components are added beside those already there.
        Build(node, *child, depth);
    }

    // Component values are read once every object of the tree exists.
    void LoadAll()
    {
        // Runs in the order the components were added, a node's own before its children's. A load
        // can therefore reach a component whose own values have not been read yet.
        for (const auto& load : _loads)
        {
            // Exists for this one load only, so a component must copy what it needs and not keep
            // the fields.
            LayoutFields fields(load.values, *this);
            load.type->load(*load.component, fields);
        }
        _loads.clear();
    }

private:
    struct PendingLoad
    {
        Engine::Component* component;
        // Points into the registry, so the entry must stay in place until LoadAll has run.
        const ContentComponentType* type;
        ContentValues values;
    };

    // Adds an object and everything below it, parents first and each object once. Named relies on
    // this order when names repeat.
    void Collect(Engine::GameObject& object)
    {
        if (std::find(_objects.begin(), _objects.end(), &object) == _objects.end())
            _objects.push_back(&object);
        for (Engine::GameObject* child : object.children())
            Collect(*child);
    }

    static void PlaceRect(Engine::RectTransform& rect, const ContentValues& values)
    {
        // A value left out falls back to the rect's current one, so a node laid over a template
        // changes just what it names.
        rect.SetAnchors(values.Pair("anchorMin", rect.anchorMin()),
                        values.Pair("anchorMax", rect.anchorMax()));
        rect.SetPivot(values.Pair("pivot", rect.pivot()));
        rect.SetSizeDelta(values.Pair("size", rect.sizeDelta()));
        rect.SetAnchoredPosition(values.Pair("position", rect.anchoredPosition()));
        if (values.Has("scale"))
        {
            const Engine::Vector2 scale = values.Pair("scale", {1.0f, 1.0f});
            // Layouts scale in two directions: "scale" of 2 and 0.5 gives (2, 0.5, 1).
            rect.SetLocalScale({scale.x, scale.y, 1.0f});
        }
    }

    std::vector<Engine::GameObject*> _objects;
    std::vector<PendingLoad> _loads;
};

namespace
{

// What is remembered of a parsed template: whether it still exists, and the component types on its
// root node.
struct RootInfo
{
    // Weak, so that this record does not keep the template alive.
    std::weak_ptr<Engine::Template> owner;
    std::vector<std::string> types;
};

// Made on first use, so it is ready even for a call during another file's static initialisation.
std::map<const Engine::Template*, RootInfo>& Roots()
{
    static std::map<const Engine::Template*, RootInfo> roots;
    return roots;
}

// Registers an engine component from a single load function. The cast to T holds because LoadAll
// gives a type's load the component that the same type's add has made.
template <class T>
void EngineType(const char* name, std::function<void(T&, const LayoutFields&)> load)
{
    LayoutTypes::RegisterType(
        name, typeid(T), [](Engine::GameObject& o) -> Engine::Component* { return o.AddComponent<T>(); },
        [load](Engine::Component& c, const LayoutFields& f) { load(static_cast<T&>(c), f); },
        [](Engine::GameObject& o) -> Engine::Component* { return o.GetComponent<T>(); });
}

// Shared by Image and Text. Each key falls back to the component's present value, so a missing key
// changes nothing; the fallbacks in the loads below work the same way.
void LoadGraphic(Engine::Graphic& graphic, const LayoutFields& f)
{
    graphic.SetColor(f.ColorOf("color", graphic.color()));
    graphic.SetRaycastTarget(f.Bool("raycastTarget", graphic.raycastTarget()));
    graphic.SetEnabled(f.Bool("enabled", graphic.enabled()));
}

// Serves both group types, which only need to share the names of these getters and setters.
template <class Group>
void LoadRowOrColumn(Group& group, const LayoutFields& f)
{
    group.SetSpacing(f.Float("spacing", group.spacing()));
    group.SetChildControlWidth(f.Bool("childControlWidth", group.childControlWidth()));
    group.SetChildControlHeight(f.Bool("childControlHeight", group.childControlHeight()));
    group.SetChildForceExpandWidth(f.Bool("childForceExpandWidth", group.childForceExpandWidth()));
    group.SetChildForceExpandHeight(f.Bool("childForceExpandHeight", group.childForceExpandHeight()));
    // The four fallbacks are read before SetPadding is called, so a layout that gives only
    // paddingLeft keeps the other three sides.
    const Engine::RectOffset& at = group.padding();
    group.SetPadding({f.Int("paddingLeft", at.left), f.Int("paddingRight", at.right),
                      f.Int("paddingTop", at.top), f.Int("paddingBottom", at.bottom)});
}

// The engine's own components, as the editor shows them.
void RegisterEngineTypes()
{
    EngineType<Engine::Image>("Image",
                              [](Engine::Image& image, const LayoutFields& f)
                              {
                                  LoadGraphic(image, f);
                                  // A missing key keeps the current sprite, while an empty text
                                  // clears it, because Sprite returns null for that.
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
                                   // The calls are resolved while loading, so a wrong target or
                                   // handler fails the build and not the first click.
                                   for (auto& call : f.Calls("onClick"))
                                       button.onClick.Add(call);
                               });
    EngineType<Engine::InputField>(
        "InputField",
        [](Engine::InputField& field, const LayoutFields& f)
        {
            field.SetInteractable(f.Bool("interactable", field.interactable()));
            field.SetCharacterLimit(f.Int("characterLimit", field.characterLimit()));
            // Guarded so that a missing key does not replace a text component that is already set.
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
            // Fixed here: a layout can choose the resolution and the match, but not the scale
            // mode.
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
            element.SetIgnoreLayout(f.Bool("ignoreLayout", element.ignoreLayout()));
        });
    // There are no values to read, but LoadAll calls load for each queued component, so an empty
    // function is needed.
    EngineType<Engine::RectMask2D>("RectMask2D", [](Engine::RectMask2D&, const LayoutFields&) {});
    EngineType<Engine::HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                              &LoadRowOrColumn<Engine::HorizontalLayoutGroup>);
    EngineType<Engine::ContentSizeFitter>(
        "ContentSizeFitter",
        [](Engine::ContentSizeFitter& fitter, const LayoutFields& f)
        {
            fitter.SetHorizontalFit(f.Enum("horizontalFit", fitter.horizontalFit()));
            fitter.SetVerticalFit(f.Enum("verticalFit", fitter.verticalFit()));
        });
    EngineType<Engine::VerticalLayoutGroup>("VerticalLayoutGroup",
                                            &LoadRowOrColumn<Engine::VerticalLayoutGroup>);
}

// The comma expression runs the registration once, when this file's globals are initialised.
const bool engineTypesRegistered = (RegisterEngineTypes(), true);

}  // namespace

// Fills one registry entry: add makes the component, load reads its values, and find gets it from
// an object for Calls. The stored load casts its values to LayoutFields unchecked, so it may only
// be called with the fields of a tree being built.
void LayoutTypes::RegisterType(std::string name, std::type_index cppType, Add add, Load load, Find find)
{
    ContentComponentType& type =
        ContentComponents::Add(ContentComponents::Kind::Layout, std::move(name), cppType);
    type.add = std::move(add);
    // Layouts hand their loads the fields of the tree being built.
    type.load = [load = std::move(load)](Engine::Component& c, const ContentValues& values)
    { load(c, static_cast<const LayoutFields&>(values)); };
    type.find = std::move(find);
}

namespace
{
// Throws for an unknown type, so adding a handler cannot leave behind an entry that lacks add,
// load and find.
ContentComponentType& RegisteredType(std::string_view type)
{
    ContentComponentType* entry = ContentComponents::Entry(ContentComponents::Kind::Layout, type);
    if (entry == nullptr)
        throw Engine::InvalidOperationException("Handlers need a registered type: '" + std::string(type) +
                                                "'.");
    return *entry;
}
}  // namespace

// Value handlers have a map of their own, so one name can exist both with and without a value.
// Adding the same name again replaces the earlier handler.
void LayoutTypes::AddValueHandler(std::string_view type, std::string handler, ValueHandler call)
{
    RegisteredType(type).valueHandlers[std::move(handler)] = std::move(call);
}

void LayoutTypes::AddHandler(std::string_view type, std::string handler, Handler call)
{
    RegisteredType(type).handlers[std::move(handler)] = std::move(call);
}

std::string LayoutTypes::NameOf(std::type_index type)
{
    (void)engineTypesRegistered;
    return ContentComponents::NameOf(ContentComponents::Kind::Layout, type);
}

const LayoutTypes::Type* LayoutTypes::Lookup(std::string_view name)
{
    (void)engineTypesRegistered;
    return ContentComponents::Find(ContentComponents::Kind::Layout, name);
}

// --- LayoutFields ---

Engine::AnimationCurve LayoutFields::Curve(std::string_view key, Engine::AnimationCurve fallback) const
{
    if (!Has(key))
        return fallback;
    // Straight lines between the keys: each key's tangents point at its neighbours.
    std::vector<Engine::Keyframe> frames;
    Points(key, [&](Engine::Vector2 point) { frames.emplace_back(point.x, point.y); });
    // For keys (0, 0), (1, 2) and (3, 2) the slopes are 2 / 1 = 2 and 0 / 2 = 0, so the middle key
    // gets an inTangent of 2 and an outTangent of 0.
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        // Requires a later time: two keys at the same time would divide by zero, so that tangent
        // keeps its default. The last key has no neighbour on this side.
        if (i + 1 < frames.size() && frames[i + 1].time > frames[i].time)
            frames[i].outTangent =
                (frames[i + 1].value - frames[i].value) / (frames[i + 1].time - frames[i].time);
        if (i > 0 && frames[i].time > frames[i - 1].time)
            frames[i].inTangent =
                (frames[i].value - frames[i - 1].value) / (frames[i].time - frames[i - 1].time);
    }
    return Engine::AnimationCurve(std::move(frames));
}

// Resolves a "#Name" value: "#Title" finds the object named Title. An empty value gives null, but
// a name that is not in the tree fails.
Engine::GameObject* LayoutFields::Object(std::string_view key) const
{
    const std::string text = String(key);
    if (text.empty())
        return nullptr;
    if (text.front() != '#')
        Fail(key, "names no object ('#Name' expected, found '" + text + "')");
    return _build.Named(text.substr(1), *this, key);
}

// Unlike Object, an empty item fails here, so the result holds no nulls and keeps the order of the
// list.
std::vector<Engine::GameObject*> LayoutFields::Objects(std::string_view key) const
{
    std::vector<Engine::GameObject*> result;
    Items(key,
          [&](const Engine::Json& value, const std::string& at)
          {
              // The path belongs to the single item, so an error points at it and not at the whole
              // list.
              const std::string text = File().Text(value, at);
              if (text.empty() || text.front() != '#')
                  File().Fail(at, "names no object ('#Name' expected, found '" + text + "')");
              result.push_back(_build.Named(text.substr(1), File(), at));
          });
    return result;
}

void LayoutFields::MissingComponent(std::string_view key, const std::string& object) const
{
    Fail(key, "the object '" + object + "' lacks the component it needs");
}

// Looks a picture up by address. Empty gives null; an address that is unknown or belongs to
// another asset type gives a blank sprite, so a missing picture does not stop the layout.
Engine::SpritePtr LayoutFields::Sprite(std::string_view key) const
{
    const std::string address = String(key);
    if (address.empty())
        return nullptr;
    // The type test comes before the loader runs, and it is what makes the cast below valid.
    if (const auto* entry = Engine::AssetCatalog::Find(address);
        entry != nullptr && entry->type == typeid(Engine::Sprite))
        return std::static_pointer_cast<const Engine::Sprite>(entry->loader());
    // Content lacks it: said once per address, and a blank picture of that address stands in.
    static std::set<std::string, std::less<>> reported;
    // insert tells whether the address is new. The set is static, so a screen built ten times
    // still warns once.
    if (reported.insert(address).second)
        Engine::Debug::LogWarning("sprite " + address + " is not in the content's assets");
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->address = address;
    return sprite;
}

// Turns a list of entries into functions, each tied to a component and a handler. Names are
// checked here, so an entry that cannot work fails while the tree is loading.
std::vector<std::function<void()>> LayoutFields::Calls(std::string_view key) const
{
    std::vector<std::function<void()>> calls;
    Each(key,
         [&](const ContentValues& entry)
         {
             const std::string target = entry.String("target");
             const std::string typeName = entry.String("component");
             const std::string handler = entry.String("handler");
             if (target.empty() || target.front() != '#')
                 entry.Fail("target", "names no target ('#Name' expected)");
             const ContentComponentType* type =
                 ContentComponents::Find(ContentComponents::Kind::Layout, typeName);
             if (type == nullptr)
                 entry.Fail("component", "is no layout component type: '" + typeName + "'");
             // The presence of the key decides, not its content: "value": 0 still picks the
             // handler that takes a value.
             const bool withValue = entry.Has("value");
             const auto method = type->handlers.find(handler);
             const auto valueMethod = type->valueHandlers.find(handler);
             if (withValue ? valueMethod == type->valueHandlers.end() : method == type->handlers.end())
                 entry.Fail("handler", "'" + typeName + "' has no handler '" + handler + "'" +
                                           (withValue ? " taking a value" : ""));
             // The tree is complete by now, so the target may be declared after the object that
             // calls it.
             Engine::Component* component = type->find(*_build.Named(target.substr(1), entry, "target"));
             if (component == nullptr)
                 entry.Fail("target", "'" + target.substr(1) + "' carries no '" + typeName + "'");
             if (withValue)
             {
                 // Holds a copy of the handler and a Ref to the component, so the call does
                 // nothing once the component is gone.
                 calls.push_back(
                     [ref = Engine::Ref<Engine::Component>(component), call = valueMethod->second,
                      argument = entry.Int("value", 0)]
                     {
                         if (Engine::Component* alive = ref.Get())
                             call(*alive, argument);
                     });
                 // Leaves this entry's lambda only; the next entry is still read.
                 return;
             }
             calls.push_back(
                 [ref = Engine::Ref<Engine::Component>(component), call = method->second]
                 {
                     if (Engine::Component* alive = ref.Get())
                         call(*alive);
                 });
         });
    return calls;
}

// --- UiLayouts ---

namespace
{
// Starts from the build's configuration, read once on first use. Returned by reference so that
// IncludeDevelopmentParts can overwrite it.
bool& DevelopmentPartsIncluded()
{
    static bool included = Config::IsDevelopmentBuild();
    return included;
}
}  // namespace

// Applies to entries read from now on. A template that Parse has already left out does not come
// back, but parts inside a parsed tree are checked again at each build.
void UiLayouts::IncludeDevelopmentParts(bool included)
{
    DevelopmentPartsIncluded() = included;
}

bool UiLayouts::Includes(const ContentValues& entry)
{
    // Something that is not an object counts as included, so that the code reading it can report
    // the mistake.
    return !entry.Json().IsObject() || !entry.Bool("development", false) || DevelopmentPartsIncluded();
}

// Reads a whole document and returns its templates and scenes without adding them to a catalog. It
// does record each template's root types for RootTypes.
UiLayouts::Parsed UiLayouts::Parse(std::string_view json, const std::string& origin)
{
    // A node nests two levels deeper than its parent (its "children" list, then itself).
    auto file =
        std::make_shared<const ContentReader>(ContentReader::Parse(json, origin, {}, 2 * MaxDepth + 8));
    const ContentValues document(*file, file->Root(), "");
    Parsed parsed;
    document.Each("templates",
                  [&](const ContentValues& entry)
                  {
                      if (!Includes(entry))
                          return;
                      const std::string name = entry.RequiredText("name");
                      const ContentValues root = entry.Object("root");
                      // Runs at each build of the template, after Parse has returned, so its
                      // captures are by value. A fresh LayoutBuild each time keeps one copy's
                      // "#Name" values from finding another copy's objects.
                      auto made = std::make_shared<Engine::Template>(name,
                                                                     [file, root](Engine::GameObject& object)
                                                                     {
                                                                         (void)file;  // keeps the values
                                                                         LayoutBuild build;
                                                                         build.Build(root, object, 0);
                                                                         build.LoadAll();
                                                                     });
                      RootInfo info{made, {}};
                      // Lists the root node's own components, not those of its children, under the
                      // development setting at parse time.
                      root.Each("components",
                                [&](const ContentValues& component)
                                {
                                    if (Includes(component))
                                        info.types.push_back(component.String("type"));
                                });
                      // Needs the pointer as its key, so it must come before the next line moves
                      // it away.
                      Roots()[made.get()] = std::move(info);
                      parsed.templates.emplace_back(name, std::move(made));
                  });
    document.Each("scenes",
                  [&](const ContentValues& entry)
                  {
                      // Checked while parsing, so the mistake shows when the file is read and not
                      // when the scene is loaded.
                      if (!entry.Has("roots"))
                          entry.Fail("roots", "is missing");
                      parsed.scenes.emplace_back(
                          entry.RequiredText("name"),
                          [file, entry](Engine::Scene& scene)
                          {
                              (void)file;  // keeps the values
                              // One build covers the scene's roots together, so a "#Name" in one
                              // root can point into another; the loads wait until the last root
                              // exists.
                              LayoutBuild build;
                              entry.Each("roots", [&](const ContentValues& node)
                                         { build.Build(node, *scene.CreateGameObject(), 0); });
                              build.LoadAll();
                          });
                  });
    return parsed;
}

// Parses the whole document first, so one that fails to parse adds nothing to the catalog. Without
// a world its scenes are dropped and its templates are still added.
void UiLayouts::Register(std::string_view json, Engine::World* world, const std::string& origin)
{
    Parsed parsed = Parse(json, origin);
    for (auto& [name, objectTemplate] : parsed.templates)
        Engine::AssetCatalog::Add<Engine::Template>(name, objectTemplate);
    if (world != nullptr)
        for (auto& [name, builder] : parsed.scenes)
            world->sceneCatalog().Register(name, std::move(builder));
}

// Finds a template by its address, so one that did not come from Parse gives an empty list.
std::vector<std::string> UiLayouts::RootTypes(const Engine::Template& objectTemplate)
{
    auto& roots = Roots();
    // Drops records whose template is gone. erase returns the next position, which keeps the loop
    // valid.
    for (auto it = roots.begin(); it != roots.end();)
        it = it->second.owner.expired() ? roots.erase(it) : std::next(it);
    const auto found = roots.find(&objectTemplate);
    return found == roots.end() ? std::vector<std::string>() : found->second.types;
}

// Registers the files one after another. A file that cannot be read or parsed throws, which leaves
// the earlier ones registered and the later ones unread.
void UiLayouts::RegisterFolder(const std::filesystem::path& folder, Engine::World* world)
{
    for (const auto& file : ContentFiles(folder, ".json"))
    {
        const auto text = Engine::Files::ReadAll(file);
        if (!text)
            throw ContentException(file.string(), "(file)", "cannot be read");
        // The path goes along as the origin, so that errors in the content can name their file.
        Register(*text, world, file.string());
    }
}

}  // namespace Ostrik::UI
