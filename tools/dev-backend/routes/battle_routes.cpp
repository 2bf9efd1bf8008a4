/*
 * Hands out numbered battles with difficulty offsets, pays a finished battle once and lets that
 * payment be doubled once. The calls are tied together by the user's standing: creating a battle
 * raises the "battles" counter, and a reward is accepted only for a number up to it. The payment
 * is then filed under "rewards" by battle id, which blocks a second claim and gives the doubling
 * its amounts. Lost battles feed back into creation through "easyLeft".
 */
#include "tools/dev-backend/routes/routes.h"
#include "tools/dev-backend/user_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Ostrik::DevBackend
{

namespace
{

// The band holding `value`; below every band the first, above every band the last.
const Catalog::Band* BandOf(const std::vector<Catalog::Band>& bands, int value)
{
    // Both ends of a band belong to it, and the first match wins. The fallback below reads the
    // front as the lowest band and the back as the highest, so the data has to list them in
    // ascending order.
    for (const auto& band : bands)
    {
        if (value >= band.min && value <= band.max)
        {
            return &band;
        }
    }
    if (bands.empty())
    {
        return nullptr;
    }
    return value < bands.front().min ? &bands.front() : &bands.back();
}

// The bots' offsets from the band of the selected hero's level plus the band of the summed levels;
// after a lose streak the next few battles take the easiest band alone.
Reply CreateBattle(Exchange& call)
{
    Json& user = call.User();
    // Levels are kept within 32 bits, but a sum of them is not.
    std::int64_t selected = 1, summed = 0;
    // When no owned hero is the selected one, the selected level stays at 1, while the sum still
    // covers the whole list.
    for (const auto& hero : user["heroes"])
    {
        summed += hero["level"].get<std::int64_t>();
        if (hero["id"] == user["selectedHeroId"])
        {
            selected = hero["level"].get<std::int64_t>();
        }
    }
    // The bands compare plain ints. Clamping keeps a huge sum at the top, where a bare cast could
    // wrap it to a negative number and pick the lowest band.
    const auto asInt = [](std::int64_t value)
    {
        return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    const int selectedLevel = asInt(selected), summedLevels = asInt(summed);
    int minOffset = 0, maxOffset = 0;
    // BattleReward fills "easyLeft" after a lose streak, and each battle created here uses up one.
    // Both offsets take the same value, so there is no spread, and the summed levels play no part.
    if (call.Stat("easyLeft") > 0 && !call.catalog.difficulties.empty())
    {
        call.Count("easyLeft", -1);
        minOffset = maxOffset = call.catalog.difficulties.front().offsetMin;
    }
    else
    {
        // The two bands add up: -1 to 1 for the level and 0 to 2 for the sum give -1 to 3. A
        // missing table adds nothing.
        if (const auto* band = BandOf(call.catalog.difficulties, selectedLevel))
        {
            minOffset += band->offsetMin;
            maxOffset += band->offsetMax;
        }
        if (const auto* band = BandOf(call.catalog.summaryOffsets, summedLevels))
        {
            minOffset += band->offsetMin;
            maxOffset += band->offsetMax;
        }
    }
    // Counted before the id is built, so a stored count of 4 gives "battle-5", and Reward's upper
    // limit already includes it.
    call.Count("battles", 1);
    return Exchange::Ok(Json{{"id", "battle-" + std::to_string(call.Stat("battles"))},
                             {"minOffset", minOffset},
                             {"maxOffset", maxOffset}});
}

// Replies true for a nonempty battle id and false otherwise; the record is not touched.
Reply StartBattle(Exchange& call)
{
    return Exchange::Ok(!call.Text("battleId").empty());
}

// Only a battle this user was given, and only once.
Reply Reward(Exchange& call)
{
    const std::string battleId = call.Text("battleId");
    const std::string prefix = "battle-";
    std::int64_t number = 0;
    // An id shorter than the prefix leaves an empty range at its end, which from_chars reports as
    // an error, instead of a pointer past the text.
    const char* digits = battleId.data() + std::min(prefix.size(), battleId.size());
    const auto [end, error] = std::from_chars(digits, battleId.data() + battleId.size(), number);
    // The last comparison allows one spelling per number. "battle-07" parses to 7 but is not
    // "battle-7"; accepted, it would be filed under a second key and pay the same battle twice.
    if (!battleId.starts_with(prefix) || error != std::errc() || end != battleId.data() + battleId.size() ||
        number < 1 || number > call.Stat("battles") || battleId != prefix + std::to_string(number))
    {
        return {400, "no such battle"};
    }
    if (call.Standing()["rewards"].contains(battleId))
    {
        return {400, "battle already rewarded"};
    }
    return BattleReward(call, false);
}

Reply DoubleReward(Exchange& call)
{
    Json& rewards = call.Standing()["rewards"];
    const std::string battleId = call.Text("battleId");
    if (!rewards.contains(battleId) || rewards[battleId].contains("doubled"))
    {
        return {400, "no reward to double"};
    }
    // BattleReward has already paid these amounts once, so adding them once more makes the double.
    // With 30 coins stored, the balance gains another 30 and the reply says 60. The rating is
    // repeated in the reply but not applied again.
    Json& reward = rewards[battleId];
    reward["doubled"] = true;
    call.Change("soft", reward["soft"].get<int>());
    call.Change("hard", reward["hard"].get<int>());
    return Exchange::Ok(Json{{"user", Rules::Public(call.User())},
                             {"soft", 2 * reward["soft"].get<int>()},
                             {"hard", 2 * reward["hard"].get<int>()},
                             {"rating", reward["rating"]}});
}

// These paths are matched whole, so the slash ending start-battle/ is part of what the client must
// send.
constexpr Route Routes[] = {
    {"POST", "v1/battle/create-battle", false, true, CreateBattle},
    {"POST", "v1/battle/start-battle/", false, true, StartBattle},
    {"POST", "v1/battle/battle-reward", false, true, Reward},
    {"POST", "v1/battle/double-reward", false, true, DoubleReward},
};

}  // namespace

// Coins: guaranteed + base on a win + waves * wave multiplier + kills * kill multiplier;
// trophies: the win or loss amount plus the kills', never below zero in total. The tutorial
// battle counts as a win.
Reply BattleReward(Exchange& call, bool tutorial)
{
    const Catalog& catalog = call.catalog;
    Json& user = call.User();
    Json& standing = call.Standing();
    // Only a JSON true is a win; a 1 or "true" counts as a loss. The contains check comes first
    // because reading an absent member of a const body is undefined.
    const bool win = tutorial || (call.body.contains("isWin") && call.body["isWin"] == true);
    const std::int64_t kills = std::max<std::int64_t>(0, call.Int("kills"));
    const std::int64_t waves = std::max<std::int64_t>(0, call.Int("wavesCount"));
    // Each product is rounded down on its own: 3 waves at 1.5 give 4 and 3 kills at 0.5 give 1, so
    // 5 in total, not 6.
    const auto times = [](std::int64_t count, float rate)
    { return static_cast<std::int64_t>(std::floor(static_cast<float>(count) * rate)); };
    const std::int64_t soft =
        CheckedSum(catalog.guaranteedReward + (win ? catalog.baseReward : 0),
                   times(waves, catalog.waveReward) + times(kills, catalog.killReward), "reward");
    const std::int64_t before = standing["rating"].get<std::int64_t>();
    // With 5 trophies, a loss of 8 and one kill worth 2, the sum is -1 and the rating becomes 0.
    // The reply and the stored reward then carry the change really made, -5.
    const std::int64_t after =
        CheckedSum(0,
                   std::max<std::int64_t>(0, before + (win ? catalog.trophiesWin : -catalog.trophiesLose) +
                                                 kills * catalog.trophiesPerKill),
                   "rating");
    call.Change("soft", soft);
    standing["rating"] = after;
    standing["maxRating"] = std::max(after, standing["maxRating"].get<std::int64_t>());
    call.Count("killsCount", kills);
    call.Count("winsCount", win ? 1 : 0);
    standing["loseStreak"] = win ? 0 : standing["loseStreak"].get<int>() + 1;
    // With a limit of 3, the third loss in a row sets the streak back to 0 and grants the easy
    // battles. A limit of 0 turns this off; without that check even a win would reach it.
    if (catalog.loseStreak > 0 && standing["loseStreak"].get<int>() >= catalog.loseStreak)
    {
        standing["loseStreak"] = 0;
        standing["easyLeft"] = catalog.easyGames;
    }
    AddTo(user, "battlesPlayed", 1);
    // The selected hero may be null or no longer owned; then only the user's own count rises.
    if (Json* hero = user["selectedHeroId"].is_string() ? FindHero(user, user["selectedHeroId"]) : nullptr)
    {
        AddTo(*hero, "battlesPlayed", 1);
    }
    if (tutorial)
    {
        user["isTutorialPassed"] = true;
    }
    const std::string battleId = call.Text("battleId");
    // Without an id nothing is filed, so such a reward cannot be doubled later.
    if (!battleId.empty())
    {
        standing["rewards"][battleId] = Json{{"soft", soft}, {"hard", 0}, {"rating", after - before}};
    }
    return Exchange::Ok(Json{{"user", Rules::Public(user)},
                             {"soft", soft},
                             {"hard", 0},
                             {"rating", after - before},
                             {"currentWins", standing["winsCount"]},
                             {"targetWins", TargetAt(catalog.winsTargets, standing["winsStage"].get<int>())},
                             {"items", Json::array()}});
}

std::span<const Route> BattleRoutes()
{
    return Routes;
}

}  // namespace Ostrik::DevBackend
