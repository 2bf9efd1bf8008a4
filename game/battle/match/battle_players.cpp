/*
 * Keeps the list of living participants and publishes its size. Each entry is paired with a Watch
 * whose death and destruction handlers both lead to Remove, which drops the entry together with
 * its handlers and then publishes the new count. The user's own participant is held apart from
 * that list with a death handler of its own, so its last position stays readable after it has
 * left.
 */
#include "game/battle/match/battle_players.h"

#include <algorithm>

#include "game/battle/match/player.h"

namespace Ostrik
{

// The handlers the list keeps on one participant; dropped with the entry, since the participant may
// outlive it.
struct BattlePlayers::Watch
{
    Engine::Ref<Player> player;
    Engine::EventConnection death = 0;
    Engine::EventConnection destroy = 0;

    ~Watch()
    {
        if (Player* p = player.Get())
        {
            p->OnDeath.Remove(death);
            p->OnObjectDestroy.Remove(destroy);
        }
    }
};

// Defined here because the header only declares Watch, and a unique_ptr can delete only a complete
// type.
BattlePlayers::BattlePlayers() = default;
BattlePlayers::~BattlePlayers() = default;

void BattlePlayers::AddPlayer(Player& player)
{
    if (std::find(_players.begin(), _players.end(), &player) != _players.end())
        return;
    _players.push_back(&player);
    auto watch = std::make_unique<Watch>();
    watch->player = &player;
    watch->death = player.OnDeath.Add(
        [this](const DeathInfo& info)
        {
            if (auto* dead = dynamic_cast<Player*>(info.Target().Get()))
                Remove(*dead);
        });
    watch->destroy = player.OnObjectDestroy.Add([this, &player](Character&) { Remove(player); });
    _watches.push_back(std::move(watch));
    *_added = true;
    // The flag is raised before this. PlayersCount filters on it, so the other order would swallow
    // the first count, 1.
    _count.SetValue(Count());
}

void BattlePlayers::SetOurPlayer(Player& player)
{
    _ourPlayer = &player;
    _lastOurPlayerPositon = player.transform().position();
    // Replacing an earlier watch runs its destructor, which takes the old handler off the earlier
    // participant.
    _ourWatch = std::make_unique<Watch>();
    _ourWatch->player = &player;
    _ourWatch->death = player.OnDeath.Add([this, &player](const DeathInfo&)
                                          { _lastOurPlayerPositon = player.transform().position(); });
}

void BattlePlayers::Remove(Player& player)
{
    const auto it = std::find(_players.begin(), _players.end(), &player);
    if (it == _players.end())
        return;
    _players.erase(it);
    // Dropping a handler while its event raises only marks it, so this may run inside OnDeath.
    const auto watch = std::find_if(_watches.begin(), _watches.end(),
                                    [&](const auto& w) { return w->player.Get() == &player; });
    if (watch != _watches.end())
        _watches.erase(watch);
    _count.SetValue(Count());
}

std::vector<Player*> BattlePlayers::Bots() const
{
    std::vector<Player*> bots;
    bots.reserve(_players.size());
    for (Player* p : _players)
        if (p != _ourPlayer.Get())
            bots.push_back(p);
    return bots;
}

Engine::Observable<int> BattlePlayers::PlayersCount() const
{
    // The filter holds the flag itself, not the list. Nothing lowers the flag, so a later fall to
    // 0 is still reported, unlike the initial 0.
    return _count.Where([added = _added](int) { return *added; });
}

Player* BattlePlayers::OurPlayer() const
{
    return _ourPlayer.Get();
}

Engine::Vector3 BattlePlayers::OurPlayerPosition() const
{
    const Player* p = _ourPlayer.Get();
    return p != nullptr && !p->IsDied() ? p->transform().position() : _lastOurPlayerPositon;
}

}  // namespace Ostrik
