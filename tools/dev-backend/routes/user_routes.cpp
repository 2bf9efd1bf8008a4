/*
 * Changes a player's name, rated flag, selected hero and hero progress. The hero handlers take the
 * hero's id from the path and look it up with FindHero among the heroes the user owns. Upgrades
 * test their conditions before they spend through Change, and answer with the updated user; the
 * simpler setters answer true or false.
 */
#include "tools/dev-backend/routes/routes.h"
#include "tools/dev-backend/user_record.h"

#include "engine/core/utf8.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

// The user's own record and heroes. The account itself ("v1/users/my") is the server's: it owns
// the user store.
namespace Ostrik::DevBackend
{

namespace
{

constexpr std::size_t MaxNameLetters = 24;

// The letters of a name, or none when it is not well-formed UTF-8 or holds a control character.
std::optional<std::size_t> LettersOf(std::string_view name)
{
    // Validity comes first because the loop below decodes code point by code point and relies on
    // well-formed input.
    if (!Engine::Utf8::IsValid({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()}))
    {
        return std::nullopt;
    }
    std::size_t letters = 0;
    // Next moves i past one code point while the loop header counts it, so letters are code
    // points, not bytes: a two-byte "é" counts as 1.
    for (std::size_t i = 0; i < name.size(); ++letters)
    {
        const char32_t code = Engine::Utf8::Next(name, i);
        // Control characters are 0x00 to 0x1F and 0x7F to 0x9F.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0))
        {
            return std::nullopt;
        }
    }
    return letters;
}

// 1 to MaxNameLetters letters, none of them a control character; otherwise the name stays.
Reply Rename(Exchange& call)
{
    const std::string name = call.Text("name");
    const auto letters = LettersOf(name);
    if (!letters || *letters == 0 || *letters > MaxNameLetters)
    {
        return Exchange::Ok(false);
    }
    call.User()["name"] = name;
    return Exchange::Ok(true);
}

Reply SendRate(Exchange& call)
{
    call.User()["rated"] = true;
    return Exchange::Ok(true);
}

// Energy from level L: ceil(base * (1 + step * (L - 1) / 100)), up to the passive's highest level.
Reply UpgradePassive(Exchange& call)
{
    Json* hero = FindHero(call.User(), call.param);
    const Catalog::Hero* data = call.rules.HeroById(call.param);
    const std::string passive = call.Text("passiveId");
    if (hero == nullptr || data == nullptr || !data->passives.contains(passive))
    {
        return {400, "unknown hero or passive"};
    }
    const int maxLevel = data->passives.at(passive);
    Json* entry = nullptr;
    // Only passives upgraded before have an entry here; one without an entry is at level 1.
    for (auto& upgraded : (*hero)["passivesUpgrades"])
    {
        if (upgraded["id"] == passive)
        {
            entry = &upgraded;
        }
    }
    const int level = entry != nullptr ? (*entry)["level"].get<int>() : 1;
    // With a base cost of 10 and a step of 15, level 1 costs 10 and level 2 costs 11.5, rounded up
    // to 12.
    const int cost = static_cast<int>(
        std::ceil((static_cast<float>(call.catalog.passiveCostStep * (level - 1)) / 100.0f + 1.0f) *
                  static_cast<float>(call.catalog.passiveCost)));
    if (level >= maxLevel || call.Money()["energy"].get<int>() < cost)
    {
        return {400, "cannot upgrade passive"};
    }
    call.Change("energy", -cost);
    if (entry == nullptr)
    {
        (*hero)["passivesUpgrades"].push_back(Json{{"id", passive}, {"level", level + 1}});
    }
    else
    {
        (*entry)["level"] = level + 1;
    }
    return call.UserReply();
}

Reply Upgrade(Exchange& call)
{
    Json* hero = FindHero(call.User(), call.param);
    if (hero == nullptr)
    {
        return {404, "hero not owned"};
    }
    const int level = (*hero)["level"].get<int>();
    // The current level is also the index into levelCosts: a hero at level 3 pays levelCosts[3] to
    // reach 4. The tests for a negative level and for the table's size keep that index in range
    // even when maxLevel is larger than the table.
    if (level >= call.catalog.maxLevel || level < 0 ||
        static_cast<std::size_t>(level) >= call.catalog.levelCosts.size())
    {
        return {400, "hero at its highest level"};
    }
    const auto [cost, cards] = call.catalog.levelCosts[static_cast<std::size_t>(level)];
    // Both prices are checked before either is taken, so a refusal leaves coins and cards as they
    // were.
    if (call.Money()["soft"].get<int>() < cost || (*hero)["cards"].get<int>() < cards)
    {
        return {400, "not enough coins or cards"};
    }
    call.Change("soft", -cost);
    (*hero)["cards"] = (*hero)["cards"].get<int>() - cards;
    (*hero)["level"] = level + 1;
    return call.UserReply();
}

Reply MarkViewed(Exchange& call)
{
    Json* hero = FindHero(call.User(), call.param);
    if (hero != nullptr)
    {
        (*hero)["isViewed"] = true;
    }
    return Exchange::Ok(hero != nullptr);
}

Reply Select(Exchange& call)
{
    // A hero that is not owned gives false, and the earlier selection stays.
    if (FindHero(call.User(), call.param) == nullptr)
    {
        return Exchange::Ok(false);
    }
    call.User()["selectedHeroId"] = call.param;
    return Exchange::Ok(true);
}

Reply UseCommonCards(Exchange& call)
{
    Json* hero = FindHero(call.User(), call.param);
    if (hero == nullptr)
    {
        return {404, "hero not owned"};
    }
    // Moves the whole balance to this one hero; the request names no amount. With 40 common cards
    // and 5 hero cards, the hero ends at 45 and the balance at 0.
    const int cards = call.Money()["commonCards"].get<int>();
    call.Change("commonCards", -cards);
    AddTo(*hero, "cards", cards);
    return call.UserReply();
}

// The paths ending in a slash carry true in the third column, and their handlers read the rest of
// the path from call.param.
constexpr Route Routes[] = {
    {"POST", "v1/users/name", false, true, Rename},
    {"GET", "v1/users/send-rate", false, true, SendRate},
    {"POST", "v1/heroes/upgrade-passive/", true, true, UpgradePassive},
    {"POST", "v1/heroes/upgrade/", true, true, Upgrade},
    {"POST", "v1/heroes/viewed/", true, true, MarkViewed},
    {"POST", "v1/heroes/select/", true, true, Select},
    {"POST", "v1/heroes/use-common-cards/", true, true, UseCommonCards},
};

}  // namespace

std::span<const Route> UserRoutes()
{
    return Routes;
}

}  // namespace Ostrik::DevBackend
