/*
 * Checks the lookups from item ids to heroes, currencies and boxes, and the session events sent on
 * pause and quit. The fixture loads the shipped data through the real data service in local mode
 * and gives the helper that service together with the fixture's user service. Lookups of plain
 * data work without a user, while those for the user's own heroes need SignIn first.
 */
#include "game/core/meta/game_data_helper.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/core/loop/app_pause_handler.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/user.h"
#include "game/core/platform/analytics.h"
#include "game/core/platform/game_data_service.h"
#include "tests/game/core/stand_in_fixture.h"

#include <gtest/gtest.h>

namespace
{

using namespace Ostrik;

class GameDataHelperTest : public OstrikTest::StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        // Local mode takes the shipped file without asking the backend for a version, so the
        // lookups run against known data.
        preferences->SetInt(Config::USE_LOCAL_GAMEDATA, 1);
        gameData = std::make_shared<GameDataService>(
            std::make_shared<API::GameDataAPI>(environment), environment, world,
            GameDataService::Paths{OSTRIK_GAME_DATA_FILE, folder / "GameData.gdjs"});
        ASSERT_EQ(Run(gameData->Load()).values.size(), 1u);
        // The user service belongs to the fixture, so the shared pointer gets a deleter that does
        // nothing; a normal one would destroy it a second time.
        helper.emplace(gameData, std::shared_ptr<UserService>(&userService, [](UserService*) {}));
    }
    void TearDown() override
    {
        // One more frame lets the icon loads started by the data load complete before the base
        // fixture is taken down.
        world.Step();
        StandInTest::TearDown();
    }

    Engine::World world;
    std::shared_ptr<GameDataService> gameData;
    std::optional<GameDataHelper> helper;
};

TEST_F(GameDataHelperTest, ItemIdsLeadToTheirHeroCurrencyAndBox)
{
    const auto& gd = *gameData->GD();
    const Data::Hero& first = *gd.GetHeros(false)[0];
    // Pointers are compared because the helper must return the data set's own entry and not a
    // copy.
    EXPECT_EQ(helper->HeroDataFromItemId(*first.item->id), &first);
    // A hero's item and its card item are separate keys: the item's id finds nothing in the card
    // lookup.
    EXPECT_EQ(helper->HeroDataFromCardItemId(*first.item->id), nullptr);
    EXPECT_EQ(helper->HeroDataFromCardItemId(*first.cardItem->id), &first);
    EXPECT_EQ(helper->HeroDataFromItemId("no_such_item"), nullptr);

    EXPECT_EQ(helper->CurrencyTypeFromItemId("soft"), Data::CurrencyType::Soft);
    EXPECT_EQ(helper->CurrencyTypeFromItemId("no_such_item"), Data::CurrencyType::None);
    EXPECT_EQ(helper->CurrencyFromItemId(*first.item->id), nullptr);
    const Data::Box& box = *gd.GetBoxes(false)[0];
    EXPECT_EQ(helper->BoxFromItemId(*box.item->id), &box);
    EXPECT_EQ(helper->BoxFromItemId("soft"), nullptr);
    ASSERT_NE(helper->CommonCardsItem(), nullptr);
    EXPECT_EQ(helper->CommonCardsItem()->id, "common_cards");
}

TEST_F(GameDataHelperTest, UsersHeroIsFoundWhetherOwnedOrNot)
{
    // The last hero in the data is one that the newly signed-in user does not own, as the
    // availability check below confirms.
    const Data::Hero* last =
        gameData->GD()->GetHeros(false)[gameData->GD()->GetHeros(false).Count() - 1].get();
    EXPECT_EQ(helper->HeroFromHeroData(last), nullptr);  // no user yet
    SignIn();
    const auto hero = helper->HeroFromItemId(*last->item->id);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Id(), *last->id);
    EXPECT_FALSE(hero->IsAvailable().Value());
    // Both routes must give the same hero object, so state observed through one is also seen
    // through the other.
    EXPECT_EQ(helper->HeroFromCardItemId(*last->cardItem->id), hero);
    EXPECT_EQ(helper->HeroFromItemId("soft"), nullptr);
}

TEST_F(GameDataHelperTest, PauseAndQuitEndTheSessionOnlyWithAUser)
{
    Engine::RecordingAnalyticsSink sink;
    Analytics::Reset();
    Analytics::Connect({&sink, &*preferences, &world, nullptr});
    auto* handler = world.sceneManager()
                        .CreateScene("Project")
                        .CreateGameObject("Pause")
                        ->AddComponent<AppPauseHandler>();
    handler->Constuct(userService);
    world.Step();

    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    // The pause had no user to report on, so it sent nothing.
    EXPECT_TRUE(sink.Events().empty());

    SignIn();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.Quit();
    // Pause and quit send one event each and the resume sends none, which makes two.
    ASSERT_EQ(sink.Events().size(), 2u);
    for (const auto& event : sink.Events())
    {
        EXPECT_EQ(event.name, "end_session");
        // Index 0 is not checked; the balances follow it as soft and then hard, widened to 64 bits
        // to match the parameter's type.
        EXPECT_EQ(event.parameters[1],
                  (Engine::AnalyticsParameter{"soft", std::int64_t{user().SoftCurrency().Value()}}));
        EXPECT_EQ(event.parameters[2],
                  (Engine::AnalyticsParameter{"hard", std::int64_t{user().HardCurrency().Value()}}));
    }
    // Analytics is static and was given the address of this test's local sink, so it is reset
    // before the sink goes out of scope.
    Analytics::Reset();
}

}  // namespace
