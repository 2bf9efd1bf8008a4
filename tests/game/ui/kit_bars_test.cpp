/*
 * Builds progress bars, a money counter and a hero's cards bar from small JSON layouts, and checks
 * them by what they show: fill rectangles, texts, sprites and colours. Values go in through
 * setters or through the observable fields of fake heroes and users, and the results are read back
 * from the laid-out objects. Animated changes need frames to be run before they show, while
 * unanimated ones can be read at once. The bar layout is shared: the hero cards tests nest it
 * inside their own.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/hero_cards_bar.h"
#include "game/ui/kit/money_view.h"
#include "game/ui/kit/progress_bar.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

// A 400-wide track whose mask starts 10 in from the left; the fill hangs from the left edge.
std::string BarLayout(const std::string& type, const std::string& extra = "")
{
    // The mask stretches over the track, is 10 narrower and shifted by 5, so it spans 10 to 400.
    // `extra` follows the last property and must therefore start with a comma.
    return R"({"name": "Bar", "rect": {"size": [400, 40]},
      "components": [{"type": ")" +
           type + R"(", "_parent": "#Track", "_mask": "#Mask", "_fill": "#Fill", "ValueText": "#Value",
                      "DefaultFormat": "{0}/{1}", "FillDuration": 1)" +
           extra + R"(}],
      "children": [{"name": "Track", "rect": {"size": [400, 40]}, "children": [
                     {"name": "Mask", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-10, 0], "position": [5, 0]}, "children": [
                       {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "size": [0, 0]},
                        "components": [{"type": "Image"}]},
                       {"name": "Upgrade", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "size": [0, 0]}},
                       {"name": "MaxUpgrade", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "size": [0, 0]}}]}]},
                   {"name": "Value", "components": [{"type": "Text"}]},
                   {"name": "Level", "components": [{"type": "Text"}]},
                   {"name": "Back", "components": [{"type": "Image"}]}]})";
}

class BarsTest : public UiTest
{
protected:
    template <class T = ProgressBar>
    T& MakeBar(const std::string& type = "ProgressBar", const std::string& extra = "")
    {
        Build(BarLayout(type, extra));
        return Get<T>("Bar");
    }
    // Measures the fraction from the fill's rectangle, so it tells what is drawn and not which
    // value was set. Bars derived from ProgressBar are read the same way.
    float Shown(const std::string& fill = "Fill")
    {
        return Get<ProgressBar>("Bar").ShownFraction(ui.Rect(fill));
    }
};

TEST_F(BarsTest, FillShowsTheClampedFractionOfTheRange)
{
    struct Case
    {
        int min, max, value;
        float fraction;
    };
    // Covers an empty range, where max - min is 0 and cannot be divided by, and values below and
    // above the range. In 10..20 the value 15 stands at (15 - 10) / 10 = 0.5.
    const Case cases[] = {
        {0, 0, 50, 0.0f}, {0, 100, 25, 0.25f}, {10, 20, 5, 0.0f}, {10, 20, 15, 0.5f}, {0, 100, 150, 1.0f},
    };
    auto& bar = MakeBar();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " value " << c.value);
        // The same bar serves every row, so the minimum must be set anew each time. For 25 of 100
        // the right edge is at 0.25 * 400 - 10 = 90; for an empty bar it is at -10, left of the
        // mask.
        bar.SetMinValue(c.min);
        bar.SetValues(c.value, c.max, false);
        EXPECT_NEAR(Shown(), c.fraction, 1e-5f);
        // The right edge stands at fraction * track width, less the mask's left offset.
        EXPECT_NEAR(ui.Rect("Fill").offsetMax().x, c.fraction * 400.0f - 10.0f, 1e-3f);
    }
    // The text shows the raw value of the last row; the clamp applies to the fill alone.
    EXPECT_EQ(ui.TextOf("Value"), "150/100");
}

TEST_F(BarsTest, AnimatedFillContinuesFromWhereTheBarStands)
{
    auto& bar = MakeBar();
    // No range is set here, so 25 meaning a quarter rests on the bar's default range of 0 to 100.
    bar.SetValue(25, false);
    bar.SetValue(75, true);
    EXPECT_TRUE(bar.IsAnimating());
    // The first sample is taken before any frame has run, to catch a fill that jumps back to zero
    // when the animation starts.
    std::vector<float> seen{Shown()};
    for (int frame = 0; frame < 70; ++frame)
    {
        ui.RunFrames(1);
        seen.push_back(Shown());
    }
    // Never behind the start, rising without a jump back, and exactly at the target when done.
    EXPECT_GE(seen.front(), 0.25f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Thirty frames in, the fill is near the middle of its way: 0.25 + 0.5 * 0.5 = 0.5. The 70
    // frames then outlast the one-second FillDuration.
    EXPECT_NEAR(seen[30], 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(seen.back(), 0.75f);
    EXPECT_FALSE(bar.IsAnimating());

    // A new value stops the running animation and starts from the fraction shown.
    bar.SetValue(0, true);
    ui.RunFrames(10);
    // An animation towards 0 is under way at this point. If it survived the direct set, the next
    // ten frames would pull the fill below 1 again.
    bar.SetValue(100, false);
    ui.RunFrames(10);
    EXPECT_FLOAT_EQ(Shown(), 1.0f);
}

TEST_F(BarsTest, AnimatedValueOnAnInactiveBarIsSetAtOnce)
{
    auto& bar = MakeBar();
    // An inactive bar gets no frames to animate with, so the value has to be in place right after
    // the call.
    ui.Get("Bar").SetActive(false);
    bar.SetValue(40, true);
    EXPECT_FALSE(bar.IsAnimating());
    EXPECT_NEAR(Shown(), 0.4f, 1e-5f);
}

TEST_F(BarsTest, ParameterBarPreviewsTheUpgrade)
{
    // `extra` names DefaultFormat a second time, and the later entry must win: the text below is
    // "30" and not "30/100".
    auto& bar = MakeBar<ParameterBar>(
        "ParameterBar",
        R"(, "DefaultFormat": "{0}", "_upgradeFill": "#Upgrade", "_maxUpgradeFill": "#MaxUpgrade", "_upgradeTextFormat": "{0} +{1} of {2}")");
    bar.SetValue(30, false);
    // With no upgrade set, the preview fill stands level with the value and nothing sticks out
    // beyond it.
    EXPECT_NEAR(Shown("Upgrade"), 0.3f, 1e-5f);
    // Without the preview the base format is written with (value, upgrade, max) as well.
    EXPECT_EQ(ui.TextOf("Value"), "30");
    bar.SetUpgradeValue(45);
    bar.SetUpgradeTextActive(true);
    EXPECT_EQ(ui.TextOf("Value"), "30 +45 of 100");
    bar.SetMaxUpgradeValue(60);
    // The upgrade values are positions on the bar, not additions: a maximum upgrade of 60 gives
    // 0.6, not 0.3 + 0.6, and the main fill stays where it was.
    EXPECT_NEAR(Shown("MaxUpgrade"), 0.6f, 1e-5f);
    EXPECT_NEAR(Shown(), 0.3f, 1e-5f);
}

TEST_F(BarsTest, CardsBarShowsItsFillAgainBelowTheMaximum)
{
    auto& bar = MakeBar<CardsBar>(
        "CardsBar", R"(, "_levelText": "#Level", "_fillImage": "#Fill", "_backgroundImage": "#Back",
                                                 "_maxLevelBackSprite": "Sprites/MaxBack", "_defaultBackSprite": "Sprites/Back")");
    // Level 20 is the maximum. There the bar hides its fill image and swaps the background, and
    // the second half of the test checks that the fill comes back when the same bar gets another
    // hero.
    FakeHero top;
    top.level.SetValue(20);
    bar.SetValues(top);
    EXPECT_EQ(ui.TextOf("Value"), "Max level");
    EXPECT_FALSE(Get<Engine::Image>("Fill").enabled());
    EXPECT_EQ(Get<Engine::Image>("Back").spriteAddress(), "Sprites/MaxBack");

    FakeHero next;
    next.level.SetValue(4);
    next.cards.SetValue(5);
    bar.SetValues(next);
    EXPECT_TRUE(Get<Engine::Image>("Fill").enabled());
    EXPECT_EQ(ui.TextOf("Value"), "5/20");
    EXPECT_EQ(ui.TextOf("Level"), "4");
    EXPECT_NEAR(Shown(), 0.25f, 1e-5f);

    // With 21 cards the cost of 20 is covered, and as the next step is a rarity upgrade, the text
    // names it instead of showing the counts. SetValues is called again to pass the changed hero
    // on.
    next.cards.SetValue(21);
    next.rarityUpgrade = true;
    bar.SetValues(next);
    EXPECT_EQ(ui.TextOf("Value"), "Evolution");
}

// --- MoneyView ---

class MoneyViewTest : public UiTest
{
protected:
    // The text and its LayoutElement sit on the same object, so the view can set the preferred
    // width along with the text.
    MoneyView& Make()
    {
        Build(
            R"({"name": "Coins", "components": [{"type": "MoneyView", "_valueText": "#Amount", "_valueTextLayoutElement": "#Amount"}],
                  "children": [{"name": "Amount", "components": [{"type": "Text"}, {"type": "LayoutElement"}]}]})");
        return Get<MoneyView>("Coins");
    }
    float Width() { return Get<Engine::LayoutElement>("Amount").preferredWidth(); }
};

TEST_F(MoneyViewTest, AbbreviatesLargeAmountsAndSizesTheText)
{
    struct Case
    {
        int amount;
        const char* text;
        float width;
    };
    // The width is 30 per character, less 20 once the amount is abbreviated, which starts at
    // 100000: "1.0 M" has 5 characters and gets 130. The unit is picked from the raw amount before
    // rounding, so 999999 reads "1000.0 K" and not "1.0 M".
    const Case cases[] = {
        {999999, "1000.0 K", 8 * 30.0f - 20.0f},
        {1000000, "1.0 M", 5 * 30.0f - 20.0f},
        {99999, "99999", 5 * 30.0f},
        {100000, "100.0 K", 7 * 30.0f - 20.0f},
        {0, "0", 30.0f},
    };
    auto& view = Make();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        // Passing the same amount as target and start shows it at once, with no counting.
        view.SetValue(c.amount, c.amount);
        EXPECT_EQ(ui.TextOf("Amount"), c.text);
        EXPECT_FLOAT_EQ(Width(), c.width);
    }
}

TEST_F(MoneyViewTest, CountsUpFromTheAmountShown)
{
    auto& view = Make();
    view.SetValue(500, 500);
    EXPECT_EQ(ui.TextOf("Amount"), "500");

    // The arguments are the target and the amount to start from. The text grows while counting,
    // and one second in the count must still be strictly between the two.
    view.SetValue(600, 500);
    ui.RunFor(0.05);
    EXPECT_GT(ui.Get("Amount").transform().localScale().x, 1.0f);
    ui.RunFor(0.95);
    const int halfway = view.Shown();
    EXPECT_GT(halfway, 500);
    EXPECT_LT(halfway, 600);
    EXPECT_EQ(ui.TextOf("Amount"), std::to_string(halfway));

    // A new target restarts from the amount shown at that moment.
    view.SetValue(700, 600);
    ui.RunFrames(1);
    EXPECT_GE(view.Shown(), halfway);
    EXPECT_LT(view.Shown(), 700);
    // Long enough for the restarted count to finish; the text must then be back at exactly its
    // normal size.
    ui.RunFor(2.2);
    EXPECT_EQ(ui.TextOf("Amount"), "700");
    EXPECT_FLOAT_EQ(ui.Get("Amount").transform().localScale().x, 1.0f);
}

// --- HeroCardsBar ---

std::shared_ptr<const Data::GameData> HeroesSettingData()
{
    // The smallest game data these tests need: a MaxLevel of 20, the level at which the tests
    // below expect the bar to count as full.
    auto stream = std::make_shared<std::istringstream>(
        R"({"Collections": {"HeroesSetting": [{"Id": "heroes", "MaxLevel": 20}]}})");
    return std::make_shared<Data::GameData>(stream, Data::GameData::Format::Json);
}

class HeroCardsBarTest : public UiTest
{
protected:
    // Button and icon both point at Spend, so one object shows the state and takes the tap, which
    // its onClick entry passes to UseCards. The game data is set before Construct hands the fakes
    // to the bar.
    HeroCardsBar& Make(bool spendButton = true)
    {
        Build(
            R"({"name": "Cards", "components": [{"type": "HeroCardsBar", "_progressBar": "#Bar", "_fillBar": "#Fill",
                    "_maxLvlBarColor": [1, 0.8, 0, 1], "_spendCardsButton": "#Spend", "_spendCardsIcon": "#Spend",
                    "_spendCardsEnabledSprite": "Sprites/SpendOn", "_spendCardsDisabledSprite": "Sprites/SpendOff",
                    "_spendButtonEnabled": )" +
            std::string(spendButton ? "true" : "false") + R"(}],
                  "children": [)" +
            BarLayout("ProgressBar") +
            R"(, {"name": "Spend", "components": [{"type": "Image"}, {"type": "Button",
                    "onClick": [{"target": "#Cards", "component": "HeroCardsBar", "handler": "UseCards"}]}]}]})");
        gameData.gd.SetValue(HeroesSettingData());
        auto& bar = Get<HeroCardsBar>("Cards");
        bar.Construct(user, api, gameData, sound);
        return bar;
    }
    bool SpendOn() { return Get<HeroCardsBar>("Cards").SpendButtonEnabled(); }

    FakeUser user;
    FakeCardsApi api;
    FakeGameData gameData;
    FakeSound sound;
    std::shared_ptr<FakeHero> hero = std::make_shared<FakeHero>();
};

TEST_F(HeroCardsBarTest, FollowsCardsAndStaysFullAtTheMaximum)
{
    auto& bar = Make();
    hero->cards.SetValue(5);
    bar.SetHero(hero);
    EXPECT_EQ(ui.TextOf("Value"), "5/20");
    // The first fill for a hero is set directly, because there is no earlier amount of this hero's
    // to animate from.
    EXPECT_FALSE(Get<ProgressBar>("Bar").IsAnimating());

    hero->cards.SetValue(10);  // later changes animate
    EXPECT_TRUE(Get<ProgressBar>("Bar").IsAnimating());

    hero->level.SetValue(20);
    EXPECT_EQ(ui.TextOf("Value"), "MAX LVL");
    EXPECT_FLOAT_EQ(Get<Engine::Image>("Fill").color().g, 0.8f);
    // At the maximum, new cards must not bring the counts back. The wait of 1.2 seconds outlasts
    // the one-second fill, so an animation started earlier would have shown its end value by then.
    hero->cards.SetValue(12);
    EXPECT_EQ(ui.TextOf("Value"), "MAX LVL");
    ui.RunFor(1.2);
    EXPECT_FLOAT_EQ(Get<ProgressBar>("Bar").ShownFraction(ui.Rect("Fill")), 1.0f);
}

TEST_F(HeroCardsBarTest, SpendButtonOnlyWhenCardsCanBeSpent)
{
    struct Case
    {
        const char* what;
        bool owned;
        int common, cards, level;
        bool enabled;
    };
    // The later rows each break one condition of the first. At 20 cards the cost is already
    // reached, so there is nothing left to spend common cards on.
    const Case cases[] = {
        {"all met", true, 5, 10, 3, true},          {"not owned", false, 5, 10, 3, false},
        {"no common cards", true, 0, 10, 3, false}, {"cost reached", true, 5, 20, 3, false},
        {"max level", true, 5, 10, 20, false},
    };
    auto& bar = Make();
    bar.SetHero(hero);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The hero was set once, before the loop. The button has to follow changes of ownership,
        // common cards, hero cards and level without another SetHero.
        hero->available.SetValue(c.owned);
        user.upgradeCards.SetValue(c.common);
        hero->cards.SetValue(c.cards);
        hero->level.SetValue(c.level);
        EXPECT_EQ(SpendOn(), c.enabled);
        EXPECT_EQ(Get<Engine::Image>("Spend").spriteAddress(),
                  c.enabled ? "Sprites/SpendOn" : "Sprites/SpendOff");
    }
}

TEST_F(HeroCardsBarTest, AFailedSpendStillRefreshesTheButton)
{
    auto& bar = Make();
    hero->cards.SetValue(3);
    bar.SetHero(hero);
    ASSERT_TRUE(SpendOn());
    ui.Tap("Spend");
    EXPECT_EQ(api.calls, std::vector<std::string>{"hero_a"});
    EXPECT_EQ(sound.played, std::vector<SoundId>{SoundId::Menu_Click});
    // The button goes off as soon as the call is made, so a second tap cannot spend again while
    // the reply is pending.
    EXPECT_FALSE(SpendOn());

    // Even an empty reply has to lead to a fresh check. The hero still has 3 of 20 cards, so the
    // button comes on again.
    api.reply.OnNext(nullptr);  // the call failed: nothing merged, the default value yielded
    EXPECT_TRUE(SpendOn());
}

TEST_F(HeroCardsBarTest, DisablingForgetsTheHero)
{
    auto& bar = Make();
    bar.SetHero(hero);
    ui.Get("Cards").SetActive(false);
    // Changed while the bar is inactive. The text stays "0/20" after it is switched on again, so
    // the bar no longer follows the hero, and whoever re-enables it must call SetHero again.
    hero->cards.SetValue(7);
    ui.Get("Cards").SetActive(true);
    EXPECT_EQ(ui.TextOf("Value"), "0/20");
    bar.SetHero(hero);
    EXPECT_EQ(ui.TextOf("Value"), "7/20");
}

}  // namespace
}  // namespace UiTesting
