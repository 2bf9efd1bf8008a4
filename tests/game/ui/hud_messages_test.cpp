/*
 * Drives the in-battle HUD through kills, pickups, level ups and hits, then reads back what its
 * texts, rows and images show. A fixture builds the HUD, a zone and the announcements around one
 * shared player list. Tests add the user and bots to that list, cause an event and move time
 * forward to follow fades and returns to the pool. The user has to be set up before the feed or
 * the announcements are checked, because that step also initialises the HUD. One plain test checks
 * the text functions without building a scene.
 */
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/object_pool.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/level_up_bonuses.h"
#include "game/battle/units/damage_info.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/platform/asset_loader.h"
#include "game/data/registry/game_data.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/killfeed.h"
#include "game/ui/hud/notifications.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"
#include "tests/game/battle/match_fixture.h"
#include "tests/game/ui/hud_test_support.h"
#include "tests/support/ui_scene.h"

namespace Ostrik::Tests
{
namespace
{

using UI::CharacterDeathView;

// The shipped HUD on the user's player made from the shipped unit template, with the battle's
// player list and a zone whose reports a test makes.
class HudMessagesTest : public MatchFixture
{
protected:
    // The members below are initialised before this body runs, so ui and players are ready here.
    // The zone has to be created before the announcements are constructed, because they are handed
    // its pointer along with the address of the player list.
    HudMessagesTest()
    {
        gameUi = &BuildShippedHud(ui, scene);
        gameUi->Construct(nullptr, &endBattle, nullptr);
        zone = scene.CreateGameObject("Zone")->AddComponent<BattleRoyaleZone>();
        announcements = &ui.Get<UI::SystemNotifications>("SystemNotifications");
        announcements->Construct(&players, zone);
        runner.RunFrames(1);
    }
    // Runs while the members and the inherited world still exist. Tweens are killed first, so none
    // is left running on an object that clearing the pool removes.
    ~HudMessagesTest() override
    {
        Engine::Tweens::Of(world).KillAll();
        Engine::ObjectPool::Clear(world);
        AssetLoader::Reset(world);
    }

    // The user's player, in the battle's list, with its level and grenades working, and the HUD on it.
    Player& User()
    {
        // SetAsOwnPlayer comes before the HUD's Init, which is given a player already marked as
        // the user's. No panel is made over the unit here; a test that needs bubbles calls
        // AddUnitInfo itself.
        Player& user = Spawn("User", {0, 0, 0});
        user.SetAsOwnPlayer();
        user.LevelController->Construct(gameData, nullptr, nullptr);
        user.LevelController->Init(user);
        auto& grenades = *user.GetComponent<GrenadesController>();
        grenades.Construct(&grenadeFactory);
        grenades.Init(user);
        players.SetOurPlayer(user);
        players.AddPlayer(user);
        gameUi->Init(user);
        return user;
    }
    // Joining the list makes the bot count towards the players left, so the number of bots a test
    // makes decides which announcements it can expect. It gets no level or grenade setup, unlike
    // the user.
    Player& Bot(const std::string& name)
    {
        Player& bot = Spawn(name, {5, 0, 5});
        players.AddPlayer(bot);
        return bot;
    }
    // The damage is far above a unit's health, so one call is one death. A null killer stands for
    // the zone, and a null source leaves the feed row without a weapon icon.
    static void Kill(Character& victim, Character* killer,
                     std::shared_ptr<const IDamageSource> source = nullptr)
    {
        victim.GetDamage(DamageInfo(100000, false, {}, Engine::Ref<Character>(killer), std::move(source)));
    }

    // The live list, oldest row first. A row that is fading out is still in it, so its size counts
    // leaving rows as well, and indexes shift once a row has closed.
    const std::vector<CharacterDeathView*>& Rows() const { return gameUi->Killfeed()->Rows(); }
    // The name has to be a child of the row's template that carries a Text, since both lookups are
    // dereferenced straight away.
    static Engine::Text& Field(const CharacterDeathView& row, std::string_view name)
    {
        return *row.transform().Find(name)->gameObject().GetComponent<Engine::Text>();
    }
    static float Alpha(const CharacterDeathView& row)
    {
        return row.gameObject().GetComponent<Engine::CanvasGroup>()->alpha();
    }
    // The texts shown under a parent, in order.
    static std::vector<std::string> Shown(const Engine::Transform& under)
    {
        // Inactive children are skipped, so only texts on display count. The result keeps the
        // child order, which lets a test compare a whole list at once, including which text came
        // first.
        std::vector<std::string> texts;
        for (int i = 0; i < under.childCount(); ++i)
        {
            Engine::GameObject& child = under.GetChild(i)->gameObject();
            if (child.activeSelf())
                texts.push_back(child.GetComponentInChildren<Engine::Text>()->text());
        }
        return texts;
    }
    std::vector<std::string> Announced() const
    {
        return Shown(ui.Get("SystemNotificationsTexts").transform());
    }
    // Suits tests with a single panel up. The test with two panels goes through the user's own
    // component instead, as each panel carries its own notifications.
    std::vector<std::string> Bubbles() const { return Shown(ui.Get("TextNotifications").transform()); }

    // Declared before ui and so destroyed after it; the announcements are given its address.
    BattlePlayers players;
    Grenade::Factory grenadeFactory{world, Services()};
    BattleRoyaleZone* zone = nullptr;
    OstrikTest::UiScene ui{world, 0.02};
    UI::GameUI* gameUi = nullptr;
    UI::SystemNotifications* announcements = nullptr;
};

// Each case kills a fresh bot, because a dead one cannot give a second row. No time passes between
// the kills, so all four rows are still listed at the end. The first two cases share one weapon,
// which leaves the killer as the difference between them.
TEST_F(HudMessagesTest, ARowNamesKillerWeaponAndVictimAndHidesTheKillerOfTheZoneAndOfZombies)
{
    Player& user = User();
    Player& other = Bot("Other");
    Zombie& zombie = Spawn<Zombie>("Zombie", {9, 0, 9});
    const auto weapon = Range(WeaponId::M4A4);
    Load(*weapon);
    // The zone's source gets a sprite of its own, so the icon check has a distinct object to find
    // in the row.
    auto zoneSource = std::make_shared<BattleRoyaleZone::Source>();
    zoneSource->icon = std::make_shared<Engine::Sprite>();

    struct Case
    {
        const char* what;
        Character* killer;
        std::shared_ptr<const IDamageSource> source;
        bool killerShown;
    };
    const Case cases[] = {
        {"the user's kill", &user, weapon, true},
        {"a bot's kill", &other, weapon, true},
        {"the zone", nullptr, zoneSource, false},
        {"a zombie", &zombie, nullptr, false},
    };
    std::vector<Engine::Color> killerColours;
    for (const Case& c : cases)
    {
        Player& victim = Bot(std::string("Victim of ") + c.what);
        Kill(victim, c.killer, c.source);
        ASSERT_FALSE(Rows().empty()) << c.what;
        const CharacterDeathView& row = *Rows().back();
        EXPECT_EQ(Field(row, "Victim").text(), victim.Name()) << c.what;
        EXPECT_EQ(Field(row, "Killer").gameObject().activeSelf(), c.killerShown) << c.what;
        // The name is compared only for a shown killer. The zone case has a null killer, and
        // reading its name would dereference null.
        if (c.killerShown)
        {
            EXPECT_EQ(Field(row, "Killer").text(), c.killer->Name()) << c.what;
        }
        // The zombie case has no source, so its row must have a null sprite rather than keep an
        // icon from somewhere else.
        const auto& icon =
            row.transform().Find("KillWeapon")->gameObject().GetComponent<Engine::Image>()->sprite();
        EXPECT_EQ(icon, c.source != nullptr ? c.source->GrayscaleIcon() : nullptr) << c.what;
        killerColours.push_back(Field(row, "Killer").color());
    }
    // Indexes follow the table: 0 is the user, 1 the other bot, 2 the zone. The zone's hidden
    // killer field keeps the ordinary colour, so equal colours at 1 and 2 show that just the
    // user's kills are tinted.
    EXPECT_NE(killerColours[0], killerColours[1]) << "the user's kills name the killer in the user colour";
    EXPECT_EQ(killerColours[1], killerColours[2]);
    EXPECT_EQ(Rows().size(), 4u);

    // Killer and weapon are those of the first case, which did add a row, so the kind of victim
    // alone keeps this death out of the feed.
    Kill(zombie, &user, weapon);
    EXPECT_EQ(Rows().size(), 4u) << "zombie deaths never appear";
}

// Hiding is applied again to rows already on their way out, which restarts their fade. Counting
// from the fifth death at 0 s, the seventh comes at 0.5 s and restarts rows 0 and 1, so they are
// still listed at 1.5 s and gone by 1.9 s.
TEST_F(HudMessagesTest, TheFifthDeathPushesTheOldestRowOutAndALaterOneHidesTheLeavingRowsAgain)
{
    User();
    std::vector<Player*> bots;
    // Seven victims and one killer: bots[7] makes the kills and has to stay alive throughout.
    for (int i = 0; i < 8; ++i)
        bots.push_back(&Bot("Bot" + std::to_string(i)));
    for (int i = 0; i < 4; ++i)
        Kill(*bots[i], bots[7]);
    for (const CharacterDeathView* row : Rows())
        EXPECT_FALSE(row->IsHiding()) << "four rows fit";

    Kill(*bots[4], bots[7]);
    ASSERT_EQ(Rows().size(), 5u) << "a leaving row stays listed until it closes";
    EXPECT_TRUE(Rows()[0]->IsHiding()) << "the oldest row starts fading at the fifth";
    for (std::size_t i = 1; i < Rows().size(); ++i)
        EXPECT_FALSE(Rows()[i]->IsHiding());

    // The sixth death follows with no time in between, so row 0 is still listed and the next one
    // to leave is at index 1.
    Kill(*bots[5], bots[7]);
    EXPECT_TRUE(Rows()[1]->IsHiding());
    Seconds(0.5);
    // Kept as a pointer because index 0 would name a different row as soon as the oldest one
    // closed.
    const CharacterDeathView* oldest = Rows()[0];
    Kill(*bots[6], bots[7]);
    ASSERT_EQ(Rows().size(), 7u);
    EXPECT_TRUE(Rows()[2]->IsHiding());
    Seconds(1.0);
    EXPECT_EQ(Rows()[0], oldest) << "hidden again half a second in, it fades for a whole second more";
    Seconds(0.4);
    // Seven rows less the three told to hide leaves four. They are under two seconds old, too
    // young to fade out by themselves.
    EXPECT_EQ(Rows().size(), 4u);
    for (const CharacterDeathView* row : Rows())
        EXPECT_FALSE(row->IsHiding());
}

// Follows one row from fade-in to its return to the pool, with a second row added a second later.
// At the last check the first is about 5.4 s old and gone, while the second is about 4.4 s old and
// still listed.
TEST_F(HudMessagesTest, ARowLivesItsTimesWhileTheColumnClosesUpBehindIt)
{
    User();
    Player& killer = Bot("Killer");
    Kill(Bot("First"), &killer);
    runner.RunFrames(1);
    CharacterDeathView* first = Rows().front();
    // Read after a frame has run, so the column has had the chance to place the row. Screen y
    // grows upwards: a lower row has a smaller y, and the gap between rows is 6.
    const float top = first->transform().position().y;
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Alpha(*first), 1.0f) << "faded in over a second";
    Kill(Bot("Second"), &killer);
    runner.RunFrames(1);
    CharacterDeathView* second = Rows().back();
    EXPECT_NEAR(top - second->transform().position().y, first->Height() + 6.0f, 1e-3f)
        << "the newer row sits below the older one";

    Seconds(3.5);  // 4.5 s: the first row is fading out
    EXPECT_GT(Alpha(*first), 0.0f);
    EXPECT_LT(Alpha(*first), 1.0f);
    EXPECT_EQ(Rows().size(), 2u);
    Seconds(0.9);  // 5.4 s: faded and folded away
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows().front(), second);
    EXPECT_NEAR(second->transform().position().y, top, 1e-3f) << "the rows below move up";
    // The pointer is still good after the row has left the list, because the pool keeps the object
    // instead of destroying it.
    EXPECT_FALSE(Engine::ObjectPool::IsSpawned(&first->gameObject())) << "back in the pool";
}

// The first death leaves two marks on the row: a hidden killer field, because a zombie did it, and
// the height folded away as it closed. The second death has to undo both.
TEST_F(HudMessagesTest, ARowTakenFromThePoolShowsItsNextDeathWhole)
{
    User();
    Zombie& zombie = Spawn<Zombie>("Zombie", {9, 0, 9});
    Kill(Bot("Bitten"), &zombie);
    CharacterDeathView* row = Rows().front();
    Seconds(5.5);
    ASSERT_TRUE(Rows().empty());

    Player& shooter = Bot("Shooter");
    Kill(Bot("Shot"), &shooter);
    ASSERT_EQ(Rows().size(), 1u);
    // Without the same object coming back, the checks below would pass on a new row and prove
    // nothing about reuse.
    ASSERT_EQ(Rows().front(), row) << "the pooled row is used again";
    EXPECT_TRUE(Field(*row, "Killer").gameObject().activeSelf());
    EXPECT_EQ(Field(*row, "Killer").text(), "Shooter");
    EXPECT_FLOAT_EQ(row->gameObject().GetComponent<Engine::RectTransform>()->sizeDelta().y, row->Height())
        << "the fold of its last use is undone";
    // Guards the check above, which would also hold if both heights were zero.
    EXPECT_GT(row->Height(), 0.0f);
}

// The level up puts a real bubble on screen first, so the empty list after the death shows that it
// was removed and not that none had existed.
TEST_F(HudMessagesTest, TheUsersDeathShowsInTheFeedAndEndsTheTextsOverThePlayer)
{
    Player& user = User();
    gameUi->AddUnitInfo(user);
    Player& killer = Bot("Killer");
    // Exactly one level's worth of experience, so one bubble is expected.
    user.LevelController->AddExperience(static_cast<float>(user.LevelController->ExperiencePerLevel()));
    ASSERT_EQ(Bubbles(), std::vector<std::string>{"Level Up!"});
    auto& texts = ui.Get<UI::PlayerTextNotifications>("TextNotifications");

    Kill(user, &killer);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Field(*Rows()[0], "Victim").text(), "User");
    EXPECT_EQ(Field(*Rows()[0], "Killer").text(), "Killer");
    EXPECT_TRUE(Bubbles().empty()) << "the user's death stops every bubble";
    UI::BubbleNotification* late = texts.SpawnBubbleNotification("late", Engine::Color::white(),
                                                                 ui.Get("TextNotifications").transform());
    // The call still returns an object for a dead player, but one already back in the pool. A
    // result that is not null therefore does not mean that a bubble is showing.
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(Engine::ObjectPool::IsSpawned(&late->gameObject()))
        << "a bubble for a dead player never shows";
    EXPECT_TRUE(Bubbles().empty());
}

// Texts are compared letter for letter. The players-left text speaks at 2, 5 and 10 and is empty
// for the neighbouring counts, while the combo text starts at 2 and keeps its last form from 4
// upwards.
TEST(SystemNotificationsTest, AnnouncementTexts)
{
    struct Case
    {
        int count;
        const char* players;
        const char* combo;
    };
    const Case cases[] = {{1, "", ""},
                          {2, "Duel!", "Double Kill!"},
                          {3, "", "Tripple Kill!"},
                          {4, "", "Legendary Kill!!!"},
                          {5, "5 heroes left!", "Legendary Kill!!!"},
                          {6, "", "Legendary Kill!!!"},
                          {10, "10 heroes left!", "Legendary Kill!!!"},
                          {11, "", "Legendary Kill!!!"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(UI::SystemNotifications::PlayersLeftText(c.count), c.players) << c.count;
        EXPECT_EQ(UI::SystemNotifications::ComboText(c.count), c.combo) << c.count;
    }
    EXPECT_EQ(UI::PlayerTextNotifications::GrenadesText(1), "+1 grenade");
    EXPECT_EQ(UI::PlayerTextNotifications::GrenadesText(3), "+3 grenades");
}

// The user and nine bots make ten. Five kills by bots[8] bring that to five, and three by the user
// to two: the user and bots[8]. The bot's five kills in a row bring no combo text, so combos
// belong to the user's kills.
TEST_F(HudMessagesTest, PlayersLeftAreAnnouncedFromASecondInAndTheZoneAndCombosAtOnce)
{
    Player& user = User();
    std::vector<Player*> bots;
    for (int i = 0; i < 9; ++i)
        bots.push_back(&Bot("Bot" + std::to_string(i)));
    Seconds(0.9);
    EXPECT_TRUE(Announced().empty()) << "the count waits a second";
    Seconds(0.2);
    EXPECT_EQ(Announced(), std::vector<std::string>{"10 heroes left!"}) << "the count at that moment counts";

    Seconds(3.0);
    ASSERT_TRUE(Announced().empty()) << "each announcement goes back to the pool when it has risen away";
    Kill(*bots[0], bots[8]);
    Kill(*bots[1], bots[8]);
    Kill(*bots[2], bots[8]);
    Kill(*bots[3], bots[8]);
    EXPECT_TRUE(Announced().empty()) << "nine to seven and six say nothing";
    Kill(*bots[4], bots[8]);
    EXPECT_EQ(Announced(), std::vector<std::string>{"5 heroes left!"});

    // The zone's events are fired by hand, so the texts appear without the zone having to move.
    zone->OnZoneMovingStarted.Invoke();
    zone->OnZoneMovingFinished.Invoke();
    Kill(*bots[5], &user);
    Kill(*bots[6], &user);
    // The user's two kills leave four and then three players, counts with no text of their own, so
    // the combo is the one line they add.
    EXPECT_EQ(Announced(), (std::vector<std::string>{"5 heroes left!", "Danger! Zone is spreading!",
                                                     "Virus has stopped", "Double Kill!"}));
    Kill(*bots[7], &user);
    const auto shown = Announced();
    // Makes sure that stepping back two from the end is valid. Only the last two texts are
    // compared, since earlier ones may still be rising.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 2, shown.end()),
              (std::vector<std::string>{"Duel!", "Tripple Kill!"}))
        << "two left, then the third kill in a row";
}

// The bot's panel is added first and is therefore child 0, the user's child 1. The steps then act
// on the user, and each must produce just its own text.
TEST_F(HudMessagesTest, TextsOverTheUsersPlayerFollowItsLevelBonusesAndPickups)
{
    Player& bot = Bot("Bot");
    gameUi->AddUnitInfo(bot);
    Player& user = User();
    gameUi->AddUnitInfo(user);
    Engine::Transform& panels = ui.Get("WorldUi").transform();
    ASSERT_EQ(panels.childCount(), 2);
    auto* botTexts = panels.GetChild(0)->gameObject().GetComponentInChildren<UI::PlayerTextNotifications>();
    auto* userTexts = panels.GetChild(1)->gameObject().GetComponentInChildren<UI::PlayerTextNotifications>();
    EXPECT_FALSE(botTexts->IsInitialized()) << "a bot's panel never talks";
    ASSERT_TRUE(userTexts->IsInitialized());
    EXPECT_TRUE(Shown(userTexts->transform()).empty()) << "the empty ammunition of the start says nothing";

    // Two separate objects of the same weapon: collecting the first gives its name, collecting the
    // second gives ammunition.
    const auto gun = Range(WeaponId::M4A4);
    const auto again = Range(WeaponId::M4A4);
    Load(*gun);
    Load(*again);
    WeaponController& weapons = *user.WeaponController();
    GrenadesController& grenades = *user.GetComponent<GrenadesController>();
    const auto passive =
        std::make_shared<DamageBonus>(LevelUpBonusKind::DamageBonus, data->DamageLevelUpBonus(), 1);
    const auto other = std::make_shared<ArmorBonus>(*data, 1);
    // These two checks keep the table honest, since a passive bonus is expected to show its name
    // and the other kind to show nothing.
    ASSERT_TRUE(passive->IsPassive());
    ASSERT_FALSE(other->IsPassive());
    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> shown;
    };
    // The order matters: the repeated weapon needs the first one collected, and running out needs
    // the ammunition those two steps gave. The expected texts are built together with the table,
    // before any step runs.
    const Step steps[] = {
        {"a new weapon", [&] { weapons.CollectWeapon(gun); }, {gun->Name}},
        {"the same weapon again",
         [&] { weapons.CollectWeapon(again); },
         {"+" + std::to_string(gun->Data().initialAmmo) + " ammo"}},
        {"the ammunition running out", [&] { weapons.SetAmmo(0); }, {"No ammo"}},
        {"one grenade", [&] { grenades.AddGrenades(GrenadeId::GRENADE, 1); }, {"+1 grenade"}},
        {"three grenades", [&] { grenades.AddGrenades(GrenadeId::GRENADE, 3); }, {"+3 grenades"}},
        {"a passive bonus", [&] { user.LevelController->SelectBonus(passive); }, {passive->Name()}},
        {"another bonus", [&] { user.LevelController->SelectBonus(other); }, {}},
        {"a level",
         [&] {
             user.LevelController->AddExperience(
                 static_cast<float>(user.LevelController->ExperiencePerLevel()));
         },
         {"Level Up!"}},
    };
    for (const Step& step : steps)
    {
        step.act();
        EXPECT_EQ(Shown(userTexts->transform()), step.shown) << step.what;
        // Longer than a bubble lives, so the next step starts from an empty panel and its list
        // holds no leftovers.
        Seconds(2.0);
        ASSERT_TRUE(Shown(userTexts->transform()).empty()) << "each bubble goes after " << step.what;
    }
}

// The steps add up to 0.4 s at the peak, 0.8 s back at rest, 1.0 s fully risen, 1.6 s still
// waiting and 1.8 s gone. The second round repeats them on the same object, whose scale was shrunk
// at the end of the first.
TEST_F(HudMessagesTest, ABubblePopsFromItsTemplateScaleEachTimeItIsUsed)
{
    Player& user = User();
    gameUi->AddUnitInfo(user);
    auto& texts = ui.Get<UI::PlayerTextNotifications>("TextNotifications");
    Engine::Transform& parent = ui.Get("TextNotifications").transform();
    UI::BubbleNotification* first = texts.SpawnBubbleNotification("one", Engine::Color::white(), parent);
    ASSERT_NE(first, nullptr);
    // Taken once, before the first use ends, so both rounds are measured against the same scale.
    const Engine::Vector3 rest = first->RestScale();
    for (int use = 0; use < 2; ++use)
    {
        // The first bubble was spawned before the loop; asking for another in round 0 would put
        // two on screen and defeat the reuse check.
        UI::BubbleNotification* bubble =
            use == 0 ? first : texts.SpawnBubbleNotification("two", Engine::Color::white(), parent);
        ASSERT_EQ(bubble, first) << "the pooled bubble is used again";
        Engine::Transform& text = bubble->Text()->transform();
        EXPECT_EQ(text.localScale(), rest);
        Seconds(0.4);
        EXPECT_NEAR(text.localScale().x, 1.1f * rest.x, 1e-3f) << "use " << use << " pops to 110 %";
        Seconds(0.4);
        EXPECT_NEAR(text.localScale().x, rest.x, 1e-3f);
        Seconds(0.2);
        EXPECT_NEAR(text.localPosition().y, 25.0f, 1e-3f) << "risen in a second";
        Seconds(0.6);
        EXPECT_TRUE(bubble->IsShowing()) << "waiting before it shrinks away";
        Seconds(0.2);
        EXPECT_FALSE(Engine::ObjectPool::IsSpawned(&bubble->gameObject())) << "gone after 1.5 s and the wait";
    }
}

// The flash takes 0.1 s to reach full and is clear again 0.4 s after that. The second hit must
// reset it within the call itself, as no frame runs before the check.
TEST_F(HudMessagesTest, EachHitRestartsTheFlashFromClear)
{
    Player& user = User();
    auto& flash = ui.Get<Engine::Image>("DamageFade");
    EXPECT_FLOAT_EQ(flash.alpha(), 0.0f);
    user.GetDamage(DamageInfo(10, false, {}, {}, nullptr));
    Seconds(0.06);
    const float rising = flash.alpha();
    // Both bounds matter: the second hit has to interrupt a flash that is partly up, or finding it
    // clear afterwards would show nothing.
    EXPECT_GT(rising, 0.0f);
    EXPECT_LT(rising, 1.0f);
    user.GetDamage(DamageInfo(10, false, {}, {}, nullptr));
    EXPECT_FLOAT_EQ(flash.alpha(), 0.0f) << "a second hit 0.06 s later starts again from clear";
    Seconds(0.1);
    EXPECT_NEAR(flash.alpha(), 1.0f, 1e-3f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(flash.alpha(), 0.0f);
}

}  // namespace
}  // namespace Ostrik::Tests
