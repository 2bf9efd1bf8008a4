#include "game/core/api/payloads.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <type_traits>

namespace Ostrik::API
{

namespace
{

using Json = nlohmann::ordered_json;

std::string Dump(const Json& body)
{
    // Text that is not valid UTF-8 is written with replacement characters rather than failing the call.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A float as the double that prints with the float's shortest digits, so 3.3f goes out as 3.3.
double ShortestDouble(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

template <typename Payload>
std::string WriteBody(const Payload& payload)
{
    Json body = Json::object();
    ForEachField(payload,
                 [&body](const char* key, const auto& value)
                 {
                     if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>)
                     {
                         body[key] = ShortestDouble(value);
                     }
                     else
                     {
                         body[key] = value;
                     }
                 });
    return Dump(body);
}

}  // namespace

std::string BattleStartPayload::ToJson() const
{
    return WriteBody(*this);
}

std::string BattleRewardPayload::ToJson() const
{
    return WriteBody(*this);
}

std::string DoubleBattleRewardPayload::ToJson() const
{
    return WriteBody(*this);
}

std::string PurchasePayload::ToJson() const
{
    return WriteBody(*this);
}

std::string TutorialStepPayload::ToJson() const
{
    return WriteBody(*this);
}

std::string FetchUserPayload::ToJson() const
{
    return WriteBody(*this);
}

std::string ChangeNamePayload::ToJson() const
{
    return WriteBody(*this);
}

std::string UpgradePassivePayload::ToJson() const
{
    return WriteBody(*this);
}

std::string ValuePayload::ToJson() const
{
    return WriteBody(*this);
}

std::string HeroPayload::ToJson() const
{
    return WriteBody(*this);
}

std::string HeroLevelPayload::ToJson() const
{
    return WriteBody(*this);
}

std::string HeroCardsPayload::ToJson() const
{
    return WriteBody(*this);
}

}  // namespace Ostrik::API
