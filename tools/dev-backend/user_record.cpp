/*
 * Checks the shape of a stored user record and supplies the helpers that read and change one.
 * RecordProblem walks the record with a Shape, which keeps the first problem found and turns later
 * checks into no-ops. The helpers then use members without testing that they exist, so they depend
 * on records that have this shape. Changes to kept numbers go through CheckedSum, which holds them
 * to the same 0 to MaxKept range that the check demands of balances and counts.
 */
#include "tools/dev-backend/user_record.h"

#include <algorithm>
#include <initializer_list>

namespace Ostrik::DevBackend
{

namespace
{

// One member after another, stopping at the first that does not fit; the path names it.
class Shape
{
public:
    // Keeps a reference, so the caller's string must outlive the Shape and receives the result
    // directly.
    explicit Shape(std::string& problem) : _problem(problem) {}

    // Returns null for a missing member and also once an earlier problem is known, so each check
    // built on it stops without a test of its own. A missing optional member gives null but
    // records no problem.
    const Json* Member(const Json& holder, const std::string& path, const char* key, bool optional = false)
    {
        if (!_problem.empty())
        {
            return nullptr;
        }
        const auto it = holder.find(key);
        if (it == holder.end())
        {
            if (!optional)
            {
                _problem = path + key + " is missing";
            }
            return nullptr;
        }
        return &*it;
    }
    void Fail(const std::string& path, const std::string& what)
    {
        // Only the first problem is kept; later ones must not replace it.
        if (_problem.empty())
        {
            _problem = path + " " + what;
        }
    }
    void Integer(const Json& holder, const std::string& path, const char* key, std::int64_t min,
                 std::int64_t max)
    {
        if (const Json* value = Member(holder, path, key))
        {
            // The unsigned comparison comes before the signed reads. Without it,
            // 18446744073709551615 would read as -1 and pass where the range allows negatives, as
            // a reward's rating does. The cast of max needs it to be 0 or more. A value such as
            // 2.0 is a float to the parser and fails.
            if (!value->is_number_integer() ||
                (value->is_number_unsigned() &&
                 value->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) ||
                value->get<std::int64_t>() < min || value->get<std::int64_t>() > max)
            {
                Fail(path + key,
                     "is not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
            }
        }
    }
    void Kind(const Json& holder, const std::string& path, const char* key, Json::value_t kind,
              const char* what, bool nullable = false, bool optional = false)
    {
        if (const Json* value = Member(holder, path, key, optional))
        {
            // Compares the exact JSON type, which suits strings, booleans and containers. Whole
            // numbers go through Integer, since the library has separate signed and unsigned types
            // for them.
            if (value->type() != kind && !(nullable && value->is_null()))
            {
                Fail(path + key, std::string("is not ") + what);
            }
        }
    }
    const Json* Object(const Json& holder, const std::string& path, const char* key)
    {
        Kind(holder, path, key, Json::value_t::object, "an object");
        // The member is required here, so no problem means it exists and at() cannot throw.
        return _problem.empty() ? &holder.at(key) : nullptr;
    }
    const Json* Array(const Json& holder, const std::string& path, const char* key, bool optional = false)
    {
        Kind(holder, path, key, Json::value_t::array, "an array", false, optional);
        // An optional array can be absent without a problem, so its presence is tested before
        // at().
        return _problem.empty() && holder.contains(key) ? &holder.at(key) : nullptr;
    }
    void Texts(const Json& holder, const std::string& path, const char* key, bool optional = false)
    {
        // A list that is absent or of the wrong type gives null and the loop is skipped; Kind has
        // already recorded a wrong type.
        if (const Json* list = Array(holder, path, key, optional))
        {
            for (std::size_t i = 0; i < list->size(); ++i)
            {
                if (!(*list)[i].is_string())
                {
                    Fail(path + key + "[" + std::to_string(i) + "]", "is not a string");
                }
            }
        }
    }
    bool Ok() const { return _problem.empty(); }

private:
    std::string& _problem;
};

constexpr std::int64_t KeptMin = 0;
// Each name is required in "currencies" and must match the stored spelling exactly. Adding one
// here makes records saved without it fail the check.
constexpr const char* Currencies[] = {"soft",
                                      "hard",
                                      "energy",
                                      "commonCards",
                                      "softSpended",
                                      "softReceived",
                                      "hardSpended",
                                      "hardReceived",
                                      "energySpended",
                                      "energyReceived",
                                      "commonCardsSpended",
                                      "commonCardsReceived"};
// Required in "_standing" in the same way. A count that older records lack needs a test for its
// presence first, as revenueCents has below.
constexpr const char* Counts[] = {"rating",     "maxRating",  "winsCount", "winsStage",
                                  "killsCount", "killsStage", "wheel",     "purchases",
                                  "battles",    "loseStreak", "easyLeft"};

}  // namespace

// Returns an empty text when the record fits, otherwise the member's path and what is wrong, such
// as "heroes[2].level is not a whole number from 1 to 10" for a maxLevel of 10. Members not named
// here are ignored, so extra ones pass.
std::string RecordProblem(const Json& user, std::int64_t maxLevel)
{
    std::string problem;
    Shape shape(problem);
    if (!user.is_object())
    {
        return "is not an object";
    }
    shape.Kind(user, "", "id", Json::value_t::string, "a string");
    shape.Kind(user, "", "name", Json::value_t::string, "a string");
    if (const Json* money = shape.Object(user, "", "currencies"))
    {
        for (const char* balance : Currencies)
        {
            shape.Integer(*money, "currencies.", balance, KeptMin, MaxKept);
        }
    }
    // The key must be present, but null is accepted as its value.
    shape.Kind(user, "", "selectedHeroId", Json::value_t::string, "a string", true);
    if (const Json* heroes = shape.Array(user, "", "heroes"))
    {
        // Ok() ends the loop at the first problem, so the remaining heroes are not walked for
        // nothing.
        for (std::size_t i = 0; i < heroes->size() && shape.Ok(); ++i)
        {
            const Json& hero = (*heroes)[i];
            const std::string at = "heroes[" + std::to_string(i) + "]";
            if (!hero.is_object())
            {
                shape.Fail(at, "is not an object");
                break;
            }
            shape.Kind(hero, at + ".", "id", Json::value_t::string, "a string");
            shape.Integer(hero, at + ".", "cards", KeptMin, MaxKept);
            // A maxLevel below 1 is raised to 1, so the range never becomes empty and a level 1
            // hero still fits.
            shape.Integer(hero, at + ".", "level", 1, std::max<std::int64_t>(1, maxLevel));
            shape.Kind(hero, at + ".", "isViewed", Json::value_t::boolean, "true or false");
            shape.Integer(hero, at + ".", "battlesPlayed", KeptMin, MaxKept);
            if (const Json* passives = shape.Array(hero, at + ".", "passivesUpgrades"))
            {
                for (std::size_t p = 0; p < passives->size() && shape.Ok(); ++p)
                {
                    const std::string pat = at + ".passivesUpgrades[" + std::to_string(p) + "]";
                    if (!(*passives)[p].is_object())
                    {
                        shape.Fail(pat, "is not an object");
                        break;
                    }
                    shape.Kind((*passives)[p], pat + ".", "id", Json::value_t::string, "a string");
                    // Bounded by MaxKept alone; the passive's own highest level is not looked up
                    // here.
                    shape.Integer((*passives)[p], pat + ".", "level", 1, MaxKept);
                }
            }
        }
    }
    shape.Kind(user, "", "rated", Json::value_t::boolean, "true or false");
    shape.Kind(user, "", "isTutorialPassed", Json::value_t::boolean, "true or false");
    shape.Kind(user, "", "tutorialStep", Json::value_t::string, "a string");
    shape.Integer(user, "", "battlesPlayed", KeptMin, MaxKept);
    if (const Json* standing = shape.Object(user, "", "_standing"))
    {
        for (const char* count : Counts)
        {
            shape.Integer(*standing, "_standing.", count, KeptMin, MaxKept);
        }
        if (const Json* claimed = shape.Array(*standing, "_standing.", "claimed"))
        {
            for (std::size_t i = 0; i < claimed->size() && shape.Ok(); ++i)
            {
                const std::string at = "_standing.claimed[" + std::to_string(i) + "]";
                if (!(*claimed)[i].is_object())
                {
                    shape.Fail(at, "is not an object");
                    break;
                }
                // Only trophyId is checked, the member the trophy road's claim compares; the item
                // details stored beside it are not.
                shape.Kind((*claimed)[i], at + ".", "trophyId", Json::value_t::string, "a string");
            }
        }
        // Absent from users saved before it was kept.
        if (standing->contains("revenueCents"))
        {
            shape.Integer(*standing, "_standing.", "revenueCents", KeptMin, MaxKept);
        }
        if (const Json* rewards = shape.Object(*standing, "_standing.", "rewards"))
        {
            // Rewards are keyed by battle, so the key goes into the path to show which entry is
            // wrong.
            for (const auto& [battle, reward] : rewards->items())
            {
                const std::string at = "_standing.rewards[\"" + battle + "\"]";
                if (!reward.is_object())
                {
                    shape.Fail(at, "is not an object");
                    break;
                }
                shape.Integer(reward, at + ".", "soft", KeptMin, MaxKept);
                shape.Integer(reward, at + ".", "hard", KeptMin, MaxKept);
                // The one range here that goes below zero: a battle can take rating away.
                shape.Integer(reward, at + ".", "rating", -MaxKept, MaxKept);
                // May be absent, but must be a boolean when present.
                shape.Kind(reward, at + ".", "doubled", Json::value_t::boolean, "true or false", false, true);
                if (!shape.Ok())
                {
                    break;
                }
            }
        }
        shape.Texts(*standing, "_standing.", "received");
        shape.Texts(*standing, "_standing.", "bought");
        shape.Texts(*standing, "_standing.", "receipts", true);
        shape.Kind(*standing, "_standing.", "viewed", Json::value_t::boolean, "true or false");
    }
    return problem;
}

std::int64_t CheckedSum(std::int64_t a, std::int64_t b, const std::string& what)
{
    // Both sides stay far inside 64 bits: kept values are 32-bit, body values bounded.
    const std::int64_t sum = a + b;
    // The sum is tested, not the delta: 30 with -50 gives -20 and is refused, while 50 with -50
    // gives 0 and passes.
    if (sum < 0 || sum > MaxKept)
    {
        throw Refusal{what + " out of range"};
    }
    return sum;
}

void AddTo(Json& record, const std::string& key, std::int64_t delta)
{
    // CheckedSum throws before the assignment, so a refused change leaves the old value. The key
    // must already hold a number: indexing a missing one inserts null, and reading that as a
    // number throws.
    record[key] = CheckedSum(record[key].get<std::int64_t>(), delta, key);
}

// Gives the key under "currencies" for a currency type, or null for a type that is not a currency,
// which callers must test before using it as a key.
const char* BalanceOf(int currencyType)
{
    switch (currencyType)
    {
        case Soft:
            return "soft";
        case Hard:
            return "hard";
        case Energy:
            return "energy";
        case CommonCards:
            return "commonCards";
        default:
            return nullptr;
    }
}

// Returns a pointer into the user's own heroes array, so writes through it change the record.
// Adding or removing heroes can move the elements and leave the pointer dangling. Null means the
// hero is not owned.
Json* FindHero(Json& user, const std::string& id)
{
    for (auto& hero : user["heroes"])
    {
        if (hero["id"] == id)
        {
            return &hero;
        }
    }
    return nullptr;
}

bool Owns(const Json& user, const std::string& heroId)
{
    // The record is const, and the library leaves indexing a missing key of a const object
    // undefined, so "heroes" must be there.
    return std::any_of(user["heroes"].begin(), user["heroes"].end(),
                       [&](const Json& hero) { return hero["id"] == heroId; });
}

// Builds the members RecordProblem requires of a hero, so a member added to one belongs in the
// other as well. The level must be at least 1 to pass that check. An empty passivesUpgrades means
// that each passive is still at level 1.
Json HeroRecord(const std::string& id, int level)
{
    return Json{{"id", id},          {"cards", 0},         {"level", level},
                {"isViewed", false}, {"battlesPlayed", 0}, {"passivesUpgrades", Json::array()}};
}

Json ItemJson(const Grant& grant)
{
    return Json{{"itemId", grant.itemId}, {"type", grant.type}, {"quantity", grant.quantity}};
}

}  // namespace Ostrik::DevBackend
