#pragma once

#include "game/core/api/records.h"

#include <string>
#include <utility>
#include <vector>

// The broker messages the backend client itself publishes; the rest are in core/shared/broker_messages.h.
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

class RewardItemsMessage
{
public:
    explicit RewardItemsMessage(std::vector<API::ItemInfoDto> items) : _items(std::move(items)) {}
    const std::vector<API::ItemInfoDto>& Items() const noexcept { return _items; }

private:
    std::vector<API::ItemInfoDto> _items;
};

}  // namespace Ostrik
