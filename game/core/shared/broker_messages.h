#pragma once

#include "game/core/api/api_messages.h"
#include "game/core/shared/death_info.h"

#include <string>
#include <utility>
#include <vector>

// Messages that components who do not know each other exchange over the process-wide broker.
// Each is a small immutable value.
namespace Ostrik
{

enum class PaymentStatus : int
{
    Processing = 0,
    Success = 1,
    Error = 2,
};

enum class PaymentErrorType : int
{
    ServerError = 0,
    IAPError = 1,
    NotEnoughCoins = 2,
    NotEnoughBucks = 3,
};

enum class HeroUpgradeErrorType : int
{
    NotEnoughMoney = 0,
};

class LoadingStepMessage
{
public:
    explicit LoadingStepMessage(std::string message) : _text(std::move(message)) {}
    const std::string& Text() const noexcept { return _text; }

private:
    std::string _text;
};

class PaymentStatusMessage
{
public:
    PaymentStatusMessage(PaymentStatus status, PaymentErrorType error) : _status(status), _error(error) {}
    PaymentStatus Status() const noexcept { return _status; }
    // Meaningful only with the Error status.
    PaymentErrorType Error() const noexcept { return _error; }

private:
    PaymentStatus _status;
    PaymentErrorType _error;
};

class UpgradeHeroErrorMessage
{
public:
    explicit UpgradeHeroErrorMessage(HeroUpgradeErrorType type) : _type(type) {}
    HeroUpgradeErrorType Type() const noexcept { return _type; }

private:
    HeroUpgradeErrorType _type;
};

// Published by every unit when it dies, before its own death event.
class CharacterDeathMessage
{
public:
    explicit CharacterDeathMessage(Ostrik::DeathInfo deathInfo) : _deathInfo(std::move(deathInfo)) {}
    const Ostrik::DeathInfo& DeathInfo() const noexcept { return _deathInfo; }

private:
    Ostrik::DeathInfo _deathInfo;
};

struct BattleStartedMessage
{
};

}  // namespace Ostrik
