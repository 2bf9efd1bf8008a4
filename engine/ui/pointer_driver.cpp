/*
 * Finds UI elements by path and presses, drags and types on them as a user's pointer would,
 * running the world frame by frame. A path is parsed into segments and resolved against the active
 * objects of the loaded scenes, and the element's rectangle gives the screen point to press. Calls
 * that take a path first check that a press there would reach the element, while those that take a
 * screen point skip that check. Pointer events go to Input, each followed by one frame so the UI
 * can react. The held pointers and their last positions are kept in _held, so a pointer must be
 * held before it can be dragged or released.
 */
#include "engine/ui/pointer_driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine
{

namespace
{

// One step of an element path: 'Lot[1]' becomes the name 'Lot' with index 1, and plain 'Lot' keeps
// index -1.
struct Segment
{
    std::string name;
    int index = -1;  // -1: any namesake
};

// Splits at each '/' and throws on a malformed step. The result has at least one segment, because
// an empty path is itself an empty step and throws; Resolve relies on this when it reads the first
// segment.
std::vector<Segment> ParsePath(std::string_view path)
{
    std::vector<Segment> segments;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        Segment segment;
        if (!part.empty() && part.back() == ']')
        {
            // The last '[' opens the index, so 'A[0][1]' is the name 'A[0]' with index 1. A step
            // that ends in ']' without a whole number before it is rejected rather than taken as a
            // name.
            const std::size_t open = part.rfind('[');
            const std::string_view digits = open == std::string_view::npos
                                                ? std::string_view()
                                                : part.substr(open + 1, part.size() - open - 2);
            // At most six digits are accepted, which keeps the value within what std::stoi can
            // return without throwing.
            const bool numeric =
                !digits.empty() && digits.size() <= 6 &&
                std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!numeric)
                throw PointerDriverException(
                    "Malformed element path '" + std::string(path) +
                    "': a sibling index is a whole number in brackets, as in 'Lot[1]'.");
            segment.index = std::stoi(std::string(digits));
            part = part.substr(0, open);
        }
        if (part.empty())
            throw PointerDriverException("Malformed element path '" + std::string(path) +
                                         "': every step between '/' needs a name.");
        segment.name = std::string(part);
        segments.push_back(std::move(segment));
        if (end == std::string_view::npos)
            break;
        // After a trailing '/' start equals the path's length, which substr still accepts; the
        // next round then sees an empty step and throws.
        start = end + 1;
    }
    return segments;
}

// The scene roots of every loaded scene, in load order.
std::vector<GameObject*> AllRoots(const World& world)
{
    // The roots go into one flat list, so they count as siblings across scenes: an index on a root
    // name runs on from one scene to the next. The const_cast is there to reach the scene manager;
    // the scenes are only read.
    std::vector<GameObject*> roots;
    for (const auto& scene : const_cast<World&>(world).sceneManager().scenes())
        for (GameObject* root : scene->GetRootGameObjects())
            roots.push_back(root);
    return roots;
}

// The active objects named `segment.name` among `siblings`, narrowed to the indexed one.
void Matching(const std::vector<GameObject*>& siblings, const Segment& segment, std::vector<GameObject*>& out)
{
    // Counts only active namesakes within this one list. With children Lot (inactive), Lot, Lot,
    // the path step 'Lot[1]' is the third child. The count restarts for each parent, so an indexed
    // segment can still match once under each of several parents.
    int seen = 0;
    for (GameObject* object : siblings)
    {
        if (!object->activeInHierarchy() || object->name() != segment.name)
            continue;
        if (segment.index < 0 || seen == segment.index)
            out.push_back(object);
        ++seen;
    }
}

// Every level of the tree as sibling lists, depth first, so a first segment matches at any depth.
void SiblingLists(const std::vector<GameObject*>& siblings,
                  std::vector<const std::vector<GameObject*>*>& lists)
{
    // Stores pointers to the sibling lists, not copies, so the roots vector must outlive them and
    // the tree must not change while they are in use. Inactive objects are not entered, as nothing
    // below them can be active in the hierarchy.
    lists.push_back(&siblings);
    for (GameObject* object : siblings)
        if (object->activeInHierarchy())
            SiblingLists(object->children(), lists);
}

std::string SegmentText(const Segment& segment)
{
    return segment.index < 0 ? segment.name : segment.name + "[" + std::to_string(segment.index) + "]";
}

// How far a path resolves: the matches after each segment, stopping at the first that has none.
struct Resolution
{
    std::vector<GameObject*> found;
    std::size_t failedAt = 0;          // the segment that matched nothing, or the segment count
    std::vector<GameObject*> parents;  // the matches before the failing segment
};

// The first segment may match at any depth, but each later one only among the direct children of
// the previous matches. If 'Shop/Lot[1]/Buy' fails at 'Buy', failedAt is 2 and parents holds the
// matched 'Lot'. On full success failedAt equals the segment count, so it must not be used as an
// index then.
Resolution Resolve(const std::vector<GameObject*>& roots, const std::vector<Segment>& segments)
{
    Resolution r;
    std::vector<const std::vector<GameObject*>*> lists;
    SiblingLists(roots, lists);
    for (const auto* siblings : lists)
        Matching(*siblings, segments.front(), r.found);
    for (std::size_t i = 1; i < segments.size() && !r.found.empty(); ++i)
    {
        std::vector<GameObject*> next;
        for (GameObject* parent : r.found)
            Matching(parent->children(), segments[i], next);
        if (next.empty())
        {
            r.failedAt = i;
            r.parents = std::move(r.found);
            return r;
        }
        r.found = std::move(next);
    }
    r.failedAt = r.found.empty() ? 0 : segments.size();
    return r;
}

// Gathers the object and its whole subtree, inactive objects included, so that an error message
// can point at an element that exists but is switched off.
void Collect(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (GameObject* child : object.children())
        Collect(*child, out);
}

// Edit distance that ignores ASCII case, kept in a single row. Before its update row[j] still
// holds the value for the previous character of a, and diagonal holds the one to the left of that.
// 'Buton' against 'button' gives 1 for the missing letter. It compares bytes, so a letter outside
// ASCII can count more than once.
int Distance(std::string_view a, std::string_view b)
{
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const int above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Ranks by twice the distance plus one for an inactive object: an active name one edit away scores
// 2, an inactive one 3, and an inactive exact match 1, which beats both. On equal scores the
// earlier candidate stays.
std::string Nearest(const std::vector<GameObject*>& candidates, std::string_view wanted)
{
    const GameObject* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (const GameObject* object : candidates)
    {
        // An active namesake beats an inactive one at the same distance.
        const int distance = Distance(object->name(), wanted) * 2 + (object->activeInHierarchy() ? 0 : 1);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = object;
        }
    }
    if (best == nullptr)
        return "nothing";
    return "'" + PointerDriver::PathOf(*best) + "'" + (best->activeInHierarchy() ? "" : " (inactive)");
}

std::string Point(Vector2 screen)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(screen.x),
                  static_cast<double>(screen.y));
    return text;
}

// Disabled components do not count, so an object whose handlers are all disabled is passed over
// when WhyNotHit looks for the one that takes the press.
bool HasPointerHandler(const GameObject& object)
{
    for (Component* c : object.GetAllComponents())
        if (c->isActiveAndEnabled() &&
            (dynamic_cast<IPointerDownHandler*>(c) != nullptr ||
             dynamic_cast<IPointerClickHandler*>(c) != nullptr || dynamic_cast<IDragHandler*>(c) != nullptr ||
             dynamic_cast<IPointerUpHandler*>(c) != nullptr))
            return true;
    return false;
}

// An object counts as within itself; a null object is within nothing.
bool IsWithin(const GameObject* object, const GameObject& ancestor)
{
    for (; object != nullptr; object = object->parent())
        if (object == &ancestor)
            return true;
    return false;
}

}  // namespace

PointerDriver::PointerDriver(World& world, HeadlessRunner& frames) : _world(world), _frames(frames)
{
    UiSystem::Of(world);
}

// Walks from the object up to its root, putting each step in front of the path. An index is added
// only when an active child has active namesakes beside it, and it is counted as in Matching. An
// inactive object or a root gets its plain name.
std::string PointerDriver::PathOf(const GameObject& object)
{
    std::string path;
    for (const GameObject* at = &object; at != nullptr; at = at->parent())
    {
        std::string step = at->name();
        if (const GameObject* parent = at->parent())
        {
            int index = 0;
            int namesakes = 0;
            for (const GameObject* sibling : parent->children())
            {
                if (sibling->name() != at->name() || !sibling->activeInHierarchy())
                    continue;
                if (sibling == at)
                    index = namesakes;
                ++namesakes;
            }
            if (namesakes > 1 && at->activeInHierarchy())
                step += "[" + std::to_string(index) + "]";
        }
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

// Returns null when nothing active matches, but throws when several do, so a caller never gets an
// arbitrary one of them. The message lists at most four matches.
GameObject* PointerDriver::Find(std::string_view path) const
{
    const Resolution r = Resolve(AllRoots(_world), ParsePath(path));
    if (r.found.size() > 1)
    {
        std::string names;
        for (std::size_t i = 0; i < r.found.size() && i < 4; ++i)
            names += (i == 0 ? "'" : ", '") + PathOf(*r.found[i]) + "'";
        if (r.found.size() > 4)
            names += ", ...";
        throw PointerDriverException("Ambiguous element path '" + std::string(path) +
                                     "': " + std::to_string(r.found.size()) + " active elements match (" +
                                     names + "); add a parent or a sibling index.");
    }
    return r.found.empty() ? nullptr : r.found.front();
}

GameObject& PointerDriver::Get(std::string_view path) const
{
    const std::vector<Segment> segments = ParsePath(path);
    const std::vector<GameObject*> roots = AllRoots(_world);
    if (GameObject* object = Find(path))
        return *object;
    // Name the closest thing at the level where the path stopped resolving.
    const Resolution r = Resolve(roots, segments);
    // Find returned null, so some segment failed and failedAt is a valid index here.
    const Segment& wanted = segments[r.failedAt];
    std::vector<GameObject*> level;
    std::string where;
    if (r.failedAt == 0)
    {
        for (GameObject* root : roots)
            Collect(*root, level);
        where = "no active element is named '" + SegmentText(wanted) + "'";
    }
    else
    {
        for (const GameObject* parent : r.parents)
            level.insert(level.end(), parent->children().begin(), parent->children().end());
        std::string prefix = SegmentText(segments[0]);
        for (std::size_t i = 1; i < r.failedAt; ++i)
            prefix += "/" + SegmentText(segments[i]);
        where = "'" + prefix + "' has no active child '" + SegmentText(wanted) + "'";
    }
    throw PointerDriverException("No active element at '" + std::string(path) + "': " + where +
                                 "; nearest: " + Nearest(level, wanted.name) + ".");
}

void PointerDriver::ThrowMissingComponent(std::string_view path)
{
    throw PointerDriverException("The element at '" + std::string(path) + "' lacks the component asked for.");
}

// The point is given as a fraction of the element's size from its centre: (0, 0) is the centre and
// (0.5, 0.5) is corner 2. For corners 0 at (100, 200) and 2 at (300, 260) of an upright rectangle,
// (0.25, 0) is (250, 230) before projection. Working along the edges keeps this right for rotated
// and scaled rectangles.
Vector2 PointerDriver::ScreenPoint(const GameObject& element, Vector2 at) const
{
    // Written as a negated range test so that NaN is rejected as well.
    if (!(std::abs(at.x) <= 0.5f && std::abs(at.y) <= 0.5f))
        throw ArgumentException("A point inside an element is within ±0.5 of its size from the centre.",
                                "at");
    const RectTransform* rect = element.GetComponent<RectTransform>();
    if (rect == nullptr)
        throw PointerDriverException("'" + PathOf(element) + "' has no rectangle to press.");
    const auto corners = rect->GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Vector3 across = corners[3] - corners[0];
    const Vector3 up = corners[1] - corners[0];
    return RectTransformUtility::WorldToScreenPoint(*rect, centre + across * at.x + up * at.y);
}

// Returns an empty string when a press would reach the element. The interactable checks come
// before the raycast, so the message names that cause rather than whatever lies under the point.
std::string PointerDriver::WhyNotHit(const GameObject& element, Vector2 screen) const
{
    const std::string name = "'" + PathOf(element) + "'";
    for (const Selectable* selectable : element.GetComponents<Selectable>())
        if (selectable->enabled() && !selectable->interactable())
            return name + " is not interactable";
    if (!CanvasGroup::AllowsInteraction(element))
        return name + " is in a non-interactable canvas group";
    const GameObject* hit = UiSystem::Of(_world).eventSystem().Raycast(screen);
    if (hit == nullptr)
        return name + " takes no pointers at " + Point(screen) + ": nothing there is a raycast target";
    if (!CanvasGroup::AllowsInteraction(*hit))
        return name + " is covered at " + Point(screen) + " by '" + PathOf(*hit) +
               "', which is in a non-interactable canvas group";
    // The press goes to the first handler from the hit upwards: that must be the element itself
    // when it has one of its own, else the hit must be inside the element.
    bool reaches = false;
    if (HasPointerHandler(element))
    {
        // A hit on a label inside a button climbs to the button and counts as reaching it. If a
        // child with its own handler is hit, the climb stops there and the button is reported as
        // covered.
        for (const GameObject* at = hit; at != nullptr && !reaches; at = at->parent())
        {
            if (HasPointerHandler(*at))
            {
                reaches = at == &element;
                break;
            }
        }
    }
    else
    {
        reaches = IsWithin(hit, element);
    }
    if (reaches)
        return {};
    return name + " is covered at " + Point(screen) + " by '" + PathOf(*hit) + "'";
}

GameObject& PointerDriver::Checked(std::string_view path, Vector2 at, Vector2& screen) const
{
    GameObject& element = Get(path);
    screen = ScreenPoint(element, at);
    if (std::string why = WhyNotHit(element, screen); !why.empty())
        throw PointerDriverException("Cannot press '" + std::string(path) + "': " + why + ".");
    return element;
}

void PointerDriver::Tap(std::string_view path, Vector2 at, int pointerId)
{
    Vector2 screen;
    Checked(path, at, screen);
    TapAt(screen, pointerId);
}

// The press and the release each get a frame of their own, so a tap takes two frames.
void PointerDriver::TapAt(Vector2 screen, int pointerId)
{
    HoldAt(screen, pointerId);
    Release(pointerId);
}

void PointerDriver::Hold(std::string_view path, int pointerId, Vector2 at)
{
    Vector2 screen;
    Checked(path, at, screen);
    HoldAt(screen, pointerId);
}

// Throws before touching Input if the id is already held, so one pointer cannot go down twice
// without a release.
void PointerDriver::HoldAt(Vector2 screen, int pointerId)
{
    if (IsHeld(pointerId))
        throw PointerDriverException("Pointer " + std::to_string(pointerId) + " is already held.");
    Input::Of(_world).PointerDown(pointerId, screen);
    _held[pointerId] = screen;
    RunFrames(1);
}

Vector2 PointerDriver::PointerPosition(int pointerId) const
{
    auto it = _held.find(pointerId);
    if (it == _held.end())
        throw PointerDriverException("Pointer " + std::to_string(pointerId) + " is not held.");
    return it->second;
}

void PointerDriver::DragTo(int pointerId, Vector2 screen, int steps)
{
    // Read once before the loop, since _held changes with every step. It also throws if the
    // pointer is not held.
    const Vector2 from = PointerPosition(pointerId);
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
    {
        // Moving from x = 0 to 100 in 4 steps visits 25, 50, 75 and 100. The last step uses the
        // target itself, so rounding cannot leave the pointer slightly off.
        const Vector2 to = i == steps ? screen : from + (screen - from) * (static_cast<float>(i) / steps);
        Input::Of(_world).PointerMove(pointerId, to);
        _held[pointerId] = to;
        RunFrames(1);
    }
}

void PointerDriver::DragBy(int pointerId, Vector2 delta, int steps)
{
    DragTo(pointerId, PointerPosition(pointerId) + delta, steps);
}

void PointerDriver::Release(int pointerId)
{
    // Fetched first, so releasing a pointer that is not held throws before Input sees anything.
    const Vector2 at = PointerPosition(pointerId);
    Input::Of(_world).PointerUp(pointerId, at);
    _held.erase(pointerId);
    RunFrames(1);
}

void PointerDriver::Type(std::string_view path, std::string_view text)
{
    auto& field = Get<InputField>(path);
    if (!field.IsInteractable())
        throw PointerDriverException("Cannot type into '" + std::string(path) + "': it is not interactable.");
    Tap(path);
    std::size_t at = 0;
    while (at < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte gives the length of a UTF-8 character, so multi-byte characters are typed
        // whole: 'é' starts with 0xC3 and takes 2 bytes. A stray continuation byte is passed on
        // alone, and substr shortens a character cut off at the end of the text.
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 1;
        // The field may have gone with the previous character's listeners.
        auto& current = Get<InputField>(path);
        current.Type(text.substr(at, length));
        at += length;
        RunFrames(1);
    }
}

void PointerDriver::RunFrames(int count)
{
    _frames.RunFrames(count);
}

int PointerDriver::FramesFor(double seconds) const
{
    if (!(seconds >= 0.0))
        throw ArgumentOutOfRangeException("seconds", "A time to wait cannot be negative.");
    // Rounds up to whole frames: with 0.02 s per frame, 0.5 s is 25 frames and 0.51 s is 26. The
    // small subtraction stops a quotient that lands just above a whole number through
    // floating-point error from costing an extra frame.
    return static_cast<int>(std::ceil(seconds / _frames.frameTime() - 1e-9));
}

void PointerDriver::Wait(double seconds)
{
    RunFrames(FramesFor(seconds));
}

double PointerDriver::WaitUntil(const std::function<bool()>& predicate, double limitSeconds,
                                std::string_view what)
{
    const int limit = FramesFor(limitSeconds);
    int ran = 0;
    // The lambda counts the checks, not the frames. The first check is taken as happening before
    // any frame, hence the ran - 1 below: success on the fourth check at 0.02 s per frame returns
    // 0.06.
    const bool done = _frames.RunUntil(
        [&]
        {
            ++ran;
            return predicate();
        },
        limit);
    if (!done)
    {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", limitSeconds);
        throw WaitTimeoutException("Timed out after " + std::string(seconds) + " s waiting for " +
                                   std::string(what) + ".");
    }
    return (ran - 1) * _frames.frameTime();
}

GameObject& PointerDriver::WaitFor(std::string_view path, double limitSeconds)
{
    // Find throws when several elements match, so an ambiguous path does not count as found.
    WaitUntil([&] { return Find(path) != nullptr; }, limitSeconds,
              "an active element at '" + std::string(path) + "'");
    return *Find(path);
}

}  // namespace Engine
