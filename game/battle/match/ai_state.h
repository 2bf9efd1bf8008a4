#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"

namespace Ostrik
{
class Collectable;
class Player;
}  // namespace Ostrik

namespace Ostrik::AI
{

class AiGlobalService;
class PlayerAi;

// One behaviour of a bot: set up by its constructor, looked at once a second while current, and
// stopped when another replaces it or the bot's AI ends.
class AiState
{
public:
    explicit AiState(PlayerAi& playerAi) : _playerAi(&playerAi) {}
    virtual ~AiState() = default;
    AiState(const AiState&) = delete;
    AiState& operator=(const AiState&) = delete;

    PlayerAi& GetPlayerAi() const { return *_playerAi; }
    // Whether steering adds the pushes away from units and walls.
    bool AvoidEnemies = true;

    virtual void CheckState() = 0;
    virtual void Stop() = 0;
    // The full type name the bot's object takes while the state is current.
    virtual std::string_view TypeName() const = 0;

protected:
    PlayerAi* _playerAi;
};

// Chases an enemy player to a point beside where it is heading, for at most ten seconds.
class AttackState final : public AiState
{
public:
    AttackState(PlayerAi& playerAi, Player& enemy);
    ~AttackState() override;

    void CheckState() override;
    void Stop() override;
    std::string_view TypeName() const override { return "Ostrik.AI.AttackState"; }

    Player* Enemy() const { return _enemy.Get(); }
    void UpdatePosition();

private:
    void OnEnemyDeath();
    void Unhook();

    Engine::Ref<Player> _enemy;
    Engine::EventConnection _enemyDeath = 0;
    float _startTime = 0.0f;
    float _pursuitTime = 10.0f;
    float _updatePositionInterval = 0.5f;
    float _moveDirOffset = 5.0f;
    float _maxOffsetAngle = 90.0f;
    Engine::RoutineHandle _updateRoutine;
};

// Walks onto a pickup until someone takes it or it leaves the pickups bots consider.
class CollectState final : public AiState
{
public:
    CollectState(PlayerAi& playerAi, Collectable& collectable, const AiGlobalService& aiGlobalService);
    ~CollectState() override;

    void CheckState() override;
    void Stop() override;
    std::string_view TypeName() const override { return "Ostrik.AI.CollectState"; }

    Collectable* Target() const { return _collectable.Get(); }

private:
    void OnCollect();
    void Unhook();

    Engine::Ref<Collectable> _collectable;
    Engine::EventConnection _collect = 0;
    const AiGlobalService* _aiGlobal;
};

// Walks to a point and chooses anew on arrival.
class MoveState final : public AiState
{
public:
    MoveState(PlayerAi& playerAi, Engine::Vector3 position);

    void CheckState() override;
    void Stop() override {}
    std::string_view TypeName() const override { return "Ostrik.AI.MoveState"; }

    Engine::Vector3 Position() const { return _position; }

private:
    Engine::Vector3 _position;
};

// Runs back into the zone, ignoring units and walls, and chooses anew three seconds after it is in.
class MoveToZoneState final : public AiState
{
public:
    MoveToZoneState(PlayerAi& playerAi, Engine::Vector3 _brZoneCenter);
    ~MoveToZoneState() override;

    void CheckState() override {}
    void Stop() override;
    std::string_view TypeName() const override { return "Ostrik.AI.MoveToZoneState"; }

private:
    Engine::RoutineHandle _waitRoutine;
    float _waitTime = 3.0f;
    Engine::Disposable _inDeadZoneSub;
};

}  // namespace Ostrik::AI
