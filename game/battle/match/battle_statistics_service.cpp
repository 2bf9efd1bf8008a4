/*
 * Counts what the user's player does and suffers during a battle and sends the totals to
 * analytics. Initialize has to run before the battle is announced: it waits for the first
 * BattleStartedMessage, and Init then attaches the handlers that raise the counters. The totals
 * are read when the player dies, when the game finishes for them and, in early battles, on a
 * repeating timer. _disposable holds the message, finish and timer subscriptions, while _listeners
 * holds those on the units and the zone.
 */
#include "game/battle/match/battle_statistics_service.h"

#include <array>
#include <utility>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/rx/frame_timers.h"
#include "engine/rx/message_broker.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/battle_services.h"
#include "game/battle/match/collectables_controller.h"
#include "game/battle/match/end_battle_observer.h"
#include "game/battle/match/player.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/weapon.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"
#include "game/core/meta/hero.h"
#include "game/core/platform/analytics.h"
#include "game/core/shared/broker_messages.h"

namespace Ostrik
{

namespace
{

constexpr std::array<std::pair<GraphicType, const char*>, 2> GraphicNames{{
    {GraphicType::Low, "Low"},
    {GraphicType::High, "High"},
}};

// A type missing from the table is reported as its number instead of being dropped.
std::string GraphicName(GraphicType type)
{
    for (const auto& [value, name] : GraphicNames)
        if (value == type)
            return name;
    return std::to_string(static_cast<int>(type));
}

}  // namespace

// The zone is optional. Its damage source is fetched once here and later compared by identity to
// recognise zone damage; with no zone it stays null.
BattleStatisticsService::BattleStatisticsService(IBattleUser& userService, BattlePlayers& battlePlayers,
                                                 IEndBattleObserver& endBattleObserver,
                                                 BattleRoyaleZone* battleRoyale, Engine::World& world)
    : _userService(userService),
      _battleRoyale(battleRoyale),
      _zoneSource(battleRoyale != nullptr ? battleRoyale->DamageSource() : nullptr),
      _battlePlayers(battlePlayers),
      _endBattleObserver(endBattleObserver),
      _world(world)
{
}

BattleStatisticsService::~BattleStatisticsService()
{
    // The handlers capture this, so both groups are released before the members they write to go
    // away.
    _disposable.Dispose();
    _listeners.Dispose();
}

void BattleStatisticsService::Initialize()
{
    // Until the battle starts its times count from the battle context's start, not the application's.
    _battleStartTime = _world.time().realtimeSinceStartup();
    // Handed over before the battle starts, so the observer holds this service by the time a
    // finish can be reported.
    _endBattleObserver.SetStatisticsService(*this);
    Engine::MessageBroker::Of(_world)
        .Receive<BattleStartedMessage>()
        .Take(1)
        .Subscribe([this] { Init(); })
        .AddTo(_disposable);
}

void BattleStatisticsService::Init()
{
    // A second call would attach every handler again and count each event twice.
    if (_started)
        return;
    _started = true;
    // The frame count and the clock are taken together, as the average frame rate at the end
    // divides the difference of one by the difference of the other.
    _initialFrame = _world.time().frameCount();
    _battleStartTime = _world.time().realtimeSinceStartup();
    _endBattleObserver.OnGameFinishForPlayer()
        .Subscribe([this](const GameFinishForPlayerData& data) { ReportEnd(data); })
        .AddTo(_disposable);
    // May be null. The player's own counters then stay at 0, while the zone and the other players
    // are still followed.
    Player* our = _battlePlayers.OurPlayer();
    if (our != nullptr)
        SubscribeOurPlayer(*our);
    if (_battleRoyale != nullptr)
        Listen(*_battleRoyale, _battleRoyale->OnNextWaveStarted, [this](int wave) { _wavesCount = wave; })
            .AddTo(_listeners);
    for (Player* player : _battlePlayers.Players())
    {
        // The user's own death is handled by ReportDeath, so this counter holds only the other
        // players the zone killed.
        if (player == our)
            continue;
        Listen(*player, player->OnDeath,
               [this](const DeathInfo& info)
               {
                   if (IsZone(info.Source()))
                       ++_dangerZoneKilledPlayerCount;
               })
            .AddTo(_listeners);
    }
    // The battle in progress is not yet among those played: with 0 played this is battle 1.
    _battleNumber = _userService.BattlesPlayed() + 1;
    // The limit is inclusive, and later battles get no status timer. Ticks count from 0, so the
    // first one is reported as minute 1.
    if (_battleNumber <= RookieBattles)
        Engine::Rx::Interval(_world, StatusPeriodSeconds)
            .Subscribe([this](std::int64_t tick) { ReportStatus(static_cast<int>(tick) + 1); })
            .AddTo(_disposable);
}

void BattleStatisticsService::SubscribeOurPlayer(Player& player)
{
    Listen(player, player.OnEnemyKilled,
           [this](const DeathInfo& info)
           {
               // The target can be null. Both casts then fail and nothing is counted, just as for
               // a victim that is neither a player nor a zombie.
               Character* victim = info.Target().Get();
               if (dynamic_cast<Player*>(victim) != nullptr)
                   _ourPlayerBotKillsCount.SetValue(_ourPlayerBotKillsCount.Value() + 1);
               else if (dynamic_cast<Zombie*>(victim) != nullptr)
                   ++_ourKilledZombieCount;
           })
        .AddTo(_listeners);
    Listen(player, player.OnDealingDamage,
           [this](Character& damaged, const DamageInfo& hit)
           {
               // The total takes in damage to any target, so it can exceed the bot and zombie
               // shares together.
               _totalGameDamage += hit.Damage();
               if (dynamic_cast<Player*>(&damaged) != nullptr)
                   _damageToBots += hit.Damage();
               else if (dynamic_cast<Zombie*>(&damaged) != nullptr)
                   _damageToZombies += hit.Damage();
           })
        .AddTo(_listeners);
    Listen(player, player.OnGetDamage,
           [this](Character&, const DamageInfo& hit)
           {
               if (IsZone(hit.Source()))
                   _brZoneDamage += hit.Damage();
           })
        .AddTo(_listeners);
    Listen(player, player.OnDeath, [this](const DeathInfo& info) { ReportDeath(info); }).AddTo(_listeners);
    // A player without this component, or without the grenades controller below, simply leaves the
    // matching counts at 0.
    if (auto* pickups = player.GetComponentInChildren<CollectablesController>(true))
    {
        Listen(*pickups, pickups->OnCollected, [this] { ++_collectedItemsCount; }).AddTo(_listeners);
        // One pickup can carry several grenades, so the count it reports is added rather than 1.
        Listen(*pickups, pickups->OnGrenadesCollected,
               [this](int count) { _collectedGrenadesCount += count; })
            .AddTo(_listeners);
    }
    if (auto* grenades = player.GetComponentInChildren<GrenadesController>(true))
        Listen(*grenades, grenades->OnThrow, [this] { ++_usedGrenadesCount; }).AddTo(_listeners);
}

int BattleStatisticsService::TimeFromStart() const
{
    // Rounded to the nearest second: a start at 10.0 and a current time of 72.6 give 63.
    return Engine::Mathf::RoundToInt(_world.time().realtimeSinceStartup() - _battleStartTime);
}

bool BattleStatisticsService::IsZone(const std::shared_ptr<const IDamageSource>& source) const
{
    // The null check matters: with no zone, a hit without a source would otherwise compare equal
    // to the null zone source and count as zone damage.
    return _zoneSource != nullptr && source == _zoneSource;
}

int BattleStatisticsService::Level() const
{
    const Player* our = _battlePlayers.OurPlayer();
    // 0 stands for no player or no level controller, so the reports can call this at any stage of
    // the battle.
    return our != nullptr && our->LevelController != nullptr ? our->LevelController->Level().Value() : 0;
}

std::optional<std::string> BattleStatisticsService::WeaponName() const
{
    const Player* our = _battlePlayers.OurPlayer();
    // Each link in the chain may be absent; the reports then carry no weapon name.
    if (our == nullptr || our->WeaponController() == nullptr ||
        our->WeaponController()->CurrentWeapon() == nullptr)
        return std::nullopt;
    return our->WeaponController()->CurrentWeapon()->Name;
}

void BattleStatisticsService::ReportDeath(const DeathInfo& info)
{
    std::string whoKill = "unknown";
    const Character* killer = info.SourceCharacter().Get();
    // The zone is tested first, so its kill is reported as "shrink" whatever character the source
    // names. Since the dead player is the user's own, a killer that is a player is reported as
    // "bot".
    if (IsZone(info.Source()))
        whoKill = "shrink";
    else if (dynamic_cast<const Player*>(killer) != nullptr)
        whoKill = "bot";
    else if (dynamic_cast<const Zombie*>(killer) != nullptr)
        whoKill = "zombie";
    Analytics::CharDeath(_wavesCount, WeaponName(), TimeFromStart(), whoKill, Level());
}

void BattleStatisticsService::ReportEnd(const GameFinishForPlayerData& data)
{
    const auto hero = _userService.SelectedHero();
    Analytics::LevelFinishData finish;
    finish.heroBattleLevel = Level();
    // The level kept outside the battle, unlike heroBattleLevel, which is the one reached during
    // it.
    finish.heroLevel = hero != nullptr ? hero->Level().Value() : 0;
    finish.botsKilled = _ourPlayerBotKillsCount.Value();
    finish.zombiesKilled = _ourKilledZombieCount;
    finish.playerWin = data.IsWin();
    finish.time = TimeFromStart();
    finish.damageDealt = _totalGameDamage;
    finish.botsKilledShrink = _dangerZoneKilledPlayerCount;
    finish.itemsCollected = _collectedItemsCount;
    finish.grenadesUsed = _usedGrenadesCount;
    Analytics::LevelFinish(finish);
    // The general finish event has gone out by now. The detailed one follows only for the battles
    // that also had the status timer.
    if (_battleNumber > RookieBattles)
        return;
    const Engine::Time& time = _world.time();
    Analytics::BattleRookieEndData end;
    end.result = data.IsWin();
    end.battleCount = _battleNumber;
    end.time = TimeFromStart();
    end.damageBots = _damageToBots;
    end.damageZombies = _damageToZombies;
    end.killsBots = _ourPlayerBotKillsCount.Value();
    end.killsZombies = _ourKilledZombieCount;
    end.weaponsCount = _collectedItemsCount;
    end.heroBattleLevel = Level();
    // No real time gone yet gives 0, not a division by zero.
    const float seconds = time.realtimeSinceStartup() - _battleStartTime;
    // For example, 3000 frames over 50 seconds give 60.
    end.averegeFps =
        seconds > 0.0f
            ? Engine::Mathf::RoundToInt(static_cast<float>(time.frameCount() - _initialFrame) / seconds)
            : 0;
    end.graphics = GraphicName(_userService.Graphics());
    Analytics::BattleRookieEnd(end);
}

void BattleStatisticsService::ReportStatus(int minute)
{
    const Player* our = _battlePlayers.OurPlayer();
    Analytics::BattleRookieStatusData status;
    status.minute = minute;
    status.battleCount = _battleNumber;
    status.weapon = WeaponName();
    if (our != nullptr && our->Stats() != nullptr)
    {
        // Health is sent as a whole percentage: 45 of 60 gives 75. Without stats, or with a
        // maximum of 0, the field keeps its default, which also avoids dividing by zero.
        const float maxHealth = our->Stats()->MaxHealth.Value();
        if (maxHealth > 0.0f)
            status.heroHp = Engine::Mathf::RoundToInt(static_cast<float>(our->Stats()->Health().Value()) /
                                                      maxHealth * 100.0f);
    }
    status.heroBattleLevel = Level();
    status.shrinkDamageTotal = _brZoneDamage;
    status.itemsCollectedCount = _collectedItemsCount;
    Analytics::BattleRookieStatus(status);
}

void BattleStatisticsService::Dispose()
{
    // Ends the start message, the finish report and the status timer. The listeners on units and
    // the zone stay attached until the destructor runs.
    _disposable.Dispose();
}

}  // namespace Ostrik
