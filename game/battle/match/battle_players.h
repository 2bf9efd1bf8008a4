#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "game/battle/match/ai_services.h"

namespace Ostrik
{

class Player;

// The battle's living participants, the user's own one and where it died. One per battle scene.
class BattlePlayers final : public IOurPlayer
{
public:
    BattlePlayers();
    ~BattlePlayers() override;
    BattlePlayers(const BattlePlayers&) = delete;
    BattlePlayers& operator=(const BattlePlayers&) = delete;

    // The participant leaves the list when it dies, or when it is destroyed without dying.
    void AddPlayer(Player& player);
    // Before AddPlayer of the same participant, so its last position is stored before it leaves.
    void SetOurPlayer(Player& player);

    // Living participants in the order they were added.
    const std::vector<Player*>& Players() const noexcept { return _players; }
    // The living participants other than the user's.
    std::vector<Player*> Bots() const;
    int Count() const noexcept { return static_cast<int>(_players.size()); }
    // Silent until the first participant is added; from then a subscriber hears the count at once.
    Engine::Observable<int> PlayersCount() const;

    Player* OurPlayer() const override;
    Engine::Vector3 OurPlayerPosition() const override;

private:
    struct Watch;

    void Remove(Player& player);

    std::vector<Player*> _players;
    std::vector<std::unique_ptr<Watch>> _watches;
    std::shared_ptr<bool> _added = std::make_shared<bool>(false);
    Engine::ReactiveProperty<int> _count{0};
    Engine::Ref<Player> _ourPlayer;
    // The user's death handler, dropped with the list.
    std::unique_ptr<Watch> _ourWatch;
    Engine::Vector3 _lastOurPlayerPositon;
};

}  // namespace Ostrik
