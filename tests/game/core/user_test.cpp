/*
 * Tests the user model without a backend: building it from a record, merging later records into
 * it, and the analytics events a merge sends. Helpers make records from a few balances and heroes,
 * and the fixture renders the resulting hero order and events as plain strings to compare. Most
 * merge tests create the user, call Update with a changed record and look at the difference. The
 * last two tests cover the social sign-in, whose answer may come at once or be held back.
 */
#include "game/core/meta/user.h"
#include "engine/core/debug.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/games_service.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/social_service.h"

#include "tests/game/core/core_fixture.h"
#include "tests/game/core/log_contains.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{

using namespace Ostrik;
using API::HeroDto;
using API::UserDto;

// Filled by position, so {100, 10, 20, 1} means soft, hard, energy and common cards. Balances left
// out are 0.
struct Balances
{
    int soft = 0, hard = 0, energy = 0, commonCards = 0;
};

// For heroes, nullopt means the record has no list and an empty vector means a list that owns
// nothing; a merge treats the two differently. The totals 7, 8 and 9 differ so that fields swapped
// by mistake would show.
UserDto Record(Balances balances, std::optional<std::vector<HeroDto>> heroes, std::string selected = "Hero_A")
{
    UserDto record;
    record.id = "user-1";
    record.name = "Neo";
    auto currencies = std::make_shared<API::CurrenciesDto>();
    currencies->soft = balances.soft;
    currencies->hard = balances.hard;
    currencies->energy = balances.energy;
    currencies->commonCards = balances.commonCards;
    currencies->softReceived = 7;
    currencies->hardReceived = 8;
    currencies->hardSpended = 9;
    record.currencies = currencies;
    record.heroes = std::move(heroes);
    record.selectedHeroId = std::move(selected);
    record.battlesPlayed = 4;
    return record;
}

// The battle count is a separate argument that defaults to 0, as few tests depend on it.
HeroDto Owned(const std::string& id, int level, int battles = 0)
{
    HeroDto hero(id, level, 3, true);
    hero.battlesPlayed = battles;
    return hero;
}

class UserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Analytics is global, so whatever an earlier test connected is dropped before this test's
        // sink goes in.
        Analytics::Reset();
        Analytics::Connect({&sink, nullptr, nullptr, nullptr});
    }
    // Must run before the sink is destroyed with the fixture, as the global state still points to
    // it.
    void TearDown() override { Analytics::Reset(); }

    // Keeps the user's own order, which is what the sorting tests compare.
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const auto& hero : user->Heroes())
            ids.push_back(hero->Id());
        return ids;
    }
    // Each event as "name value value ...", its parameters in order.
    std::vector<std::string> Events() const
    {
        // Text parameters are appended as they are and numbers through to_string, so a spend of 20
        // soft coins in the shop reads "currency_spend Soft shop 20 0".
        std::vector<std::string> events;
        for (const auto& event : sink.Events())
        {
            std::string line = event.name;
            for (const auto& parameter : event.parameters)
                std::visit(
                    [&](const auto& value)
                    {
                        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                            line += " " + value;
                        else
                            line += " " + std::to_string(value);
                    },
                    parameter.value);
            events.push_back(line);
        }
        return events;
    }

    std::shared_ptr<const Data::GameData> data = OstrikTest::GameDataFromJson(OstrikTest::HeroesJson);
    GameDataSource source = [this] { return data; };
    // The API source is left empty, so users built here have no API behind them. The factories
    // take source, which must be declared first.
    User::Factory users{source, Hero::Factory(source, HeroPassive::Factory(source)), UserApiSource{}};
    Engine::RecordingAnalyticsSink sink;
    std::shared_ptr<User> user;
};

TEST_F(UserTest, BuildHoldsEveryHeroOwnedFirstThenByLevel)
{
    // The record lists Hero_C first, yet Hero_B leads: both are owned and level 2 sorts before
    // level 3. Hero_A is not listed and goes last.
    user =
        users.Create(Record({100, 10, 20, 1}, std::vector{Owned("Hero_C", 3), Owned("Hero_B", 2)}, "Hero_C"));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Hero_B", "Hero_C", "Hero_A"}));
    EXPECT_EQ(user->SelectedHero().Value()->Id(), "Hero_C");
    EXPECT_EQ(user->Id(), "user-1");
    EXPECT_EQ(user->Name().Value(), "Neo");
    EXPECT_EQ(user->SoftCurrency().Value(), 100);
    EXPECT_EQ(user->HardCurrency().Value(), 10);
    EXPECT_EQ(user->Energy().Value(), 20);
    EXPECT_EQ(user->UpgradeCards().Value(), 1);
    EXPECT_EQ(user->SoftReceived().Value(), 7);
    EXPECT_EQ(user->HardReceived().Value(), 8);
    EXPECT_EQ(user->HardSpent().Value(), 9);
    EXPECT_EQ(user->BattlesPlayed().Value(), 4);
    EXPECT_FALSE(user->FindHero("Hero_A")->IsAvailable().Value());
    // Compares addresses: the passive must watch the user's own energy value, not a copy that
    // would go stale.
    EXPECT_EQ(user->FindHero("Hero_B")->Passives()[0]->Energy(), &user->Energy());
    // Balances set while building are not gains, so nothing is reported.
    EXPECT_TRUE(sink.Events().empty());
}

TEST_F(UserTest, BuildSkipsUnknownHeroesAndNeedsAKnownSelectedHero)
{
    // Must exist before Create, or the warning about the unknown Hero_Z would be missed.
    Engine::ScopedLogCapture log;
    user = users.Create(Record({}, std::vector{Owned("Hero_Z", 3), Owned("Hero_B", 2)}));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Hero_B", "Hero_A", "Hero_C"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);

    // An unknown hero in the list is skipped, but an unknown selected hero makes Create throw.
    // Guarded turns the same case into null.
    EXPECT_THROW(users.Create(Record({}, std::nullopt, "Hero_Z")), Engine::InvalidOperationException);
    EXPECT_EQ(UserService::Guarded(users)(Record({}, std::nullopt, "Hero_Z")), nullptr);
    UserDto bare;
    bare.selectedHeroId = "Hero_A";
    EXPECT_NE(UserService::Guarded(users)(bare), nullptr);  // nulls everywhere else: zeros, nothing owned
}

TEST_F(UserTest, MergeReportsEachCurrencyChangeBeforeSettingIt)
{
    user = users.Create(Record({100, 10, 20, 5}, std::vector{Owned("Hero_A", 1)}));
    std::vector<std::size_t> eventsWhenSoftChanged;
    // Skip(1) drops the value delivered on subscribing, so the callback notes how many events had
    // been sent when the balance really changed.
    user->SoftCurrency().Skip(1).Subscribe([&] { eventsWhenSoftChanged.push_back(sink.Events().size()); });

    // Soft goes from 100 to 80, a spend of 20; energy from 20 to 25, a gain of 5; cards from 5 to
    // 0, a spend of 5. Hard stays at 10 and sends nothing.
    user->Update(Record({80, 10, 25, 0}, std::vector{Owned("Hero_A", 1)}), "shop");
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"currency_spend Soft shop 20 0", "currency_gain Energy shop 5 0",
                                        "currency_spend CommonCards shop 5 0"}));
    // All three events were out before the soft balance was set, so observers of a balance run
    // after the reporting.
    EXPECT_EQ(eventsWhenSoftChanged, std::vector<std::size_t>{3});
    EXPECT_EQ(user->SoftCurrency().Value(), 80);

    sink.Clear();
    // The same record again makes no difference and so no event.
    user->Update(Record({80, 10, 25, 0}, std::vector{Owned("Hero_A", 1)}), "shop");
    EXPECT_TRUE(sink.Events().empty());
}

TEST_F(UserTest, RecordWithoutCurrenciesKeepsTheBalancesAndSendsNothing)
{
    user = users.Create(Record({100, 10, 20, 5}, std::vector{Owned("Hero_A", 1)}));
    // Has neither currencies, name nor heroes; battlesPlayed is the one value to be merged.
    UserDto partial;
    partial.battlesPlayed = 9;
    user->Update(partial, "battle_reward");
    EXPECT_TRUE(sink.Events().empty());
    EXPECT_EQ(user->SoftCurrency().Value(), 100);
    EXPECT_EQ(user->Energy().Value(), 20);
    EXPECT_EQ(user->Name().Value(), "Neo");  // a null name leaves the name too
    EXPECT_EQ(user->BattlesPlayed().Value(), 9);
    EXPECT_TRUE(user->FindHero("Hero_A")->IsAvailable().Value());  // no list: no hero changes

    // The gain is 30, from 100 to 130. Had the partial record reset the balance to 0, it would
    // read 130.
    user->Update(Record({130, 10, 20, 5}, std::vector{Owned("Hero_A", 1)}), "battle_reward");
    EXPECT_EQ(Events(), std::vector<std::string>{"currency_gain Soft battle_reward 30 0"});
}

TEST_F(UserTest, HugeAndNegativeBalancesDoNotOverflowTheDifference)
{
    // INT_MAX - INT_MIN is 4294967295, which does not fit an int, so the difference has to be
    // taken in a wider type.
    user = users.Create(Record({INT_MIN, INT_MAX, 0, 0}, std::nullopt));
    user->Update(Record({INT_MAX, INT_MIN, 0, 0}, std::nullopt), "debug");
    EXPECT_EQ(Events(), (std::vector<std::string>{"currency_gain Soft debug 4294967295 0",
                                                  "currency_spend Hard debug 4294967295 0"}));
    EXPECT_EQ(user->HardCurrency().Value(), INT_MIN);
}

TEST_F(UserTest, MergeNeverTouchesIdRatedOrSelectedHero)
{
    user = users.Create(Record({}, std::vector{Owned("Hero_A", 1), Owned("Hero_B", 2)}));
    // Differs from the built user in id, rated flag and selected hero, the three things a merge
    // must leave alone.
    UserDto record = Record({}, std::vector{Owned("Hero_A", 1), Owned("Hero_B", 2)}, "Hero_B");
    record.id = "someone-else";
    record.rated = true;
    user->Update(record, "debug");
    EXPECT_EQ(user->Id(), "user-1");
    EXPECT_FALSE(user->Rated().Value());
    EXPECT_EQ(user->SelectedHero().Value()->Id(), "Hero_A");
    // The flag and the selection do change through their own calls, which shows that the merge
    // left them and that they are not simply fixed.
    user->SetRated();
    EXPECT_TRUE(user->Rated().Value());
    user->SelectHero("Hero_B");
    EXPECT_EQ(user->SelectedHero().Value()->Id(), "Hero_B");
}

TEST_F(UserTest, FirstListingOfAHeroSendsOneNewHeroEvent)
{
    user = users.Create(Record({100, 10, 0, 0}, std::vector{Owned("Hero_A", 1, 2), Owned("Hero_C", 1, 5)}));
    // Hero_B is new here, and both balances move as well, to check the order of events in one
    // merge.
    const auto record =
        Record({50, 12, 0, 0}, std::vector{Owned("Hero_A", 1, 2), Owned("Hero_C", 1, 5), Owned("Hero_B", 2)});
    user->Update(record, "shop");
    // The currency events come first. The hero event carries 50 and 12, the balances after the
    // merge, not the 100 and 10 from before.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"currency_spend Soft shop 50 0", "currency_gain Hard shop 2 0",
                                        "new_hero_shop 3 Cid 50 12 0"}));
    EXPECT_TRUE(user->FindHero("Hero_B")->IsAvailable().Value());

    sink.Clear();
    // Hero_B is already owned by now, so listing it again is no news.
    user->Update(record, "shop");
    EXPECT_TRUE(sink.Events().empty());
}

TEST_F(UserTest, HeroNoLongerListedGoesBackToItsStartLevel)
{
    // Given a level, battles and a raised passive, so that what is reset can be told from what is
    // kept.
    auto b = Owned("Hero_B", 4, 6);
    b.passivesUpgrades = std::vector<API::PassiveDataDto>{{"P4", 3}};
    user = users.Create(Record({}, std::vector{Owned("Hero_A", 5), b}));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Hero_B", "Hero_A", "Hero_C"}));

    // The list is present but lacks Hero_B, which therefore counts as no longer owned.
    user->Update(Record({}, std::vector{Owned("Hero_A", 5)}), "debug");
    const auto hero = user->FindHero("Hero_B");
    EXPECT_FALSE(hero->IsAvailable().Value());
    EXPECT_EQ(hero->Level().Value(), 2);  // its start level
    EXPECT_EQ(hero->Cards().Value(), 0);
    EXPECT_FALSE(hero->IsViewed().Value());
    EXPECT_EQ(hero->BattlesPlayed().Value(), 0);
    EXPECT_EQ(hero->Passives()[0]->Level().Value(), 3);  // passive levels stay
    // Hero_A leads as the only owned hero, even at level 5. Among the others Hero_B comes last
    // with its start level of 2.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Hero_A", "Hero_C", "Hero_B"}));

    user->Update(Record({}, std::vector<HeroDto>{}), "debug");  // an empty list owns nothing
    EXPECT_FALSE(user->FindHero("Hero_A")->IsAvailable().Value());
}

TEST_F(UserTest, ResortIsStableAndMovesARisingHeroBehindItsOldPeers)
{
    // Hero_A and Hero_B tie at level 2 and keep their order.
    user = users.Create(Record({}, std::vector{Owned("Hero_A", 2), Owned("Hero_B", 2), Owned("Hero_C", 3)}));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Hero_A", "Hero_B", "Hero_C"}));
    std::vector<std::string> seenByScreen;
    // Stores the order as seen at the moment the level changes, to compare it with the final one.
    user->FindHero("Hero_A")->Level().Skip(1).Subscribe([&] { seenByScreen = Ids(); });

    // Hero_A rises to 3 and leaves Hero_B alone at 2. Among the two at level 3, Hero_A stays ahead
    // of Hero_C because it stood before it in the old order.
    user->Update(Record({}, std::vector{Owned("Hero_A", 3), Owned("Hero_B", 2), Owned("Hero_C", 3)}),
                 "upgrade_hero");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Hero_B", "Hero_A", "Hero_C"}));
    EXPECT_EQ(seenByScreen, Ids());  // later observers see the new order
}

TEST_F(UserTest, BadRecordsChangeNothingButWhatTheyName)
{
    Engine::ScopedLogCapture log;
    user = users.Create(Record({}, std::vector{Owned("Hero_A", 2)}));
    // One unknown hero and one hero listed twice, first below and then above the valid levels.
    user->Update(Record({}, std::vector{Owned("Hero_A", 2), Owned("Hero_Q", 9), Owned("Hero_B", -3),
                                        Owned("Hero_B", INT_MAX)}),
                 "debug");
    // The single warning is for the unknown Hero_Q; the duplicate and the levels out of range add
    // none.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    // The later duplicate wins, at the data's highest level.
    EXPECT_EQ(user->FindHero("Hero_B")->Level().Value(), 6);
    // The good entry in the same list is merged as usual.
    EXPECT_TRUE(user->FindHero("Hero_A")->IsAvailable().Value());
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Hero_A", "Hero_B", "Hero_C"}));
}

TEST(SocialServiceTest, SignInKeepsTheAccountAndLogsItRedacted)
{
    Engine::LocalGamesService games;
    // Set before Init, which reads the account.
    games.SetAccount("g-123456789", "Trinity");
    SocialService social(games);
    Engine::ScopedLogCapture log;
    int yields = 0;
    // A false would add 100, so a sum of 1 proves exactly one yield, and that it was true.
    social.Init().Subscribe([&](bool value) { yields += value ? 1 : 100; });
    EXPECT_EQ(yields, 1);
    EXPECT_TRUE(social.Authorized());
    EXPECT_EQ(social.GoogleId(), "g-123456789");
    EXPECT_EQ(social.SocialName(), "Trinity");
    EXPECT_EQ(games.Activations(), 1);
    EXPECT_TRUE(LogContains(log, "Authenticated"));
    // The id and the name are kept in full by the service but must not appear in the log.
    EXPECT_FALSE(LogContains(log, "g-123456789"));
    EXPECT_FALSE(LogContains(log, "Trinity"));
}

TEST(SocialServiceTest, FailedSignInStillYieldsAndKeepsEmptyIds)
{
    Engine::LocalGamesService games;
    games.FailSignIn("no account");
    // Holds answers back until Release, so the test can look at the state while a sign-in is still
    // pending.
    games.answers.SetHeld(true);
    SocialService social(games);
    Engine::ScopedLogCapture log;
    int yields = 0;
    social.Init().Subscribe([&](bool) { ++yields; });
    EXPECT_EQ(yields, 0);  // waits for the answer
    games.answers.Release();
    // A failed sign-in yields too, so whatever waits for Init goes on without an account.
    EXPECT_EQ(yields, 1);
    EXPECT_FALSE(social.Authorized());
    EXPECT_EQ(social.GoogleId(), "");
    EXPECT_TRUE(LogContains(log, "Failed to authenticate: no account"));

    // A second sign-in yields at once; its answer still comes in later.
    games.SetAccount("g-1", "Neo");
    social.Init().Subscribe([&](bool) { ++yields; });
    EXPECT_EQ(yields, 2);
    // Until this release the id of the second account has not arrived, even though Init has
    // already yielded.
    games.answers.Release();
    EXPECT_EQ(social.GoogleId(), "g-1");
}

}  // namespace
