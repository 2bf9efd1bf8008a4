#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/core/shared/death_info.h"

namespace Ostrik
{

// One hit, as the attacker gave it (before the victim's reduction). The attacker is a weak handle:
// a record may outlive the unit that made it.
class DamageInfo
{
public:
    DamageInfo(std::int32_t damage, bool isCritical, Engine::Vector3 point,
               Engine::Ref<Character> characterSource, std::shared_ptr<const IDamageSource> source)
        : _damage(damage),
          _isCritical(isCritical),
          _point(point),
          _sourceCharacter(std::move(characterSource)),
          _source(std::move(source))
    {
    }

    std::int32_t Damage() const noexcept { return _damage; }
    bool IsCritical() const noexcept { return _isCritical; }
    Engine::Vector3 Point() const noexcept { return _point; }
    // Null for the zone, and once the attacker is destroyed.
    const Engine::Ref<Character>& SourceCharacter() const noexcept { return _sourceCharacter; }
    const std::shared_ptr<const IDamageSource>& Source() const noexcept { return _source; }

private:
    std::int32_t _damage;
    bool _isCritical;
    Engine::Vector3 _point;
    Engine::Ref<Character> _sourceCharacter;
    std::shared_ptr<const IDamageSource> _source;
};

}  // namespace Ostrik
