#include "game/core/api/payloads.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>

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

} // namespace

std::string BattleStartPayload::ToJson() const
{
    return Dump(Json{{"battleId", battleId}, {"averageLevel", ShortestDouble(averageLevel)}, {"playersCount", playersCount}});
}

std::string BattleRewardPayload::ToJson() const
{
    return Dump(Json{{"battleId", battleId},
                     {"isWin", isWin},
                     {"wavesCount", wavesCount},
                     {"kills", kills},
                     {"playersLeft", playersLeft}});
}

std::string DoubleBattleRewardPayload::ToJson() const { return Dump(Json{{"battleId", battleId}}); }

std::string PurchasePayload::ToJson() const
{
    return Dump(Json{{"productId", productId}, {"price", price}, {"transactionId", transactionId}});
}

std::string TutorialStepPayload::ToJson() const { return Dump(Json{{"step", step}}); }

std::string FetchUserPayload::ToJson() const
{
    return Dump(Json{{"googleId", googleId}, {"socialName", socialName}, {"isEditorUser", isEditorUser}});
}

std::string ChangeNamePayload::ToJson() const { return Dump(Json{{"name", name}}); }

std::string UpgradePassivePayload::ToJson() const { return Dump(Json{{"passiveId", passiveId}}); }

std::string ValuePayload::ToJson() const { return Dump(Json{{"value", value}}); }

std::string HeroPayload::ToJson() const { return Dump(Json{{"hero", hero}}); }

std::string HeroLevelPayload::ToJson() const { return Dump(Json{{"hero", hero}, {"level", level}}); }

std::string HeroCardsPayload::ToJson() const { return Dump(Json{{"hero", hero}, {"value", value}}); }

} // namespace Ostrik::API
