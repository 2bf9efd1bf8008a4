#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine
{
class Renderer;
class SkinnedMeshRenderer;
}  // namespace Engine

namespace Ostrik
{

// The rim light of a unit's model that hits and bonuses flash.
struct RimFlash
{
    static constexpr std::string_view RIM_COLOR = "_RimColor";
    static constexpr std::string_view RIM_MIN = "_RimMin";
    static constexpr std::string_view RIM_MAX = "_RimMax";
    // Both bounds at this value put the rim out.
    static constexpr float Off = 2.0f;

    // Lights the rim of each renderer in order, up to the first one on an inactive object, and puts
    // it out after `duration` seconds by a wait on `owner`.
    static void Flash(Engine::Component& owner, const std::vector<Engine::SkinnedMeshRenderer*>& renderers,
                      Engine::Color color, float duration);
};

// The renderers of a model by their order, up to the first one on an inactive object.
template <class Renderer, class Visit>
void ForActiveRenderers(const std::vector<Renderer*>& renderers, Visit&& visit)
{
    for (Renderer* renderer : renderers)
    {
        if (!renderer->gameObject().activeInHierarchy())
            return;
        visit(*renderer);
    }
}

}  // namespace Ostrik
