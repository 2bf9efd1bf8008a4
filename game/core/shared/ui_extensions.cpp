/*
 * Sums anchored positions up the parent chain: an element at (10, 5) in a parent at (100, 50),
 * directly under the target, gives (110, 55).
 */
#include "game/core/shared/ui_extensions.h"

#include "engine/ui/rect_transform.h"

namespace Ostrik
{

Engine::Vector2 UiExtensions::GetRelativePostion(const Engine::RectTransform& rectTransform,
                                                 const Engine::RectTransform* target)
{
    Engine::Vector2 position = rectTransform.anchoredPosition();
    for (const Engine::RectTransform* at = rectTransform.parentRect(); at != nullptr && at != target;
         at = at->parentRect())
    {
        position = position + at->anchoredPosition();
    }
    return position;
}

}  // namespace Ostrik
