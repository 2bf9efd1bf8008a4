#include "game/battle/match/player.h"

#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/skills_controller.h"

#include "engine/core/exceptions.h"
#include "engine/render/renderer.h"
#include "game/battle/units/combo_counter.h"
#include "game/battle/units/level_controller.h"
#include "game/data/id_enums.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

void Player::InitStats()
{
    if (_hero == nullptr)
        throw Engine::InvalidOperationException("A player needs its hero before Init");
    SetStats(std::make_unique<CharacterStats>(*_hero));
    if (const auto gd = GD())
        SetExpiriencePerKill(
            gd->GetCharacterStats(EnumExtensions::GameDataId(CharacterStatsId::Player)).expiriencePerKill);
}

void Player::Init(const std::string& name)
{
    Character::Init(name);
    if (auto* skills = GetComponent<SkillsController>())
        skills->Init(*this);
    if (auto* move = GetComponent<PlayerMoveController>())
        move->Init(*this);
    if (LevelController != nullptr)
        LevelController->Init(*this);
    if (auto* grenades = GetComponent<Ostrik::GrenadesController>())
        grenades->Init(*this);
    if (ComboCounter != nullptr)
        ComboCounter->Init(*this);
}

void Player::SetAsOwnPlayer()
{
    _isControlled.SetValue(true);
    if (Engine::SpriteRenderer* circle = GetParts().circleUnderCharacter)
        circle->SetEnabled(false);
}

void Player::OnEnemyKill(Character& unit, std::shared_ptr<const IDamageSource> source)
{
    Character::OnEnemyKill(unit, std::move(source));
    if (LevelController != nullptr)
        LevelController->AddExperience(static_cast<float>(unit.ExpiriencePerKill()));
}

}  // namespace Ostrik
