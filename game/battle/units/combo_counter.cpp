/*
 * Keeps a running kill count for one player. Init hooks the player's events; OnKill raises the
 * count, reports it and restarts the one reset timer, so what matters is the gap between kills,
 * not the length of the whole series.
 */
#include "game/battle/units/combo_counter.h"

#include "game/battle/units/participant.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/zombie.h"
#include "game/core/shared/coroutines.h"

namespace Ostrik
{

void ComboCounter::Init(Participant& player)
{
    _player = &player;
    Listen(player, player.OnDeath, [this](const DeathInfo&) { _killSubscription.Dispose(); })
        .AddTo(_disposables);
    _killSubscription = Listen(player, player.OnEnemyKilled, [this](const DeathInfo& info) { OnKill(info); });
    _killSubscription.AddTo(_disposables);
}

void ComboCounter::OnKill(const DeathInfo& info)
{
    // Zombies neither count nor end or stretch a combo.
    if (dynamic_cast<Zombie*>(info.Target().Get()) != nullptr)
        return;
    if (_comboEnd)
        StopRoutine(_comboEnd);
    _comboEnd = {};
    ++_killsCount;
    OnComboKilled.Invoke(*_player, _killsCount);
    // Kills at 0 s, 2 s and 4 s report 1, 2 and 3, because each one replaces the timer; the count
    // then falls back to 0 at about 7 s.
    _comboEnd = StartRoutine(Coroutines::Wait(_delay,
                                              [this]
                                              {
                                                  _killsCount = 0;
                                                  _comboEnd = {};
                                              }));
}

void ComboCounter::OnDestroy()
{
    _disposables.Dispose();
}

}  // namespace Ostrik
