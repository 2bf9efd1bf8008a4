/*
 * Turns each request payload into its JSON body. Every ToJson hands its own object to WriteBody,
 * which walks the type's Fields list and sets one key per entry. A new field therefore needs an
 * entry in that list and no change here, while a new payload type needs its own ToJson.
 */
#include "game/core/api/payloads.h"

#include "engine/io/json.h"

namespace Ostrik::API
{

namespace
{

// Keys in field order; a float goes out with its own shortest digits, so 3.3f is sent as 3.3.
template <typename Payload>
std::string WriteBody(const Payload& payload)
{
    Engine::Json body = Engine::Json::Object();
    // For HeroLevelPayload{"a", 3} the visits give {"hero":"a","level":3}; a field type that
    // Engine::Json cannot be built from fails to compile here.
    ForEachField(payload,
                 [&body](const char* key, const auto& value) { body.Set(key, Engine::Json(value)); });
    return body.Dump();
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
