/*
 * Registers three tutorial components with SceneContent and then adds the first battle's types.
 * Each registration has two stages: the outer function reads content values into plain data, and
 * the function it returns adds the component to a game object. Parts of the object are looked up
 * only in the second stage, when the object exists. A lookup that finds nothing is reported
 * through the content place that was stored with the data.
 */
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "game/battle/units/zombie.h"
#include "game/core/loop/scene_content.h"
#include "game/tutorial/objects/scene_reference.h"
#include "game/tutorial/objects/tutorial_barrier.h"
#include "game/tutorial/objects/tutorial_ground_marker.h"
#include "game/tutorial/objects/tutorial_zombie.h"
#include "game/tutorial/tutorial_installer.h"

namespace Ostrik::Tutorial
{

namespace
{

// A part of the object itself, by its path below it (the object for an empty path).
struct OwnPart
{
    std::string path;
    // Kept beside the path so that a failure found while applying can still point at the content
    // that named the part.
    ContentPlace place;

    Engine::Transform& In(Engine::GameObject& object) const
    {
        Engine::Transform* found = path.empty() ? &object.transform() : object.transform().Find(path);
        // Fail must not return, since the pointer is dereferenced right after it.
        if (found == nullptr)
            place.Fail("'" + object.name() + "' has no child '" + path + "'");
        return *found;
    }
    template <class T>
    T& Get(Engine::GameObject& object) const
    {
        // Resolving the path first gives a wrong path and a missing component different messages;
        // the second one names the object the path led to, not the root.
        Engine::Transform& at = In(object);
        T* component = at.GetComponent<T>();
        if (component == nullptr)
            place.Fail("'" + at.gameObject().name() + "' has no " + Engine::detail::TypeName(typeid(T)));
        return *component;
    }
};

OwnPart PartAt(const ContentValues& v, const char* member)
{
    return {v.Text(member), v.Place(member)};
}

}  // namespace

void RegisterTutorialSceneTypes()
{
    static const bool registered = []
    {
        SceneContent::Add("TutorialBarrier",
                          [](const ContentValues& v) -> ContentApply
                          {
                              const OwnPart animator = PartAt(v, "animator");
                              // The part is captured by value because the returned function can
                              // run after the content values it was read from are gone.
                              return [animator](Engine::GameObject& object) {
                                  object.AddComponent<TutorialBarrier>()->SetAnimator(
                                      &animator.Get<Engine::Animator>(object));
                              };
                          });
        SceneContent::Add("TutorialGroundMarker",
                          [](const ContentValues& v) -> ContentApply
                          {
                              const OwnPart circle = PartAt(v, "outerCircle"),
                                            line = PartAt(v, "lineRenderer");
                              // An empty path is legal and stands for the object itself, so
                              // presence is tested with Has and not by looking at the path.
                              if (!v.Has("outerCircle"))
                                  v.Fail("outerCircle", "is missing");
                              if (!v.Has("lineRenderer"))
                                  v.Fail("lineRenderer", "is missing");
                              return [circle, line](Engine::GameObject& object)
                              {
                                  // The circle is needed only as a transform, so In is enough; the
                                  // line's object must carry a LineRenderer, which Get enforces.
                                  object.AddComponent<TutorialGroundMarker>()->SetParts(
                                      &circle.In(object), &line.Get<Engine::LineRenderer>(object));
                              };
                          });
        SceneContent::Add("TutorialZombie",
                          [](const ContentValues& v) -> ContentApply
                          {
                              // On a copy of the zombie template; its patrol points are found in
                              // the course when it first shows.
                              const ContentPlace place = v.Place("type");
                              const std::vector<SceneReference> points =
                                  SceneReference::List(v, "movePoints");
                              return [place, points](Engine::GameObject& object)
                              {
                                  // The object must already carry a Zombie, because TutorialZombie
                                  // is added beside it and works on that unit. An object without
                                  // one is reported at the place of the type member.
                                  auto* unit = object.GetComponent<Zombie>();
                                  if (unit == nullptr)
                                      place.Fail("'" + object.name() + "' is no zombie");
                                  auto* zombie = object.AddComponent<TutorialZombie>();
                                  zombie->SetZombie(unit);
                                  zombie->SetMovePoints(points);
                              };
                          });
        // Inside the same one-time initialiser, so a repeated call does not add the battle's types
        // again either.
        AddFirstBattleSceneTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace Ostrik::Tutorial
