#pragma once

#include "engine/core/ref.h"
#include "engine/render/sprite.h"

#include <memory>
#include <utility>

namespace Ostrik
{

// The battle unit; only the battle knows it whole.
class Character;

// Whatever deals damage: weapons, grenades, the zone.
class IDamageSource
{
public:
    virtual ~IDamageSource() = default;
    // The grey icon of this source in the kill feed.
    virtual Engine::SpritePtr GrayscaleIcon() const = 0;
};

// One death. The units are weak handles, since the feed may show the death after a body is gone; the
// source is shared so its icon stays readable as long as the death is shown.
class DeathInfo
{
public:
    DeathInfo(Engine::Ref<Character> sourceCharacter, Engine::Ref<Character> target,
              std::shared_ptr<const IDamageSource> source)
        : _sourceCharacter(std::move(sourceCharacter)), _target(std::move(target)), _source(std::move(source))
    {
    }

    // The killer; null for the zone.
    const Engine::Ref<Character>& SourceCharacter() const noexcept { return _sourceCharacter; }
    const Engine::Ref<Character>& Target() const noexcept { return _target; }
    // What dealt the killing damage; may be null.
    const std::shared_ptr<const IDamageSource>& Source() const noexcept { return _source; }

private:
    Engine::Ref<Character> _sourceCharacter;
    Engine::Ref<Character> _target;
    std::shared_ptr<const IDamageSource> _source;
};

}  // namespace Ostrik
