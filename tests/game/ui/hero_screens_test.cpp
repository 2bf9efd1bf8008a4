/*
 * Plays the heroes, hero upgrade and passive upgrade screens with a pointer driver and checks what
 * they show, what the user becomes and which requests reach the backend. Two plain tests cover
 * pure calculations first; the others share a fixture whose helpers put the user into a wanted
 * state. Merge changes the game's user from a record built in the test, while Develop changes the
 * backend's user and then merges the reply, so the test that spends granted energy at the backend
 * uses Develop. The hero to show is chosen before its screen opens, and frames run before the new
 * screen's paths are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/rx/message_broker.h"
#include "engine/services/vibration.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "game/core/api/record_reader.h"
#include "game/core/api/records.h"
#include "game/core/meta/displayed_hero_service.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/game_data_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/screens/hero_upgrade/upgrade_hero_screen.h"
#include "game/ui/screens/heroes/heroes_screen.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/passive_upgrade/upgrade_passive_screen.h"
#include "tests/game/ui/interface_composition_fixture.h"

namespace
{

using namespace Ostrik;

// 1.1f is really about 1.10000002, so its exact product with 100 is about 110.0000024. Floats near
// 110 lie about 0.0000076 apart, so the single precision product is 110 again and raising leaves
// it there. 4.55f x 10 comes to about 45.5 and is raised to 46.
TEST(DisplayedStatTest, TheProductIsTakenInSinglePrecisionThenRaised)
{
    struct Row
    {
        float value;
        int multiplier;
        int shown;
    };
    // In double precision 1.1 x 100 is a hair above 110 and would show 111.
    const Row rows[] = {
        {1.1f, 100, 110}, {1.25f, 100, 125}, {4.55f, 10, 46}, {1000.0f, 1, 1000}, {0.0f, 100, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(UI::DisplayedStat(row.value, row.multiplier), row.shown)
            << row.value << " x " << row.multiplier;
}

// The shipped menu, composed as the game composes it, against the stand-in's new user.
TEST(PassiveScrollTest, TheSelectedLevelIsScrolledToAndASingleRowStaysAtTheTop)
{
    // The selected level counts from 1. Position 1 is the top of the list and 0 its bottom.
    struct Row
    {
        int selected;
        int rows;
        float position;
    };
    // The expected position is 1 - (selected - 1) / (rows - 1): level 4 of 10 has 3 of the 9 steps
    // above it, so it sits at about 0.667. With one row the divisor would be 0, and with no rows
    // -1, so both expect the top instead.
    const Row rows[] = {
        {1, 10, 1.0f},
        {4, 10, 1.0f - 3.0f / 9.0f},
        {10, 10, 0.0f},
        {1, 5, 1.0f},
        {5, 5, 0.0f},
        // One row: no division by zero, the list at its top.
        {1, 1, 1.0f},
        {1, 0, 1.0f},
    };
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(UI::UpgradePassives::UpgradePassiveScreen::ScrollPosition(row.selected, row.rows),
                        row.position)
            << row.selected << " of " << row.rows;
}

// Adds the hero helpers to the menu fixture, which supplies the pointers, the screens, the user
// and the backend. Merge and Develop both end in UserService::UpdateUser, so the screens see a
// prepared state by the same route in either case.
class HeroScreensTest : public OstrikTest::MenuPointersTest
{
protected:
    // Expected levels and costs are read from the game data through this, so the tests follow a
    // change of the data instead of repeating its numbers.
    const Data::HeroesSetting& settings()
    {
        return project().Resolve<GameDataService>().GD()->HeroesSetting();
    }
    // Returns a copy of the label's text, so a string read earlier does not change when the label
    // is written again.
    std::string TextAt(const std::string& path) { return pointers->Get<Engine::Text>(path).text(); }

    // Merges a record as a reply would: these heroes owned at these levels and cards, this many coins.
    void Merge(int soft, const std::vector<API::HeroDto>& heroes)
    {
        API::UserDto record;
        auto currencies = std::make_shared<API::CurrenciesDto>();
        currencies->soft = soft;
        // The currencies other than coins are filled with the user's present values, so that the
        // merge changes the coins and the given heroes and nothing else the record names.
        currencies->hard = user().HardCurrency().Value();
        currencies->energy = user().Energy().Value();
        currencies->commonCards = user().UpgradeCards().Value();
        record.currencies = currencies;
        record.heroes = heroes;
        // The selected hero may be null; then the record's id is left unset rather than read
        // through a null pointer.
        if (user().SelectedHero().Value())
            record.selectedHeroId = user().SelectedHero().Value()->Id();
        project().Resolve<UserService>().UpdateUser(record, "test");
    }
    // Takes the first hero of the list to be an owned one. A merge can re-sort the list, so tests
    // read this id before merging and keep the string, not the position.
    std::string OwnedId() { return user().Heroes().front()->Id(); }
    // The stand-in's development endpoint, its record merged as the development tools would.
    void Develop(const std::string& path, const nlohmann::json& body)
    {
        // The request is handed straight to the backend and not sent by the game, so the game
        // learns of the change only through the merge at the end of this helper.
        const auto reply = backend->Serve("POST", path, user().Id(), body.dump());
        ASSERT_EQ(reply.status, 200) << path << ": " << reply.body;
        const auto record = API::ParseReply<API::UserDtoPtr>(reply.body);
        // Guards the dereference below. A failed ASSERT leaves only this helper, not the calling
        // test, which then goes on with the state it had.
        ASSERT_NE(record, nullptr) << path;
        project().Resolve<UserService>().UpdateUser(*record, "debug");
    }

    // The hero is set before the screen is shown, so the screen opens on that hero and not on the
    // one displayed last. The two frames run before a caller looks up paths or taps.
    void OpenUpgradeScreen(const std::string& heroId)
    {
        menuScene()->Resolve<Assets::Scripts::Services::DisplayedHeroService>().ShowHero(heroId);
        screens().ShowUpgradeHeroScreen();
        pointers->RunFrames(2);
    }
};

// A null from Find is read as "not shown" here, so each card part is compared with the hero's
// availability in both directions: the lock parts must be there for a locked hero and gone for an
// owned one, and the cards bar the other way round.
TEST_F(HeroScreensTest, EveryHeroGetsACardOwnedOnesUnlockedAndATapOpensItsUpgradeScreen)
{
    pointers->Tap("HeroPreview/HeroButton");
    // The cards are not expected in the frame of the tap, so the test waits for the first one
    // before it reads the screen.
    pointers->WaitUntil([&] { return pointers->Find("HeroCards/HeroCard[0]") != nullptr; }, 5, "the cards");
    auto& heroes = pointers->Get<UI::HeroesScreen>("HeroesScreen");
    const auto& list = user().Heroes();
    ASSERT_EQ(heroes.HeroCards().size(), list.size());
    // The tap further down uses the fixed index 11, which is the last card only while there are
    // twelve heroes.
    ASSERT_EQ(list.size(), 12u);
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::string card = "HeroCards/HeroCard[" + std::to_string(i) + "]";
        const bool owned = list[i]->IsAvailable().Value();
        EXPECT_EQ(heroes.HeroCards()[i]->HeroId(), list[i]->Id());
        EXPECT_EQ(pointers->Find(card + "/Locker") != nullptr, !owned) << i;
        EXPECT_EQ(pointers->Find(card + "/LockText") != nullptr, !owned) << i;
        EXPECT_EQ(pointers->Find(card + "/LockedOverlay") != nullptr, !owned) << i;
        EXPECT_EQ(pointers->Find(card + "/CardsBar") != nullptr, owned) << i;
        EXPECT_EQ(TextAt(card + "/Name"), list[i]->Name());
        // A locked hero never shows the new mark, whatever its flag.
        if (!owned)
        {
            EXPECT_EQ(pointers->Find(card + "/NewIcon"), nullptr) << i;
        }
    }

    // The id is copied before the tap, so the check does not depend on the list's order
    // afterwards.
    const std::string last = list.back()->Id();
    pointers->Tap("HeroCards/HeroCard[11]");
    EXPECT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::UpgradeHero);
    EXPECT_EQ(
        menuScene()->Resolve<Assets::Scripts::Services::DisplayedHeroService>().DisplayedHero().Value()->Id(),
        last);
}

TEST_F(HeroScreensTest, CardsAreBoundAgainByIndexAndLeaveTheHeroTheyShowedBefore)
{
    // This first display binds the cards in the old order; without it there would be no earlier
    // hero for a card to let go of.
    screens().ShowHeroesScreen();
    pointers->RunFrames(2);
    auto& heroes = pointers->Get<UI::HeroesScreen>("HeroesScreen");
    const std::string first = user().Heroes()[0]->Id();
    // Both ids are copied while the list still has its old order. In the records merged next, the
    // values after the id are the level, the cards and the viewed flag, so the second hero arrives
    // owned at level 1 and not yet viewed.
    const std::string second = user().Heroes()[1]->Id();
    // The second hero owned at a lower level than the first: the list re-sorts and takes it first.
    Merge(user().SoftCurrency().Value(),
          {API::HeroDto(first, 3, 0, true), API::HeroDto(second, 1, 0, false)});
    screens().ShowMainMenuScreen();
    pointers->RunFrames(1);
    EXPECT_EQ(heroes.HeroCards()[0]->HeroId(), first);  // bound on the next display only
    screens().ShowHeroesScreen();
    pointers->RunFrames(1);
    // Makes sure the merge did swap the two heroes; otherwise the card checks below would tell
    // nothing about binding again.
    ASSERT_EQ(user().Heroes()[0]->Id(), second);
    EXPECT_EQ(heroes.HeroCards()[0]->HeroId(), second);
    EXPECT_EQ(heroes.HeroCards()[1]->HeroId(), first);
    // The unviewed owned hero shows its mark on the card that now shows it; the first card's old
    // hero no longer drives it.
    EXPECT_NE(pointers->Find("HeroCards/HeroCard[0]/NewIcon"), nullptr);
    EXPECT_EQ(pointers->Find("HeroCards/HeroCard[1]/NewIcon"), nullptr);
    // Tapping the card marks its hero as viewed, and the next display of the list must then drop
    // the mark.
    pointers->Tap("HeroCards/HeroCard[0]");
    EXPECT_TRUE(user().Heroes()[0]->IsViewed().Value());
    screens().ShowHeroesScreen();
    pointers->RunFrames(1);
    EXPECT_EQ(pointers->Find("HeroCards/HeroCard[0]/NewIcon"), nullptr);
}

// The order of the cases matters because a hero can match more than one: a hero that is not owned
// is also short of cards, yet it must get the advice and not the cards warning.
TEST_F(HeroScreensTest, TheUpgradeButtonShowsTheReasonItIsMissingByTheFirstMatchingCase)
{
    const std::string owned = OwnedId();
    const std::string locked = user().Heroes().back()->Id();
    const int max = settings().maxLevel;
    // Level 4 needs cards for its next level in the shipped costs.
    const Data::HeroLevelCost* cardLevel = nullptr;
    // Takes the first level whose cost asks for cards, since a level without a card cost cannot
    // produce the "too few cards" case. If it asks for n cards, the table uses n - 1 for the
    // warning and n for the button.
    for (const auto& cost : settings().LevelUpgradeCosts())
        if (cost->Cards() > 0)
        {
            cardLevel = cost.get();
            break;
        }
    ASSERT_NE(cardLevel, nullptr);
    // The button and the panel exclude each other in every row. Inside the panel, the advice
    // belongs to a hero that is not owned and the warning to an owned one; a null text means that
    // there is no warning to compare.
    struct Row
    {
        const char* name;
        std::string hero;
        int level, cards;
        bool button, panel, advice, warning;
        const char* warningText;
    };
    // The warning texts are compared letter for letter, so a change of the shown wording has to be
    // made here as well.
    const Row rows[] = {
        {"not owned", locked, 1, 0, false, true, true, false, nullptr},
        {"at the maximum", owned, max, 0, false, true, false, true,
         "Maximum level of batller progression reached"},
        {"too few cards", owned, cardLevel->Level(), cardLevel->Cards() - 1, false, true, false, true,
         "Not enough batller cards to increase rank"},
        {"otherwise", owned, cardLevel->Level(), cardLevel->Cards(), true, false, false, false, nullptr},
    };
    for (const Row& row : rows)
    {
        // A million coins keep the price out of the picture, so only ownership, level and cards
        // decide. The locked row leaves its own hero out of the record and just puts the owned one
        // at level 1.
        Merge(1000000, {API::HeroDto(owned, row.hero == owned ? row.level : 1, row.cards, true)});
        OpenUpgradeScreen(row.hero);
        EXPECT_EQ(pointers->Find("UpgradeHeroScreen/Stats/UpgradeButton") != nullptr, row.button) << row.name;
        EXPECT_EQ(pointers->Find("UpgradeHeroScreen/Stats/WarningPanel") != nullptr, row.panel) << row.name;
        EXPECT_EQ(pointers->Find("Stats/WarningPanel/CardsAdvice") != nullptr, row.advice) << row.name;
        EXPECT_EQ(pointers->Find("Stats/WarningPanel/CardsWarning") != nullptr, row.warning) << row.name;
        if (row.warningText != nullptr)
        {
            EXPECT_EQ(TextAt("CardsWarning/WarningText"), row.warningText) << row.name;
        }
        // Going home between rows makes the next opening a new display of the screen, not a change
        // underneath an open one.
        screens().ShowMainMenuScreen();
        pointers->RunFrames(1);
    }
    // The maximum level: no cards bar and the collected-all text.
    Merge(1000000, {API::HeroDto(owned, max, 0, true)});
    OpenUpgradeScreen(owned);
    EXPECT_EQ(pointers->Find("UpgradeHeroScreen/Stats/HeroCardsBar"), nullptr);
    EXPECT_EQ(TextAt("UpgradeHeroScreen/Stats/CardsDescription"),
              "You have collected the maximum number of cards for this battler");
}

// Covers one upgrade from tap to reply and then the same button without enough coins. The hero and
// the button are fetched once and read again after each step, so the test also relies on both
// objects staying the same through the upgrade and the merge.
TEST_F(HeroScreensTest, AnUpgradeIsDisabledUntilItsReplyAndWithoutTheMoneyATapOnlyPulsesThePanel)
{
    const auto hero = user().FindHero(OwnedId());
    // Level and cost are copied now because both move on with the upgrade; the checks after the
    // reply need the old ones.
    const int level = hero->Level().Value();
    const int cost = hero->UpgradeMoneyCost().Value();
    // The new user must be able to pay for the first upgrade. A failure here points to the
    // starting data, not to the screen.
    ASSERT_GE(user().SoftCurrency().Value(), cost);
    ASSERT_GE(hero->Cards().Value(), hero->UpgradeCardsCost().Value());
    OpenUpgradeScreen(hero->Id());
    auto& button = pointers->Get<BaseButton>("UpgradeHeroScreen/Stats/UpgradeButton");
    EXPECT_FALSE(button.Disabled());
    const int coins = user().SoftCurrency().Value();

    pointers->Tap("UpgradeHeroScreen/Stats/UpgradeButton");
    // Read right after the tap, before the reply is waited for: the button must be disabled by the
    // tap itself.
    EXPECT_TRUE(button.Disabled());
    // A second tap during the call is a disabled click.
    pointers->Tap("UpgradeHeroScreen/Stats/UpgradeButton");
    pointers->WaitUntil([&] { return hero->Level().Value() == level + 1; }, 10, "the new level");
    pointers->RunFrames(1);
    // Two taps were made, so a count of one shows that the disabled button sent nothing.
    EXPECT_EQ(CallsTo("v1/heroes/upgrade/"), 1);
    EXPECT_EQ(user().SoftCurrency().Value(), coins - cost);
    // Reads the backend's own record, so the new level is proved to be stored there and not just
    // shown by the game.
    const auto record = backend->User(user().Id());
    for (const auto& entry : record["heroes"])
    {
        if (entry["id"] == hero->Id())
        {
            EXPECT_EQ(entry["level"].get<int>(), level + 1);
        }
    }
    // The cast to a reference throws if another kind of vibration service is resolved, so the test
    // cannot pass by reading the wrong one.
    const auto& vibrations =
        dynamic_cast<Engine::LocalVibration&>(project().Resolve<Engine::IVibration>()).Made();
    ASSERT_FALSE(vibrations.empty());
    EXPECT_EQ(vibrations.back(), 100);
    // The level is searched for within the description, which may hold other text too.
    EXPECT_NE(TextAt("UpgradeHeroScreen/UserInfo/HeroDescription").find("Level " + std::to_string(level + 1)),
              std::string::npos);

    // Now the coins fall short of the next level: the button is shown but disabled, and a tap sends
    // nothing and tells the currency panel.
    if (user().SoftCurrency().Value() >= hero->UpgradeMoneyCost().Value())
        Merge(hero->UpgradeMoneyCost().Value() - 1,
              {API::HeroDto(hero->Id(), level + 1, hero->Cards().Value(), true)});
    ASSERT_NE(pointers->Find("UpgradeHeroScreen/Stats/UpgradeButton"), nullptr);
    EXPECT_TRUE(button.Disabled());
    // Only messages about money are counted: the comparison adds 1 for NotEnoughMoney and 0 for
    // another type.
    int moneyErrors = 0;
    auto subscription = broker.Receive<UpgradeHeroErrorMessage>().Subscribe(
        [&](const UpgradeHeroErrorMessage& message)
        { moneyErrors += message.Type() == HeroUpgradeErrorType::NotEnoughMoney; });
    pointers->Tap("UpgradeHeroScreen/Stats/UpgradeButton");
    // Gives a request that should not be sent a second to appear before the calls are counted. The
    // count is still 1 from the first upgrade, as the requests were not cleared.
    pointers->Wait(1.0);
    EXPECT_EQ(moneyErrors, 1);
    EXPECT_EQ(CallsTo("v1/heroes/upgrade/"), 1);
    // The handler writes to a local variable by reference, so the subscription has to end before
    // the test returns.
    subscription.Dispose();
}

// Goes through three heroes in turn: a locked one, the one already selected and another owned one.
// The ids are taken before the merge, which may change the order of the list.
TEST_F(HeroScreensTest, SelectingAnOwnedHeroReturnsHomeAndALockedOneCannotBeSelected)
{
    const std::string first = OwnedId();
    const std::string other = user().Heroes()[1]->Id();
    const std::string locked = user().Heroes().back()->Id();
    Merge(user().SoftCurrency().Value(), {API::HeroDto(first, 1, 0, true), API::HeroDto(other, 1, 0, true)});

    OpenUpgradeScreen(locked);
    EXPECT_NE(pointers->Find("UpgradeHeroScreen/SelectButton/SelectButtonLock"), nullptr);
    EXPECT_EQ(pointers->Find("UpgradeHeroScreen/SelectButton/SelectButtonText"), nullptr);
    // The lock replaces the button's text, and the button must also refuse input, not merely look
    // locked.
    EXPECT_FALSE(pointers->Get<Engine::Button>("UpgradeHeroScreen/SelectButton").interactable());

    screens().ShowMainMenuScreen();
    pointers->RunFrames(1);
    OpenUpgradeScreen(first);
    // From here on the requests are counted from zero, so the later count of 1 can only come from
    // choosing the other hero.
    backend->ClearRequests();
    pointers->Tap("UpgradeHeroScreen/SelectButton");  // already selected: nothing to tell
    EXPECT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::MainMenu);
    EXPECT_EQ(CallsTo("v1/heroes/select/"), 0);

    OpenUpgradeScreen(other);
    EXPECT_NE(pointers->Find("UpgradeHeroScreen/SelectButton/SelectButtonText"), nullptr);
    pointers->Tap("UpgradeHeroScreen/SelectButton");
    // The selection and the return home are checked before the request is waited for: the game
    // does not hold them back until the backend has been told.
    EXPECT_EQ(user().SelectedHero().Value()->Id(), other);
    EXPECT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::MainMenu);
    pointers->WaitUntil([&] { return CallsTo("v1/heroes/select/") == 1; }, 10, "the selection told");
}

TEST_F(HeroScreensTest, ALockedPassiveTellsTheLevelOfItsFirstRarityFromTheData)
{
    const std::string owned = OwnedId();
    Merge(user().SoftCurrency().Value(), {API::HeroDto(owned, 1, 0, true)});
    const auto hero = user().FindHero(owned);
    OpenUpgradeScreen(owned);
    for (std::size_t i = 0; i < hero->Passives().size(); ++i)
    {
        const auto& passive = hero->Passives()[i];
        // The card's name is repeated in the names of its labels, so for index 0 the title is at
        // UpgradeHeroScreen/Passives/PassiveCard0/PassiveCard0Title.
        const std::string card = "UpgradeHeroScreen/Passives/PassiveCard" + std::to_string(i);
        EXPECT_EQ(TextAt(card + "/" + "PassiveCard" + std::to_string(i) + "Title"), passive->Title());
        // Level 0 means that the passive is not unlocked yet; from 1 upwards the card shows the
        // level itself.
        const int level = passive->Level().Value();
        if (level > 0)
        {
            EXPECT_EQ(TextAt(card + "/PassiveCard" + std::to_string(i) + "Level"),
                      "Level " + std::to_string(level));
            continue;
        }
        EXPECT_EQ(
            TextAt(card + "/PassiveCard" + std::to_string(i) + "Level"),
            "Unlocks at Level " + std::to_string(UI::UnlockLevel(settings(), passive->FirstLevelRarity())));
    }
    // The thresholds are the data's, whatever the rarity.
    struct Row
    {
        Rarity rarity;
        int level;
    };
    // Common is open from level 1 whatever the data says; the other four thresholds are compared
    // with their own settings.
    const Row rows[] = {{Rarity::Common, 1},
                        {Rarity::Rare, settings().rareLevel},
                        {Rarity::Epic, settings().epicLevel},
                        {Rarity::Legendary, settings().legendaryLevel},
                        {Rarity::Chromatic, settings().chromaticLevel}};
    for (const Row& row : rows)
        EXPECT_EQ(UI::UnlockLevel(settings(), row.rarity), row.level) << UI::RarityName(row.rarity);
}

// Follows one passive from its card to the upgrade screen and through one paid upgrade. The price
// is read first, then granted at the backend, and last compared with what the upgrade took.
TEST_F(HeroScreensTest, APassiveIsRaisedFromItsCardWithEnergyOneLevelAtATime)
{
    const auto hero = user().FindHero(OwnedId());
    std::shared_ptr<HeroPassive> passive;
    std::size_t index = 0;
    // Finds the first passive that is unlocked and still below its maximum; the loop ends as soon
    // as one is found. A locked or finished passive could not be raised.
    for (std::size_t i = 0; i < hero->Passives().size() && !passive; ++i)
        if (hero->Passives()[i]->Level().Value() > 0 &&
            hero->Passives()[i]->Level().Value() < hero->Passives()[i]->Data().maxLevel)
        {
            passive = hero->Passives()[i];
            index = i;
        }
    ASSERT_NE(passive, nullptr);
    const int level = passive->Level().Value();
    // The upgrade from the passive's level is priced from that level.
    const int price = passive->UpgradeCost(level);
    // The energy has to exist in the backend's record too, since the upgrade is paid there; a
    // local merge would raise only the game's number.
    Develop("v1/debug/energy-currency", {{"value", price}});
    // Past every rank the passive's rows ask for.
    Develop("v1/debug/hero-lvl", {{"hero", hero->Id()}, {"level", settings().legendaryLevel}});
    ASSERT_GE(user().Energy().Value(), price);
    OpenUpgradeScreen(hero->Id());
    pointers->Tap("UpgradeHeroScreen/Passives/PassiveCard" + std::to_string(index));
    pointers->RunFrames(2);
    ASSERT_EQ(screens().DisplayedScreen().Value()->Type(), UIMenuScreen::UpgradePassive);
    auto& screen = pointers->Get<UI::UpgradePassives::UpgradePassiveScreen>("UpgradePassiveScreen");
    ASSERT_EQ(static_cast<int>(screen.Levels().size()), passive->Data().maxLevel);
    // The screen opens with the next level selected, the one that can be bought.
    EXPECT_EQ(screen.SelectedLevel(), level + 1);
    // Rows above the next one are locked, rows up to the current level bought.
    for (const auto* row : screen.Levels())
    {
        // Levels count from 1 and paths from 0, so level 3 is found at PassiveLevel[2].
        const std::string path = "PassiveLevels/PassiveLevel[" + std::to_string(row->Level() - 1) + "]";
        EXPECT_EQ(pointers->Find(path + "/UpgradedIcon") != nullptr, row->Level() <= level) << row->Level();
        // Rows locked by the hero's rank are left out here, so the lock icon is tied to the order
        // of levels only where rank plays no part.
        if (!row->IsRankLocked(hero->Level().Value()))
        {
            EXPECT_EQ(pointers->Find(path + "/LockedIcon") != nullptr, level + 1 < row->Level())
                << row->Level();
        }
    }
    // Selecting a row two above shows that level but no button.
    if (passive->Data().maxLevel >= level + 2)
    {
        // Index level + 1 is the row of level + 2. With the passive at level 1 this taps
        // PassiveLevel[2], which is level 3, one step too far to buy.
        pointers->Tap("PassiveLevels/PassiveLevel[" + std::to_string(level + 1) + "]");
        EXPECT_EQ(screen.SelectedLevel(), level + 2);
        EXPECT_EQ(pointers->Find("UpgradePassiveScreen/PassiveUpgradeButton"), nullptr);
        EXPECT_EQ(TextAt("UpgradePassiveScreen/PassiveDescription"),
                  passive->FormattedDescription(level + 2));
        // Selects the next level again, which brings back the button the rest of the test needs.
        pointers->Tap("PassiveLevels/PassiveLevel[" + std::to_string(level) + "]");
    }
    ASSERT_NE(pointers->Find("UpgradePassiveScreen/PassiveUpgradeButton"), nullptr);
    auto& button = pointers->Get<OstrikButton>("UpgradePassiveScreen/PassiveUpgradeButton");
    // The price shown is the price the stand-in takes.
    EXPECT_EQ(TextAt("PassiveUpgradeButtonBackground/PassiveUpgradeCost"), std::to_string(price));
    const int energy = user().Energy().Value();
    pointers->Tap("PassiveUpgradeButton/PassiveUpgradeButtonBackground");
    EXPECT_TRUE(button.Disabled());
    // The second tap meets a disabled button and must not send a second request or take the price
    // twice.
    pointers->Tap("PassiveUpgradeButton/PassiveUpgradeButtonBackground");
    pointers->WaitUntil([&] { return passive->Level().Value() == level + 1; }, 10, "the passive's new level");
    pointers->RunFrames(1);
    EXPECT_EQ(CallsTo("v1/heroes/upgrade-passive/"), 1);
    EXPECT_EQ(user().Energy().Value(), energy - price);
    // The selection moves on to the next level but stops at the maximum: after a raise from 1 to 2
    // it is 3, or stays 2 if the maximum is 2.
    EXPECT_EQ(screen.SelectedLevel(), std::min(level + 2, passive->Data().maxLevel));
}

}  // namespace
