/*
 * Tests the reward screen with its pages and summary, and the single reward card, on layouts built
 * from templates. Rewards go in through ShowRewards, taps or Next() move on by one page, and the
 * tests look at the page on view, the sounds played and how often the screen has hidden. A page
 * comes a short pause after each tap, so time has to be run before it can be read. The card tests
 * make a card directly and compare its texts and sprite addresses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/di/container.h"
#include "engine/io/content_assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/screens/reward/reward_card.h"
#include "game/ui/screens/reward/reward_contents.h"
#include "game/ui/screens/reward/reward_items.h"
#include "game/ui/screens/reward/reward_screen.h"
#include "game/ui/ui_installers.h"
#include "tests/game/ui/reward_test_support.h"

namespace UiTesting
{
namespace
{

using API::ItemInfoDto;
using Data::ItemType;

class RewardScreenTest : public RewardLayoutTest
{
protected:
    // Makes the screen on first use and returns the same one after that. The hide counter is
    // attached before the screen is shown, so no hide can be missed, and tests that only need a
    // card never create the screen.
    RewardScreen& Screen()
    {
        if (screen == nullptr)
        {
            screen = &Make<RewardScreen>("UI/Reward/Screen");
            screen->OnHide.Add([this] { ++hides; });
            screen->Show(0.0f, 0.2f);
        }
        return *screen;
    }
    // The page on view: the current page once it has started to fade in.
    RewardPage* Shown()
    {
        // A page can be current while still transparent, during the pause before it appears. That
        // state reads as null here, so tests cannot mistake a page on its way for one on view.
        RewardPage* page = Screen().CurrentPage();
        return page != nullptr && page->GetComponent<Engine::CanvasGroup>()->alpha() > 0.0f ? page : nullptr;
    }
    std::string TextIn(RewardPage& page, const std::string& name)
    {
        for (Engine::Text* text : page.GetComponentsInChildren<Engine::Text>(true))
            if (text->gameObject().name() == name)
                return text->text();
        return "<none>";
    }
    // Reads the object's own flag and not that of its parents. The first object of that name
    // decides, and a name that is not there reads as inactive.
    bool ActiveIn(RewardPage& page, const std::string& name)
    {
        for (Engine::Transform* t : page.GetComponentsInChildren<Engine::Transform>(true))
            if (t->gameObject().name() == name)
                return t->gameObject().activeSelf();
        return false;
    }
    // Taps the screen and waits until the next page has come.
    void TapAndWait()
    {
        // The tap goes through the tap area as a player's would, and half a second covers the
        // pause and the start of the fade, so Shown() has a page again unless the screen has
        // closed.
        ui.Tap("RewardTapArea");
        ui.RunFor(0.5);
    }

    RewardScreen* screen = nullptr;
    int hides = 0;
};

struct PageCase
{
    const char* name;
    std::vector<ItemInfoDto> items;
    // Per page in showing order: the content shown, the title band, the title and the counter.
    struct Page
    {
        const char* content;
        bool titleBand;
        std::string title;
        std::string counter;
    };
    std::vector<Page> pages;
    // Counts the cards on the summary page, which can be fewer than the items given, as chests get
    // none there.
    int summaryCards;
    const char* cardsParent;
};

class RewardPagesTest : public RewardScreenTest, public ::testing::WithParamInterface<PageCase>
{
};

TEST_P(RewardPagesTest, ShowsOnePagePerItemThenTheSummary)
{
    const PageCase& c = GetParam();
    Engine::ScopedLogCapture log;
    Screen().ShowRewards(c.items, true);
    ui.RunFor(0.5);
    // Each round checks the page on view and then taps, so after the last expected page the
    // summary has to be up. A page too many or too few makes the summary check fail.
    for (const auto& expected : c.pages)
    {
        SCOPED_TRACE(expected.content);
        RewardPage* page = Shown();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(ActiveIn(*page, expected.content));
        EXPECT_EQ(ActiveIn(*page, "TitleBand"), expected.titleBand);
        // The title is compared only where the band is shown; hero pages hide the band, and their
        // title text is of no interest.
        if (expected.titleBand)
        {
            EXPECT_EQ(TextIn(*page, "TitleText"), expected.title);
        }
        EXPECT_EQ(TextIn(*page, "BottomRightText"), expected.counter);
        TapAndWait();
    }
    RewardPage* summary = Shown();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(ActiveIn(*summary, "SummaryContent"));
    EXPECT_EQ(TextIn(*summary, "TitleText"), "Received:");
    int cards = 0;
    for (RewardCard* card : summary->GetComponentsInChildren<RewardCard>(true))
    {
        // The page also holds a card named CardsCard for its cards content. It is not part of the
        // summary and would raise the count by one if it were not skipped.
        if (ActiveIn(*summary, "CardsContent") || card->gameObject().name() == "CardsCard")
            continue;
        ++cards;
        EXPECT_EQ(card->transform().parent()->gameObject().name(), c.cardsParent);
        // Cards in the small layout are scaled down by the factor the summary content defines, the
        // big ones keep scale 1.
        const float scale =
            std::string(c.cardsParent) == "SmallCards" ? SummaryRewardContent::SmallCardScale : 1.0f;
        EXPECT_FLOAT_EQ(card->transform().localScale().x, scale);
    }
    EXPECT_EQ(cards, c.summaryCards);
    // One more tap on the summary closes the screen, and exactly once.
    TapAndWait();
    EXPECT_EQ(hides, 1);
}

const ItemInfoDto Coins{"soft", ItemType::Currency, 1};
const ItemInfoDto Jack{"hero_jack", ItemType::Character, 1};
const ItemInfoDto JackCards{"cards_jack", ItemType::Card, 3};
const ItemInfoDto Golden{"chest_golden", ItemType::Box, 1};

// The counter gives the items still to come without chests: coins, a chest and cards show "1
// left", nothing, then "0 left". A chest page has no counter, nor has the page of a single reward.
// Chests are also missing from the summary, so those three items give two cards. One or two cards
// use the big layout, five the small one.
INSTANTIATE_TEST_SUITE_P(
    Lists, RewardPagesTest,
    ::testing::Values(
        PageCase{"OneHero", {Jack}, {{"HeroContent", false, "", ""}}, 1, "BigCards"},
        PageCase{"CoinsBoxCards",
                 {Coins, Golden, JackCards},
                 {{"CurrencyContent", true, "Coins", "1 left"},
                  {"BoxContent", true, "Golden chest", ""},
                  {"CardsContent", true, "Jack", "0 left"}},
                 2,
                 "BigCards"},
        PageCase{"BoxThenHero",
                 {Golden, Jack},
                 {{"BoxContent", true, "Golden chest", ""}, {"HeroContent", false, "", "0 left"}},
                 1,
                 "BigCards"},
        PageCase{"FiveSmallCards",
                 {Coins, Coins, Coins, Coins, ItemInfoDto{"common_cards", ItemType::Currency, 7}},
                 {{"CurrencyContent", true, "Coins", "4 left"},
                  {"CurrencyContent", true, "Coins", "3 left"},
                  {"CurrencyContent", true, "Coins", "2 left"},
                  {"CurrencyContent", true, "Coins", "1 left"},
                  {"CardsContent", true, "Cards", "0 left"}},
                 5,
                 "SmallCards"},
        // Items that name no document or no known type are left out, with a log line each.
        PageCase{"UnknownLeftOut",
                 {ItemInfoDto{"nothing", ItemType::Box, 1}, Coins, ItemInfoDto{"soft", ItemType::None, 1}},
                 {{"CurrencyContent", true, "Coins", ""}},
                 1,
                 "BigCards"}),
    [](const ::testing::TestParamInfo<PageCase>& param) { return std::string(param.param.name); });

// A page's sound plays when it is shown.
TEST_F(RewardScreenTest, PagesComeAPauseAfterEachTapAndRapidTapsSkipNothing)
{
    // The fixed frame time turns frame counts into exact times, so the pause before a page can be
    // checked from both sides: nothing at 0.25 s, the page's sound by 0.4 s.
    ui.SetFrameTime(0.05);
    Screen().ShowRewards({Coins, JackCards}, true);
    EXPECT_TRUE(Screen().IsTransitionPending());
    ui.RunFrames(5);  // 0.25 s: the first page is still on its way
    EXPECT_TRUE(sound->played.empty());
    ui.RunFrames(3);
    ASSERT_EQ(sound->played.size(), 1u);
    // The sound plays as the page is shown, but Shown() needs an alpha above 0, so one more frame
    // is run for the fade to begin.
    ui.RunFrames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(ActiveIn(*Shown(), "CurrencyContent"));

    // Three taps at once move one page on; the others land while the next page is on its way.
    Screen().Next();
    // These two calls come while a transition is pending and must be dropped, not queued. If they
    // were kept, the cards page would be skipped and the summary would follow by itself.
    Screen().Next();
    Screen().Next();
    ui.RunFrames(5);
    EXPECT_EQ(sound->played.size(), 1u);
    ui.RunFrames(3);
    ASSERT_EQ(sound->played.size(), 2u);
    ui.RunFrames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(ActiveIn(*Shown(), "CardsContent"));

    // Third step: after the pages of both items comes the summary, which has a sound of its own.
    Screen().Next();
    ui.RunFor(0.5);
    ASSERT_EQ(sound->played.size(), 3u);
    EXPECT_EQ(sound->played.back(), SoundId::Menu_items_recieved);
    // The tap after the summary closes the screen once, however often it comes.
    Screen().Next();
    // The second call comes while the screen is closing and the later one after it has closed.
    // Neither may hide it again or play another sound.
    Screen().Next();
    ui.RunFor(0.5);
    Screen().Next();
    ui.RunFor(0.5);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(sound->played.size(), 3u);
    EXPECT_FALSE(Screen().gameObject().activeSelf());
}

TEST_F(RewardScreenTest, TheFirstPageWaitsForItsPictures)
{
    // A frame of half a second is longer than the usual pause, so silence after one frame shows
    // that the page was held back by its pictures and not by the pause.
    ui.SetFrameTime(0.5);
    Screen().ShowRewards({Jack}, true);
    // Were this call remembered, the hero page would be passed over, and the page found below
    // would not be the first one.
    Screen().Next();  // before the page is ready: ignored
    ui.RunFrames(1);  // the pictures arrive
    EXPECT_TRUE(sound->played.empty());
    ui.RunFrames(3);
    ASSERT_EQ(sound->played.size(), 1u);
    RewardPage* page = Shown();
    ASSERT_NE(page, nullptr);
    const Engine::Image* image = nullptr;
    for (Engine::Image* i : page->GetComponentsInChildren<Engine::Image>(true))
        if (i->gameObject().name() == "HeroImage")
            image = i;
    ASSERT_NE(image, nullptr);
    // By the time the page is on view its picture must be loaded and switched on, so the player
    // never sees the page without it.
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->spriteAddress(), "Portraits/Jack_Full");
}

TEST_F(RewardScreenTest, ALongSummaryHidesTheMiddleButtonAndTheScreenStillCloses)
{
    // Nine equal items give nine pages and then the summary: nine taps to reach it and a tenth to
    // close. The middle button is there on each item page and gone on the long summary.
    Screen().ShowRewards(std::vector<ItemInfoDto>(9, Coins), true);
    ui.RunFor(0.5);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_TRUE(ui.IsActive("RewardMiddleButton"));
        TapAndWait();
    }
    EXPECT_FALSE(ui.IsActive("RewardMiddleButton"));
    TapAndWait();
    EXPECT_EQ(hides, 1);
}

TEST_F(RewardScreenTest, NothingToShowClosesAtOnce)
{
    Engine::ScopedLogCapture log;
    // The only item names no known document and is left out, which leaves no page and no summary.
    // The screen then hides by itself, without a tap, and a later Next() must not hide it a second
    // time.
    Screen().ShowRewards({ItemInfoDto{"missing", ItemType::Character, 1}}, true);
    ui.RunFor(0.5);
    EXPECT_EQ(hides, 1);
    Screen().Next();
    ui.RunFor(0.5);
    EXPECT_EQ(hides, 1);
}

// One item with the texts and sprite addresses its card should show. An empty title means that the
// title text is not compared.
struct CardCase
{
    const char* name;
    ItemInfoDto item;
    bool addPlus;
    std::string title;  // currencies hide it
    std::string quantity;
    std::string quantityIcon;
    std::string picture;
    std::string background;
};

class RewardCardTest : public RewardScreenTest, public ::testing::WithParamInterface<CardCase>
{
};

TEST_P(RewardCardTest, Init)
{
    const CardCase& c = GetParam();
    Engine::ScopedLogCapture log;
    // The rarity is set for every case, but only the new hero expects the Epic background. The
    // others keep the common one, which shows that rarity counts for characters alone.
    items->rarity = Rarity::Epic;
    RewardCard& card = Make<RewardCard>("UI/Reward/Card");
    // The plus sign is chosen before Init, which writes the quantity text: 150 coins read "+150"
    // with it and "150" without.
    card.SetAddPlusToCount(c.addPlus);
    card.Init(c.item);
    ui.RunFrames(2);
    // This holds for the missing document too: its card keeps the title wrapper visible, as only
    // currencies hide it.
    EXPECT_EQ(ui.IsActive("CardTitleWrapper"), c.item.type != ItemType::Currency);
    if (!c.title.empty())
    {
        EXPECT_EQ(ui.TextOf("CardTitle"), c.title);
    }
    EXPECT_EQ(ui.TextOf("CardQuantity"), c.quantity);
    EXPECT_EQ(Get<Engine::Image>("CardQuantityIcon").spriteAddress(), c.quantityIcon);
    EXPECT_EQ(Get<Engine::Image>("CardIcon").spriteAddress(), c.picture);
    EXPECT_EQ(Get<Engine::Image>("CardBg").spriteAddress(), c.background);
}

// A new hero shows "NEW BATTLER" in place of an amount, even with the plus switched on, and leaves
// the quantity icon as it is on an untouched card. Hero cards use the hero's portrait as picture
// and the common cards icon beside the amount.
INSTANTIATE_TEST_SUITE_P(
    Items, RewardCardTest,
    ::testing::Values(CardCase{"Coins",
                               {"soft", ItemType::Currency, 150},
                               true,
                               "",
                               "+150",
                               "Icons/Currency_Soft",
                               "Icons/Currency_Soft",
                               "Sprites/UI/Reward_BgCommon"},
                      CardCase{"CoinsWithoutPlus",
                               {"soft", ItemType::Currency, 150},
                               false,
                               "",
                               "150",
                               "Icons/Currency_Soft",
                               "Icons/Currency_Soft",
                               "Sprites/UI/Reward_BgCommon"},
                      CardCase{"Energy",
                               {"energy", ItemType::Currency, 5},
                               true,
                               "",
                               "+5",
                               "Icons/Currency_Energy",
                               "Icons/Currency_Energy",
                               "Sprites/UI/Reward_BgCommon"},
                      CardCase{"HeroCards",
                               {"cards_jack", ItemType::Card, 3},
                               true,
                               "User's Jack",
                               "+3",
                               "Icons/Currency_CommonCards",
                               "Portraits/Jack",
                               "Sprites/UI/Reward_BgCommon"},
                      CardCase{"NewHero",
                               {"hero_jack", ItemType::Character, 1},
                               true,
                               "User's Jack",
                               "NEW BATTLER",
                               "Icons/Currency_Soft",
                               "Portraits/Jack",
                               "Sprites/UI/Reward_BgEpic"},
                      // A document that is missing leaves the card as the template has it.
                      CardCase{"Missing",
                               {"nothing", ItemType::Card, 3},
                               true,
                               "",
                               "",
                               "Icons/Currency_Soft",
                               "",
                               "Sprites/UI/Reward_BgCommon"}),
    [](const ::testing::TestParamInfo<CardCase>& param) { return std::string(param.param.name); });

// Follows the use count of each picture as one card is filled three times. A count that stayed at
// 1 after the card moved on would keep the picture held with nobody showing it.
TEST_F(RewardScreenTest, AReusedCardReleasesItsPreviousPicture)
{
    RewardCard& card = Make<RewardCard>("UI/Reward/Card");
    card.Init({"hero_jack", ItemType::Character, 1});
    ui.RunFrames(2);
    EXPECT_EQ(AssetLoader::UsesCount(world, "Portraits/Jack"), 1);
    card.Init({"cards_mike", ItemType::Card, 2});
    ui.RunFrames(2);
    EXPECT_EQ(AssetLoader::UsesCount(world, "Portraits/Jack"), 0);
    EXPECT_EQ(AssetLoader::UsesCount(world, "Portraits/Mike"), 1);
    card.Init({"soft", ItemType::Currency, 10});
    // No frame is run before this check: the old picture has to be given back within Init itself,
    // not once the new one has arrived.
    EXPECT_EQ(AssetLoader::UsesCount(world, "Portraits/Mike"), 0);
    // The first card is destroyed and a frame run before another is made, so that the lookup of
    // "CardIcon" by name finds the new card's icon.
    Engine::Destroy(&card.gameObject());
    ui.RunFrames(1);

    // An empty address gives the held picture back and loads nothing.
    Make<RewardCard>("UI/Reward/Card");
    AsyncImage& icon = ui.Get<AsyncImage>("CardIcon");
    icon.SetImage(std::string("Portraits/Jack"));
    ui.RunFrames(2);
    // With nothing to load, the returned task has to be complete at once, so that a caller waiting
    // on it does not hang. The image is also switched off.
    const UiTask none = icon.SetImage(std::string());
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_EQ(AssetLoader::UsesCount(world, "Portraits/Jack"), 0);
    EXPECT_FALSE(ui.Get<Engine::Image>("CardIcon").enabled());
    ui.RunFrames(2);
    // After two more frames there is still no use counted under the empty address, so no load was
    // started late either.
    EXPECT_EQ(AssetLoader::UsesCount(world, ""), 0);
}

}  // namespace
}  // namespace UiTesting
