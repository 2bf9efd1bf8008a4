#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"

namespace Ostrik
{

// The alpha of a marker's sprite, the other channels left as they are.
inline void SetSpriteAlpha(Engine::SpriteRenderer& sprite, float alpha)
{
    Engine::Color color = sprite.color();
    color.a = alpha;
    sprite.SetColor(color);
}

// Fades a marker's sprite to `alpha`; the fade dies with `link` and never touches a destroyed sprite.
inline Engine::Tween FadeSprite(Engine::SpriteRenderer& sprite, float alpha, float seconds,
                                Engine::GameObject& link)
{
    const Engine::Ref<Engine::SpriteRenderer> ref(&sprite);
    return Engine::Tweens::Of(sprite.world())
        .Fade([ref] { return ref ? ref->color() : Engine::Color{}; },
              [ref](Engine::Color c)
              {
                  if (auto* r = ref.Get())
                      r->SetColor(c);
              },
              alpha, seconds)
        .SetLink(link);
}

}  // namespace Ostrik
