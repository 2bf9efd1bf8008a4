/*
 * Turns a core hero into a battle participant and handles what happens when it kills. The
 * two-argument Init stores the hero and its stats, runs the ordinary Init, then applies the
 * passives and finally makes sure there is a weapon in hand. That order matters, since stats
 * cannot be set up without the hero and passives act on a participant that is already set up. On a
 * kill, experience comes first, and healing and analytics follow only when the victim was another
 * player.
 */
#include "game/battle/match/player.h"

#include "engine/core/exceptions.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/units/character_sounds.h"
#include "game/battle/units/combo_counter.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/weapon.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/meta/hero.h"
#include "game/core/platform/analytics.h"
#include "game/data/id_enums.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{
// The core hero as the stats read it: its values at its current level.
class HeroStatsOf final : public IHeroStats
{
public:
    // Shares ownership of the hero, and the getters ask it at the moment of the call; no number is
    // stored here.
    explicit HeroStatsOf(std::shared_ptr<const Ostrik::Hero> hero) : _hero(std::move(hero)) {}
    float Health() const override { return _hero->Health().Value(); }
    float Speed() const override { return _hero->Speed().Value(); }
    float DamageMultiplier() const override { return _hero->DamageMultiplier().Value(); }
    float MaxArmor() const override { return _hero->MaxArmor(); }

private:
    std::shared_ptr<const Ostrik::Hero> _hero;
};
}  // namespace

void Player::Init(const std::string& name, std::shared_ptr<Ostrik::Hero> hero)
{
    if (hero == nullptr)
        throw Engine::ArgumentNullException("hero");
    // Both the hero and its stats source are set before Init(name), because InitStats throws when
    // the source is missing.
    _hero = std::move(hero);
    _heroStats = std::make_shared<HeroStatsOf>(_hero);
    _heroName = _hero->Name();
    Init(name);
    ActivatePassives();
    GiveBareHands();
}

void Player::ActivatePassives()
{
    // Passives at level 0 are skipped, as are empty entries.
    for (const auto& passive : _hero->Passives())
        if (passive != nullptr && passive->Level().Value() > 0)
            passive->Activate(*this);
}

// Gives the punch weapon to a participant that holds nothing. It runs after the passives, which
// can hand out a melee weapon through CollectMeleeWeapon; one already in hand is kept.
void Player::GiveBareHands()
{
    Ostrik::WeaponController* weapons = WeaponController();
    if (weapons == nullptr || weapons->CurrentWeapon() != nullptr)
        return;
    // The data is asked for only when bare hands are needed, so a participant that is already
    // armed, or has no weapon controller, does not fail without it.
    const auto gd = GD();
    if (gd == nullptr)
        throw Engine::InvalidOperationException("A participant needs the game data for its bare hands");
    CollectMeleeWeapon(gd->GetMeleeWeapon(EnumExtensions::GameDataId(WeaponId::PUNCH)));
}

int Player::HeroLevel() const
{
    return _hero != nullptr ? _hero->Level().Value() : 0;
}

void Player::InitStats()
{
    if (_heroStats == nullptr)
        throw Engine::InvalidOperationException("A player needs its hero before Init");
    // Replaces the stats with new ones built from the hero, so modifiers have to be added after
    // this point or they are lost.
    SetStats(std::make_unique<CharacterStats>(*_heroStats));
    // Every participant is worth the same, whatever its hero or level.
    if (const auto gd = GD())
        SetExpiriencePerKill(
            gd->GetCharacterStats(EnumExtensions::GameDataId(CharacterStatsId::Player)).expiriencePerKill);
}

// The base class goes first, then the parts are set up with this participant. Parts that are
// missing are skipped, so a template may leave them out.
void Player::Init(const std::string& name)
{
    Character::Init(name);
    if (_mapGrid != nullptr)
        _mapGrid->Add(*this);
    if (CollectablesController != nullptr)
        CollectablesController->Init(*this);
    if (SkillsController != nullptr)
        SkillsController->Init(*this);
    if (auto* move = GetComponent<PlayerMoveController>())
        move->Init(*this);
    if (LevelController != nullptr)
        LevelController->Init(*this);
    if (auto* grenades = GetComponent<Ostrik::GrenadesController>())
        grenades->Init(*this);
    if (ComboCounter != nullptr)
        ComboCounter->Init(*this);
    // The handler is added each time Init runs, so a second Init on the same participant would
    // play the death sound twice.
    OnDeath.Add(
        [this](const DeathInfo&)
        {
            // Read at the moment of death and not at Init, so it follows whoever controls the
            // participant then. The user's own player does not play the enemy sound.
            if (_isControlled.Value())
                return;
            if (ICharacterSounds* sounds = SoundsOf(*this))
                sounds->Play(SoundId::Enemy_dead);
        });
}

void Player::OnEnemyKill(Character& unit, std::shared_ptr<const IDamageSource> source)
{
    Character::OnEnemyKill(unit, source);
    if (LevelController != nullptr)
        LevelController->AddExperience(static_cast<float>(unit.ExpiriencePerKill()));
    // Victims that are not players, such as zombies, give experience but no healing and no report.
    // For a player victim a stat of 20 heals 20 points, whether the maximum is 100 or 200.
    const auto* victim = dynamic_cast<const Player*>(&unit);
    if (victim == nullptr)
        return;
    // The stat counts health points, not a share of the maximum.
    if (const std::int32_t heal = Stats()->PercentHealPerPlayerKill; heal != 0)
        ChangeHealth(heal, this, source);
    // Kills made by bots are not reported.
    if (_isControlled.Value())
        ReportKill(*victim);
}

void Player::ReportKill(const Player& victim) const
{
    Analytics::CharKillsBotData data;
    data.heroLevel = HeroLevel();
    // Stays 0 for a participant without a level controller; likewise the weapon name below keeps
    // its default when nothing is held.
    data.heroBattleLevel = LevelController != nullptr ? LevelController->Level().Value() : 0;
    if (const Ostrik::WeaponController* weapons = WeaponController())
        if (const auto& weapon = weapons->CurrentWeapon())
            data.killerHeroWeapon = weapon->Name;
    const float distance = (transform().position() - victim.transform().position()).magnitude();
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14.
    data.heroTargetDistance = static_cast<int>(Engine::Mathf::RoundHalfEven(distance));
    data.targetHeroLevel = victim.HeroLevel();
    Analytics::CharKillsBot(data);
}

}  // namespace Ostrik
