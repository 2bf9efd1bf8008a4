#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/battle/units/unit_services.h"

namespace Engine
{
class World;
}

namespace Ostrik
{

class BattlePlayers;
class BattleRoyaleZone;
class DeathInfo;
class IDamageSource;
class IBattleUser;
class Player;

// What the user's player does in one battle, counted from the battle's start and reported to
// analytics: the death, the end, and in the user's first battles a status every minute and a summary.
class BattleStatisticsService final : public IBattleStatistics,
                                      public Engine::IInitializable,
                                      public Engine::IDisposable
{
public:
    // The user's first battles, which get the rookie reports.
    static constexpr int RookieBattles = 3;
    static constexpr float StatusPeriodSeconds = 60.0f;

    // `battleRoyale` is null in a battle without a zone.
    BattleStatisticsService(IBattleUser& userService, BattlePlayers& battlePlayers,
                            IEndBattleObserver& endBattleObserver, BattleRoyaleZone* battleRoyale,
                            Engine::World& world);
    ~BattleStatisticsService() override;
    BattleStatisticsService(const BattleStatisticsService&) = delete;
    BattleStatisticsService& operator=(const BattleStatisticsService&) = delete;

    // When the battle context starts: counting begins with the first BattleStartedMessage.
    void Initialize() override;
    void Init();
    void Dispose() override;

    // Whole seconds of real time since the battle started (since the context started, before that).
    int TimeFromStart() const override;

    const Engine::ReadOnlyReactiveProperty<int>& OurPlayerBotKillsCount() const noexcept
    {
        return _ourPlayerBotKillsCount;
    }
    int OurKilledZombieCount() const noexcept { return _ourKilledZombieCount; }
    void SetOurKilledZombieCount(int value) { _ourKilledZombieCount = value; }
    int TotalGameDamage() const noexcept { return _totalGameDamage; }
    void SetTotalGameDamage(int value) { _totalGameDamage = value; }
    int DangerZoneKilledPlayerCount() const noexcept { return _dangerZoneKilledPlayerCount; }
    void SetDangerZoneKilledPlayerCount(int value) { _dangerZoneKilledPlayerCount = value; }
    int CollectedItemsCount() const noexcept { return _collectedItemsCount; }
    void SetCollectedItemsCount(int value) { _collectedItemsCount = value; }
    int CollectedGrenadesCount() const noexcept { return _collectedGrenadesCount; }
    void SetCollectedGrenadesCount(int value) { _collectedGrenadesCount = value; }
    int UsedGrenadesCount() const noexcept { return _usedGrenadesCount; }
    void SetUsedGrenadesCount(int value) { _usedGrenadesCount = value; }
    // The number of the zone wave that started last; 0 before the first.
    int WavesCount() const noexcept { return _wavesCount; }
    void SetWavesCount(int value) { _wavesCount = value; }
    float BattleStartTime() const noexcept { return _battleStartTime; }
    void SetBattleStartTime(float value) { _battleStartTime = value; }

private:
    void SubscribeOurPlayer(Player& player);
    bool IsZone(const std::shared_ptr<const IDamageSource>& source) const;
    void ReportDeath(const DeathInfo& info);
    void ReportEnd(const GameFinishForPlayerData& data);
    void ReportStatus(int minute);
    int Level() const;
    std::optional<std::string> WeaponName() const;

    Engine::ReactiveProperty<int> _ourPlayerBotKillsCount{0};
    int _ourKilledZombieCount = 0;
    int _totalGameDamage = 0;
    int _dangerZoneKilledPlayerCount = 0;
    int _collectedItemsCount = 0;
    int _collectedGrenadesCount = 0;
    int _usedGrenadesCount = 0;
    int _wavesCount = 0;
    float _battleStartTime = 0.0f;
    int _brZoneDamage = 0;
    int _damageToBots = 0;
    int _damageToZombies = 0;
    int _battleNumber = 0;
    int _initialFrame = 0;
    IBattleUser& _userService;
    BattleRoyaleZone* _battleRoyale;
    // What the zone's hits and deaths name as their source; it outlives the zone.
    std::shared_ptr<const IDamageSource> _zoneSource;
    BattlePlayers& _battlePlayers;
    IEndBattleObserver& _endBattleObserver;
    Engine::World& _world;
    bool _started = false;
    Engine::Disposables _disposable;
    // The units' and the zone's events; let go only when the service goes first.
    Engine::Disposables _listeners;
};

}  // namespace Ostrik
