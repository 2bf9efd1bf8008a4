#pragma once

#include "game/core/api/records.h"
#include "game/core/death_info.h"

#include <string>
#include <utility>
#include <vector>

// Messages that components who do not know each other exchange over the process-wide broker.
// Each is a small immutable value.
namespace Ostrik
{

enum class ErrorMessageType : int
{
    Default = 0,
    NoConnection = 1,
    GameDataError = 2,
    LaunchError = 3,
    ServerDown = 4,
    Ads = 5,
};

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

class ErrorMessage
{
public:
    // The text first, the type second.
    ErrorMessage(std::string message, ErrorMessageType type) : _type(type), _message(std::move(message)) {}
    ErrorMessageType Type() const noexcept { return _type; }
    const std::string& Message() const noexcept { return _message; }

private:
    ErrorMessageType _type;
    std::string _message;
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

class RewardItemsMessage
{
public:
    explicit RewardItemsMessage(std::vector<API::ItemInfoDto> items) : _items(std::move(items)) {}
    const std::vector<API::ItemInfoDto>& Items() const noexcept { return _items; }

private:
    std::vector<API::ItemInfoDto> _items;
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
