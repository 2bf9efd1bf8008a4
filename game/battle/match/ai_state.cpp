/*
 * Implements the bot behaviours as objects that hook themselves up on construction and ask
 * PlayerAi::UpdateBehaviour for a new choice when they are done. A state steers by writing
 * _targetPosition and then calling CalculatePath. States with subscriptions or routines release
 * them both in Stop and in the destructor, so releasing must be harmless when repeated.
 */
#include "game/battle/match/ai_state.h"

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/battle/match/ai_global_service.h"
#include "game/battle/match/collectable.h"
#include "game/battle/match/player.h"
#include "game/battle/match/player_ai.h"
#include "game/core/shared/coroutines.h"
#include "game/core/shared/vector_extensions.h"

namespace Ostrik::AI
{

// ---- AttackState ----

AttackState::AttackState(PlayerAi& playerAi, Player& enemy) : AiState(playerAi), _enemy(&enemy)
{
    AvoidEnemies = true;
    _enemyDeath = enemy.OnDeath.Add([this](const DeathInfo&) { OnEnemyDeath(); });
    _startTime = playerAi.time().timeSinceLevelLoad();
    // The routine runs on the bot's AI but captures this state, so it has to be stopped before the
    // state goes away.
    _updateRoutine =
        playerAi.StartRoutine(Coroutines::Repeat(_updatePositionInterval, [this] { UpdatePosition(); }));
}

AttackState::~AttackState()
{
    Unhook();
}

void AttackState::UpdatePosition()
{
    Player* enemy = _enemy.Get();
    if (enemy == nullptr)
        return;
    // An enemy standing still has no direction to turn, so its facing is used.
    Engine::Vector3 dir = enemy->MoveDir.IsZero() ? enemy->transform().forward() : enemy->MoveDir;
    dir = dir.normalized();
    // An angle of 0 aims 5 units straight ahead of the enemy; larger ones, up to 90 either way,
    // swing that point to its side.
    dir = VectorExtensions::Rotate(dir, _playerAi->world().random().Range(-_maxOffsetAngle, _maxOffsetAngle));
    _playerAi->_targetPosition = enemy->transform().position() + dir * _moveDirOffset;
    _playerAi->CalculatePath();
}

void AttackState::CheckState()
{
    // Started at 20, the chase ends at the first check later than 30.
    if (_playerAi->time().timeSinceLevelLoad() > _startTime + _pursuitTime)
        _playerAi->UpdateBehaviour();
}

void AttackState::OnEnemyDeath()
{
    // Unhooks first, because UpdateBehaviour may replace this state.
    Unhook();
    _playerAi->UpdateBehaviour();
}

void AttackState::Stop()
{
    Unhook();
}

void AttackState::Unhook()
{
    // A connection of 0 means not subscribed. Clearing it, and the routine handle below, makes a
    // second call do nothing.
    if (Player* enemy = _enemy.Get(); enemy != nullptr && _enemyDeath != 0)
        enemy->OnDeath.Remove(_enemyDeath);
    _enemyDeath = 0;
    if (_updateRoutine)
        _playerAi->StopRoutine(_updateRoutine);
    _updateRoutine = {};
}

// ---- CollectState ----

CollectState::CollectState(PlayerAi& playerAi, Collectable& collectable,
                           const AiGlobalService& aiGlobalService)
    : AiState(playerAi), _collectable(&collectable), _aiGlobal(&aiGlobalService)
{
    AvoidEnemies = true;
    // The offset is drawn from a square, yet even its corner stays within the pickup's radius: for
    // radius 2 reach is 1.4, and the corner lies about 1.98 away.
    const float reach = 0.7f * collectable.Radius();
    auto& random = playerAi.world().random();
    const float a = random.Range(-reach, reach);
    const float b = random.Range(-reach, reach);
    _playerAi->_targetPosition = collectable.transform().position() + Engine::Vector3(a, 0.0f, b);
    _playerAi->CalculatePath();
    _collect = collectable.OnCollect.Add([this](Collectable&) { OnCollect(); });
}

CollectState::~CollectState()
{
    Unhook();
}

void CollectState::OnCollect()
{
    Unhook();
    _playerAi->UpdateBehaviour();
}

void CollectState::CheckState()
{
    if (!_aiGlobal->Contains(_collectable.Get()))
        _playerAi->UpdateBehaviour();
}

void CollectState::Stop()
{
    Unhook();
}

void CollectState::Unhook()
{
    if (Collectable* collectable = _collectable.Get(); collectable != nullptr && _collect != 0)
        collectable->OnCollect.Remove(_collect);
    _collect = 0;
}

// ---- MoveState ----

MoveState::MoveState(PlayerAi& playerAi, Engine::Vector3 position) : AiState(playerAi), _position(position)
{
    AvoidEnemies = true;
    _playerAi->_targetPosition = position;
    _playerAi->CalculatePath();
}

void MoveState::CheckState()
{
    // The distance is squared, so arrival means within about 0.45 units, height included.
    if ((_playerAi->Position() - _position).sqrMagnitude() < 0.2f)
        _playerAi->UpdateBehaviour();
}

// ---- MoveToZoneState ----

MoveToZoneState::MoveToZoneState(PlayerAi& playerAi, Engine::Vector3 _brZoneCenter) : AiState(playerAi)
{
    _playerAi->_targetPosition = _brZoneCenter;
    _playerAi->CalculatePath();
    AvoidEnemies = false;
    // Without this property nothing is subscribed and the state never asks for a new choice
    // itself.
    if (const auto* inDeadZone = playerAi.Controls().inDeadZone)
        _inDeadZoneSub = inDeadZone->Subscribe(
            [this](bool value)
            {
                // Only the first false starts the wait. The subscription is then dropped, so
                // leaving the zone again during the wait does not cancel it.
                if (value || _waitRoutine)
                    return;
                _waitRoutine = _playerAi->StartRoutine(
                    Coroutines::Wait(_waitTime, [this] { _playerAi->UpdateBehaviour(); }));
                _inDeadZoneSub.Dispose();
            });
}

MoveToZoneState::~MoveToZoneState()
{
    Stop();
}

void MoveToZoneState::Stop()
{
    _inDeadZoneSub.Dispose();
    if (_waitRoutine)
        _playerAi->StopRoutine(_waitRoutine);
    _waitRoutine = {};
}

}  // namespace Ostrik::AI
