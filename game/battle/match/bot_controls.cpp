/*
 * Lets the bot AI steer a Player through narrow interfaces, each a thin adapter around one
 * component. BotControlsOfPlayer::Of makes an adapter for each of the four components it finds,
 * puts raw pointers to them in the controls and keeps the owners in one shared holder. Calls go
 * straight to the component, except that level bonuses arrive by event and are remembered until
 * the bot picks one by index.
 */
#include "game/battle/match/bot_controls.h"

#include <array>

#include "game/battle/match/player.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/skills_controller.h"

namespace Ostrik
{

namespace
{

class MoveControllerMovement final : public IBotMovement
{
public:
    explicit MoveControllerMovement(PlayerMoveController& move) : _move(move) {}
    void SetAsAi() override { _move.SetAsAi(); }
    Engine::Vector3 Dir() const override { return _move.Dir(); }
    void SetDir(Engine::Vector3 dir) override { _move.SetDir(dir); }
    float CurrentSpeed() const override { return _move.CurrentSpeed(); }

private:
    PlayerMoveController& _move;
};

class SkillsDash final : public IBotDash
{
public:
    explicit SkillsDash(SkillsController& skills) : _skills(skills) {}
    void Use() override { _skills.Dash().Use(); }

private:
    SkillsController& _skills;
};

class ControllerGrenades final : public IBotGrenades
{
public:
    explicit ControllerGrenades(GrenadesController& grenades) : _grenades(grenades) {}
    int Count() const override { return _grenades.Count().Value(); }
    float Range() const override
    {
        // With no grenade selected the range is 0, so the caller needs no null check; Radius does
        // the same.
        const auto& grenade = _grenades.SelectedGrenade();
        return grenade != nullptr ? grenade->Range : 0.0f;
    }
    float Radius() const override
    {
        const auto& grenade = _grenades.SelectedGrenade();
        return grenade != nullptr ? grenade->Radius : 0.0f;
    }
    void ThrowPosition(Engine::Vector3 position) override { _grenades.ThrowPosition(position); }

private:
    GrenadesController& _grenades;
};

// Hands on the count of each offered set and picks from the set it last heard of.
class LevelBonuses final : public IBotLevel
{
public:
    explicit LevelBonuses(LevelController& level) : _level(&level)
    {
        _connection = level.OnBonusesAdded.Add(
            [this](const LevelUpBonusSet& set)
            {
                // Stored before the event is passed on: a listener may call SelectBonus at once,
                // and its index must refer to this set, not the previous one.
                _offered = set;
                _added.Invoke(set.size());
            });
    }
    ~LevelBonuses() override
    {
        // The handler holds `this`, so it has to be removed here. The level controller may already
        // be gone, and then there is nothing to remove it from.
        if (LevelController* level = _level.Get())
            level->OnBonusesAdded.Remove(_connection);
    }
    Engine::Event<std::size_t>& OnBonusesAdded() override { return _added; }
    void SelectBonus(std::size_t index) override
    {
        // Ignores a choice that cannot be made: the controller is gone, the index is past the set
        // (3 in a set of 3), or the slot is empty.
        if (LevelController* level = _level.Get();
            level != nullptr && index < _offered.size() && _offered[index] != nullptr)
            level->SelectBonus(_offered[index]);
    }

private:
    Engine::Ref<LevelController> _level;
    Engine::EventConnection _connection = 0;
    LevelUpBonusSet _offered{};
    Engine::Event<std::size_t> _added;
};

// Gathers the owners so that a single shared pointer, typed as void in the header, destroys them
// all together.
struct Adapters
{
    std::unique_ptr<MoveControllerMovement> movement;
    std::unique_ptr<SkillsDash> dash;
    std::unique_ptr<ControllerGrenades> grenades;
    std::unique_ptr<LevelBonuses> level;
};

}  // namespace

BotControlsOfPlayer BotControlsOfPlayer::Of(Player& player)
{
    auto adapters = std::make_shared<Adapters>();
    BotControlsOfPlayer result;
    if (auto* move = player.GetComponent<PlayerMoveController>())
        result.controls.movement =
            (adapters->movement = std::make_unique<MoveControllerMovement>(*move)).get();
    if (auto* skills = player.GetComponent<SkillsController>())
        result.controls.dash = (adapters->dash = std::make_unique<SkillsDash>(*skills)).get();
    if (auto* grenades = player.GetComponent<GrenadesController>())
        result.controls.grenades =
            (adapters->grenades = std::make_unique<ControllerGrenades>(*grenades)).get();
    if (auto* level = player.GetComponent<LevelController>())
        result.controls.level = (adapters->level = std::make_unique<LevelBonuses>(*level)).get();
    // Points at the player's own field, so a later change shows without calling Of again. The
    // holder does not keep it alive: like the components behind the adapters, it is valid only
    // while the player exists.
    result.controls.inDeadZone = &player.InDeadZone;
    result.adapters = adapters;
    return result;
}

}  // namespace Ostrik
