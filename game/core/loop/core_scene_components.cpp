/*
 * Registers the content reader for ParentsService: the six child names are read first, and a
 * returned function later finds those children on the object and hands their transforms to the
 * component.
 */
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/core/loop/scene_content.h"
#include "game/core/shared/parents_service.h"

namespace Ostrik
{

namespace
{
// The child of the object named by a member, found when the scene loads.
struct ChildName
{
    std::string name;
    ContentPlace place;

    // Looks at direct children only and takes the first with the name. A missing child is reported
    // at the place in the content that named it.
    Engine::Transform* In(Engine::GameObject& object) const
    {
        Engine::Transform& transform = object.transform();
        for (int i = 0; i < transform.childCount(); ++i)
            if (transform.GetChild(i)->gameObject().name() == name)
                return transform.GetChild(i);
        place.Fail("'" + object.name() + "' has no child '" + name + "'");
    }
};

ChildName ChildAt(const ContentValues& v, const char* member)
{
    return {v.RequiredText(member), v.Place(member)};
}
}  // namespace

void AddCoreSceneComponents()
{
    SceneContent::Add(
        "ParentsService",
        [](const ContentValues& v) -> ContentApply
        {
            const ChildName players = ChildAt(v, "players"), zombies = ChildAt(v, "zombies"),
                            collectables = ChildAt(v, "collectables"), bullets = ChildAt(v, "bullets"),
                            vfx = ChildAt(v, "vfx"), other = ChildAt(v, "other");
            // The names are captured by copy, because v belongs to the outer call.
            return [=](Engine::GameObject& o)
            {
                // Matched by position, so the order must follow Configure's parameter.
                o.AddComponent<ParentsService>()->Configure({players.In(o), zombies.In(o), collectables.In(o),
                                                             bullets.In(o), vfx.In(o), other.In(o)});
            };
        });
}

}  // namespace Ostrik
