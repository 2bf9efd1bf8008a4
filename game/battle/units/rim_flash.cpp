/*
 * Turns the rim light on in the renderers' materials at once and starts a wait on the owner that
 * turns the same ones off again.
 */
#include "game/battle/units/rim_flash.h"

#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "game/core/shared/coroutines.h"

namespace Ostrik
{

void RimFlash::Flash(Engine::Component& owner, const std::vector<Engine::SkinnedMeshRenderer*>& renderers,
                     Engine::Color color, float duration)
{
    // Holds just the renderers that were lit, as Refs, because one may be destroyed before the
    // wait ends.
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> lit;
    ForActiveRenderers(renderers,
                       [&](Engine::SkinnedMeshRenderer& renderer)
                       {
                           Engine::Material* material = renderer.material();
                           // A renderer without a material is passed over and the walk goes on,
                           // while an inactive one ends it.
                           if (material == nullptr)
                               return;
                           material->SetColor(RIM_COLOR, color);
                           material->SetFloat(RIM_MIN, 1.0f);
                           material->SetFloat(RIM_MAX, 0.0f);
                           lit.emplace_back(&renderer);
                       });
    owner.StartRoutine(Coroutines::Wait(duration,
                                        [lit]
                                        {
                                            for (const auto& ref : lit)
                                                if (auto* renderer = ref.Get())
                                                {
                                                    // Writing 2 to both bounds replaces the lit pair of
                                                    // 1 and 0; the colour stays set.
                                                    renderer->material()->SetFloat(RIM_MIN, Off);
                                                    renderer->material()->SetFloat(RIM_MAX, Off);
                                                }
                                        }));
}

}  // namespace Ostrik
