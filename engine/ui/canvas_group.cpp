/*
 * Walks from an object up through its ancestors to work out its opacity, whether it takes presses
 * and whether pointers can hit it. One template does the climbing; each query passes a visitor,
 * which returns false to end the walk early.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace Engine
{

namespace
{
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit)
{
    for (const GameObject* at = &object; at != nullptr; at = at->parent())
    {
        bool stop = false;
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>())
        {
            // A disabled group is skipped whole, so its ignoreParentGroups does not cut the walk
            // either.
            if (!group->enabled())
                continue;
            if (!visit(*group))
                return;
            stop = stop || group->ignoreParentGroups();
        }
        if (stop)
            return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object,
                 [&](const CanvasGroup& g)
                 {
                     // Groups at 0.5 and 0.5 give 0.25; without a group the result stays 1.
                     alpha *= g.alpha();
                     return true;
                 });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& g)
                 {
                     // The first refusal is final: no group further up can allow it again.
                     allowed = g.interactable();
                     return allowed;
                 });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& g)
                 {
                     allowed = g.blocksRaycasts();
                     return allowed;
                 });
    return allowed;
}

}  // namespace Engine
