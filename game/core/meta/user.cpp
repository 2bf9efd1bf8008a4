/*
 * Builds the player from a backend record and merges later records into the same object, so that
 * watchers of its properties stay subscribed. The factory first makes a hero for each hero
 * document at its start level, then lays the owned ones from the record over them. Update reports
 * currency changes and new heroes to analytics as it goes, comparing the record with the state
 * held so far. A change of a hero's level or ownership replaces the hero list with a re-sorted
 * one, so code that updates heroes must not be iterating over that list.
 */
#include "game/core/meta/user.h"

#include "engine/core/debug.h"
#include "engine/core/exceptions.h"
#include "game/core/api/user_api.h"
#include "game/core/platform/analytics.h"
#include "game/data/model/enum_names.h"

#include <algorithm>
#include <cstdint>

namespace Ostrik
{
namespace
{

// A hero as no record lists it: its document's start level, nothing else.
API::HeroDto StartRecord(const Data::Hero& document)
{
    return API::HeroDto(document.id.value_or(""), document.startLevel, 0, false);
}

}  // namespace

User::Factory::Factory(GameDataSource gameData, Hero::Factory heroFactory, UserApiSource userApi)
    : _gameData(std::move(gameData)), _heroFactory(std::move(heroFactory)), _userApi(std::move(userApi))
{
}

std::shared_ptr<User> User::Factory::Create(const API::UserDto& record) const
{
    auto user = std::make_shared<User>(Passkey{}, _userApi);
    User& u = *user;
    u._gameData = _gameData();
    if (!u._gameData)
        throw Engine::InvalidOperationException("no game data to build the user from");

    u._id = record.id.value_or("");
    u._name.SetValue(record.name.value_or(""));
    // Without currencies in the record, the balances and totals keep their initial 0.
    if (const API::CurrenciesDto* currencies = record.currencies.get())
    {
        u._softCurrency.SetValue(currencies->soft);
        u._hardCurrency.SetValue(currencies->hard);
        u._upgradeCards.SetValue(currencies->commonCards);
        u.softReceived.SetValue(currencies->softReceived);
        u.hardReceived.SetValue(currencies->hardReceived);
        u._hardSpent.SetValue(currencies->hardSpended);
        u._energy.SetValue(currencies->energy);
    }
    u._rated.SetValue(record.rated);
    u._battlesPlayed.SetValue(record.battlesPlayed);

    // Starting from the game data gives heroes the player does not own a place in the list too.
    for (const auto& document : u._gameData->GetHeros(false))
        u._heroes.push_back(_heroFactory.Create(StartRecord(*document), &u));

    if (record.heroes)
    {
        for (const API::HeroDto& owned : *record.heroes)
        {
            const auto hero = u.FindHero(owned.id.value_or(""));
            if (!hero)
            {
                Engine::Debug::LogWarning("user record names hero " + owned.id.value_or("(none)") +
                                          ", which the game data does not hold; skipped");
                continue;
            }
            hero->Update(owned, true);
        }
    }

    // A missing id is looked up as an empty string; finding no hero makes the whole creation fail,
    // so a user from here has a selected hero.
    const auto selected = u.FindHero(record.selectedHeroId.value_or(""));
    if (!selected)
        throw Engine::InvalidOperationException(
            "the selected hero " + record.selectedHeroId.value_or("(none)") + " is not in the game data");
    u._selectedHero.SetValue(selected);

    // Wired last, so the updates above cause no sorting; WireResort then sorts once.
    u.WireResort();
    return user;
}

User::User(Passkey, UserApiSource userApi) : _userApi(std::move(userApi)) {}

std::shared_ptr<Hero> User::FindHero(const std::string& id) const
{
    auto it =
        std::find_if(_heroes.begin(), _heroes.end(), [&](const auto& hero) { return hero->Id() == id; });
    return it == _heroes.end() ? nullptr : *it;
}

void User::WireResort()
{
    // Every later change of a level or of ownership re-sorts; the replayed current values do not.
    for (const auto& hero : _heroes)
    {
        // Skip(1) drops the value replayed on subscribing. Without it Resort would run at once and
        // replace the list this loop is walking through.
        hero->Level().Skip(1).Subscribe([this] { Resort(); }).AddTo(_subscriptions);
        hero->IsAvailable().Skip(1).Subscribe([this] { Resort(); }).AddTo(_subscriptions);
    }
    Resort();
}

void User::Resort()
{
    std::vector<std::shared_ptr<Hero>> sorted = _heroes;
    // Ownership outranks level: an unowned level 1, an owned level 3 and an owned level 1 become
    // owned 1, owned 3, unowned 1. Ties keep their previous order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b)
                     {
                         const bool ownedA = a->IsAvailable().Value();
                         const bool ownedB = b->IsAvailable().Value();
                         if (ownedA != ownedB)
                             return ownedA;
                         return a->Level().Value() < b->Level().Value();
                     });
    _heroes = std::move(sorted);
}

void User::Update(const API::UserDto& record, const std::string& from)
{
    // A record without currencies says nothing about them: balances stay, no event goes out.
    if (const API::CurrenciesDto* currencies = record.currencies.get())
    {
        // Pairs each balance in the record with the one held now; the received and spent totals
        // raise no events.
        struct Balance
        {
            int recordValue;
            const Engine::ReactiveProperty<int>& current;
            Data::CurrencyType type;
        };
        const Balance balances[] = {
            {currencies->soft, _softCurrency, Data::CurrencyType::Soft},
            {currencies->hard, _hardCurrency, Data::CurrencyType::Hard},
            {currencies->energy, _energy, Data::CurrencyType::Energy},
            {currencies->commonCards, _upgradeCards, Data::CurrencyType::CommonCards},
        };
        for (const Balance& balance : balances)
        {
            // Widened to 64 bits so that neither the difference nor its negation can overflow.
            // Going from 100 to 70 gives -30, reported as a spend of 30; an equal balance reports
            // nothing.
            const std::int64_t change = static_cast<std::int64_t>(balance.recordValue) -
                                        static_cast<std::int64_t>(balance.current.Value());
            const std::string type = Data::EnumToString(balance.type);
            if (change > 0)
                Analytics::CurrencyGain(change, type, from);
            else if (change < 0)
                Analytics::CurrencySpend(-change, type, from);
        }
    }

    // A missing name keeps the old one, whereas Create turns it into an empty name.
    if (record.name)
        _name.SetValue(*record.name);
    // Written only after the events above, which need the old balances for their differences.
    if (const API::CurrenciesDto* currencies = record.currencies.get())
    {
        _softCurrency.SetValue(currencies->soft);
        _hardCurrency.SetValue(currencies->hard);
        _upgradeCards.SetValue(currencies->commonCards);
        _energy.SetValue(currencies->energy);
        softReceived.SetValue(currencies->softReceived);
        hardReceived.SetValue(currencies->hardReceived);
        _hardSpent.SetValue(currencies->hardSpended);
    }
    _battlesPlayed.SetValue(record.battlesPlayed);

    // Only a present list, even an empty one, is the whole set of owned heroes.
    if (!record.heroes)
        return;
    const std::vector<API::HeroDto>& listed = *record.heroes;
    for (const API::HeroDto& owned : listed)
    {
        const auto hero = FindHero(owned.id.value_or(""));
        if (!hero)
        {
            Engine::Debug::LogWarning("user record names hero " + owned.id.value_or("(none)") +
                                      ", which the game data does not hold; skipped");
            continue;
        }
        // Tested before the hero is updated, since afterwards it could no longer be told apart
        // from one owned earlier.
        if (!hero->IsAvailable().Value())
        {
            // The hero with the most battles; on a tie, the first in the current order. The list
            // cannot be empty here, as FindHero has just found a hero in it.
            const auto favourite =
                std::max_element(_heroes.begin(), _heroes.end(),
                                 [](const auto& a, const auto& b)
                                 { return a->BattlesPlayed().Value() < b->BattlesPlayed().Value(); });
            // The count is the length of the record's list, new heroes included, and the balances
            // are the ones just merged.
            Analytics::NewHero(static_cast<int>(listed.size()), (*favourite)->Name(), _softCurrency.Value(),
                               _hardCurrency.Value());
        }
        hero->Update(owned, true);
    }

    // Iterates over a copy because an update below can trigger Resort, which replaces _heroes and
    // would invalidate the loop.
    const std::vector<std::shared_ptr<Hero>> snapshot = _heroes;
    for (const auto& hero : snapshot)
    {
        if (!hero->IsAvailable().Value())
            continue;
        const bool stillListed = std::any_of(listed.begin(), listed.end(),
                                             [&](const API::HeroDto& dto) { return dto.id == hero->Id(); });
        // An owned hero missing from the list goes back to its start level and is no longer owned;
        // an empty list does this to all of them.
        if (!stillListed)
            hero->Update(StartRecord(hero->Data()), false);
    }
}

void User::SelectHero(const std::string& id)
{
    const auto hero = FindHero(id);
    if (!hero)
    {
        Engine::Debug::LogWarning("no hero " + id + " to select");
        return;
    }
    _selectedHero.SetValue(hero);
    // With no source, or one that returns null, the selection stays local and nothing is sent.
    if (const API::UserAPI* api = _userApi ? _userApi() : nullptr)
        api->SelectHero(id).Subscribe();
}

}  // namespace Ostrik
