#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/battle/units/unit_services.h"

namespace Ostrik
{

class Collectable;
class Player;

// Applies the pickups its player takes; one on every player.
class CollectablesController : public Engine::Component
{
public:
    // Template values; played on the player's own audio source.
    Engine::AudioClipPtr CollectAudio;
    Engine::AudioClipPtr CollectArmorAudio;
    Engine::AudioClipPtr CollectAmmoAudio;
    Engine::AudioClipPtr CollectHealAudio;

    Engine::Event<> OnCollected;
    Engine::Event<int> OnHealthCollected;
    Engine::Event<int> OnGrenadesCollected;

    // Null without statistics (tests, the tutorial): the battle time reads 0.
    void Construct(const IBattleStatistics* statisticsService) { _statisticsService = statisticsService; }
    void Init(Player& player);
    Player* GetPlayer() const { return _player.Get(); }

    // Called by the pickup once, when it reaches the player.
    void Collect(Collectable& item);

private:
    void Play(const Engine::AudioClipPtr& clip);
    void Report(const Collectable& item, const Player& player) const;

    Engine::Ref<Player> _player;
    const IBattleStatistics* _statisticsService = nullptr;
};

}  // namespace Ostrik
