#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/level_up_bonus.h"
#include "game/battle/units/unit_services.h"
#include "game/battle/units/weapon_services.h"

namespace Ostrik
{

class CharacterRimVfx;
class DamageBlinkVfx;
class WeaponBlinkVfx;

// The pooled effects that play on a unit.
enum class UnitVfx : int
{
    Death = 0,
    ExperienceAdd = 1,
    LevelUp = 2,
    Heal = 3,
    ExperienceLevelUpBonus = 4,
    VampirismLevelUpBonus = 5,
    SpeedLevelUpBonus = 6,
    KillHealLevelUpBonus = 7,
    DestroyArmor = 8,
    AddArmor = 9,
};

// The effects of a unit's life in battle: its death, experience, level-ups, heals, armour and the
// bonuses it picks. Nothing shows while the unit is off screen.
class CharacterVfxController : public Engine::Component, public ICharacterPart
{
public:
    // The template members that name each effect, by `UnitVfx` value.
    static constexpr std::array<std::string_view, 10> EffectNames{
        "_deathVfx",
        "_experienceAddVfx",
        "_levelUpVfx",
        "_healVfx",
        "_experienceLevelUpBonusVfx",
        "_vampirismLevelUpBonusVfx",
        "_speedLevelUpBonusVfx",
        "_killHealLevelUpBonusVfx",
        "_destroyArmorVfx",
        "_addArmorVfx",
    };

    // Set on the template.
    Engine::Vector3 _verticalOffset{0.0f, 0.01f, 0.0f};
    std::array<std::shared_ptr<const Engine::Template>, 10> Effects;
    Engine::Transform* _body = nullptr;
    WeaponBlinkVfx* _weaponBlinkVfx = nullptr;
    CharacterRimVfx* _characterRimVfx = nullptr;
    DamageBlinkVfx* _damageBlinkVfx = nullptr;

    void Construct(const IBattleParents* parentsService, const BattleDebug* battleDebug);
    void Init(Character& character) override;

    // A health pickup was applied to the unit.
    void OnHealthCollected(int value);

    void OnDestroy() override;

private:
    void Show(UnitVfx effect, Engine::Transform& follow);
    void ShowWhileVisible(UnitVfx effect);
    void OnBonusApplied(const LevelUpBonus& bonus);

    Character* _character = nullptr;
    const IBattleParents* _parents = nullptr;
    const BattleDebug* _battleDebug = nullptr;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
