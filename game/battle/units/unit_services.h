#pragma once

#include <memory>

#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace Ostrik
{

namespace Data
{
class GameData;
}

class Character;
class GameFinishForPlayerData;
class BattleStatisticsService;

// The narrow views a unit takes of the services around it; the battle context binds the real ones.

// The current game-data registry; null before loading.
class IGameDataSource
{
public:
    virtual ~IGameDataSource() = default;
    virtual std::shared_ptr<const Data::GameData> GD() const = 0;
};

// The HUD's world-space panels over units.
class IUnitInfoHud
{
public:
    virtual ~IUnitInfoHud() = default;
    virtual void AddUnitInfo(Character& character) = 0;
};

// Says when the battle is over for everyone, and how it ended for the user (the result's type is
// the match's: game/battle/match/end_battle_observer.h).
class IEndBattleObserver
{
public:
    virtual ~IEndBattleObserver() = default;
    virtual Engine::Observable<Engine::Unit> OnBattleFinish() const = 0;
    virtual Engine::Observable<GameFinishForPlayerData> OnGameFinishForPlayer() const = 0;
    // The battle's statistics hand themselves over when they initialise.
    virtual void SetStatisticsService(BattleStatisticsService& statisticsService) = 0;
};

// The battle's statistics as units read them.
class IBattleStatistics
{
public:
    virtual ~IBattleStatistics() = default;
    // Whole seconds since the battle started.
    virtual int TimeFromStart() const = 0;
};

// A component of a unit that the unit binds to itself while it initialises (animation, effects,
// audio, targeting, weapons).
class ICharacterPart
{
public:
    virtual ~ICharacterPart() = default;
    virtual void Init(Character& character) = 0;
};

}  // namespace Ostrik

namespace Ostrik
{

// A player's movement as targeting reads it: the speed it moves at now.
class IMoveSpeed
{
public:
    virtual ~IMoveSpeed() = default;
    virtual float CurrentSpeed() const = 0;
};

// A player's grenade throw as the weapon controller reads it.
class IGrenadeAim
{
public:
    virtual ~IGrenadeAim() = default;
    virtual bool IsAiming() const = 0;
};

}  // namespace Ostrik
