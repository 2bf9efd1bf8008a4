/*
 * Checks how a battle participant is put together and what its kills and death set off, using the
 * shipped player template and heroes. Tests take one of two main paths: Participant instantiates,
 * injects and initialises a player directly, while Factory wires a PlayerFactory whose callbacks
 * lead back into the same Inject and also add input or AI. Both paths share the fixture's grid and
 * game data, but just the factory path fills battlePlayers. The flag recordCues is read during
 * injection, so it has to be set before a player is made. The final tests cover the factory's
 * settings table and a bot's dead zone signal.
 */
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/services/analytics_sink.h"
#include "game/battle/match/battle_players.h"
#include "game/battle/match/bot_controls.h"
#include "game/battle/match/player_ai.h"
#include "game/battle/match/player_factory.h"
#include "game/battle/units/character_sounds.h"
#include "game/battle/units/grenades_aiming_renderer.h"
#include "game/battle/units/level_controller.h"
#include "game/battle/units/move_direction_point.h"
#include "game/battle/units/player_input_controller.h"
#include "game/battle/units/range_renderer.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/target_circle.h"
#include "game/battle/units/weapon_reloading_renderer.h"
#include "game/core/meta/hero.h"
#include "game/core/platform/analytics.h"
#include "game/core/shared/content_file.h"
#include "game/core/shared/parents_service.h"
#include "tests/game/battle/match_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// An audio controller that keeps the cues its unit plays.
class CueRecorder final : public ICharacterPart, public ICharacterSounds
{
public:
    void Init(Character&) override {}
    // Cues given as sound data or as a clip are dropped; the tests here compare SoundId values
    // alone.
    void Play(const Data::Sound&) override {}
    void Play(SoundId sound) override { cues.push_back(sound); }
    void Play(const Engine::AudioClipPtr&) override {}
    std::vector<SoundId> cues;
};

// Participants from the shipped player template and core heroes without a user.
class ParticipantTest : public MatchFixture
{
protected:
    // The factory puts players under one transform and their indicators under the other, so tests
    // can count each kind by looking at the children.
    ParticipantTest()
    {
        auto* root = scene.CreateGameObject("Parents");
        ParentsService::Parents p;
        p.players = &scene.CreateGameObject("Players", &root->transform())->transform();
        p.other = &scene.CreateGameObject("Other", &root->transform())->transform();
        parents = root->AddComponent<ParentsService>();
        parents->Configure(p);
    }

    // Passive levels in the hero's list order; the missing ones stay at 0.
    std::shared_ptr<Hero> MakeHero(HeroId id, int level = 1, const std::vector<int>& passives = {})
    {
        // The source captures a copy of the pointer, so the hero keeps the data that was current
        // when it was made, even if the fixture's data is replaced later.
        const auto shipped = data;
        const GameDataSource source = [shipped] { return shipped; };
        auto hero = Hero::Factory(source, HeroPassive::Factory(source))
                        .Create(API::HeroDto(EnumExtensions::GameDataId(id), level, 0, false), nullptr);
        // Each passive gets a level explicitly, and a passive at level 0 is locked. For example
        // {1} on a hero with three passives gives 1, 0, 0; levels beyond the hero's list are
        // ignored.
        for (std::size_t i = 0; i < hero->Passives().size(); ++i)
            hero->Passives()[i]->SetLevel(i < passives.size() ? passives[i] : 0);
        return hero;
    }

    // What the battle's assembly gives a newly built participant or indicator.
    void Inject(Engine::GameObject& object)
    {
        // One function serves players and indicators alike: each lookup yields null on an object
        // of another kind, and that branch is skipped. It has to run before Init, which relies on
        // the services given here.
        if (auto* player = object.GetComponent<Player>())
        {
            player->Construct(gameData, nullptr, &endBattle);
            player->Construct(&grid);
            player->SetLayers(layers);
            player->WeaponController()->Construct(&audio);
            player->TargetController()->Construct(&grid, layers);
            if (player->LevelController != nullptr)
                player->LevelController->Construct(gameData, nullptr, nullptr);
            if (player->SkillsController != nullptr)
                player->SkillsController->Construct(gameData);
            if (recordCues)
            {
                // The parts are copied, changed and set back. This too must happen before Init, so
                // that the unit takes the recorder as its audio controller.
                Character::Parts parts = player->GetParts();
                // The unit keeps this address, so the recorders live in a deque, where adding one
                // at the end leaves the earlier ones in place.
                parts.audioController = &cues.emplace_back();
                player->SetParts(parts);
            }
        }
        if (auto* range = object.GetComponent<RangeRenderer>())
            range->Construct(nullptr, parents->Other());
        if (auto* grenades = object.GetComponent<GrenadesAimingRenderer>())
            grenades->Construct(layers);
    }

    // A participant made as the factory makes it, without the factory's extras.
    Player& Participant(const std::string& name, std::shared_ptr<Hero> hero, Engine::Vector3 at = {})
    {
        // The order matters: the template is instantiated, then given its services, and only then
        // initialised with a name and a hero. Such a player has no input, no AI and no place in
        // battlePlayers.
        Engine::GameObject* object = scene.Instantiate(*templates.Find("Prefabs/Player"), at, {});
        Inject(*object);
        Player& player = *object->GetComponent<Player>();
        player.Init(name, std::move(hero));
        return player;
    }

    static void Kill(Character& killer, Character& victim)
    {
        // The damage far exceeds any health used here, and it names the killer as its source,
        // which is how the kill gets credited. ChangeHealth with null arguments would leave nobody
        // to reward.
        victim.GetDamage(DamageInfo(1000000, false, {}, Engine::Ref<Character>(&killer), nullptr));
    }

    PlayerFactorySettings Settings() const
    {
        // All heroes share the one player template, so a test can create any of them without
        // caring about models.
        PlayerFactorySettings settings;
        for (const auto& member : Data::EnumMembers<HeroId>::Members())
            settings.heroesModels.push_back({member.value, "Prefabs/Player"});
        settings.rangeRenderer = "Prefabs/RangeRenderer";
        settings.grenadesAimingRenderer = "Prefabs/GrenadesAimingRenderer";
        settings.moveDirectionPoint = "Prefabs/MoveDirectionPoint";
        settings.weaponReloadingRenderer = "Prefabs/WeaponReloadingRenderer";
        return settings;
    }

    // A factory wired to this fixture; `extra` templates stand beside the shipped ones.
    PlayerFactory& Factory(PlayerFactorySettings settings,
                           std::map<std::string, std::shared_ptr<const Engine::Template>> extra = {})
    {
        // Emplacing destroys the factory of an earlier call, so a reference returned before is
        // dead after the next one. Players already made stay in the scene and in battlePlayers.
        factory.emplace(std::move(settings));
        PlayerInstantiator instantiator;
        // The map is captured by value because the callback outlives this call's argument. Extra
        // templates are looked up first, so one that has a shipped name would hide the shipped
        // one.
        instantiator.findTemplate = [this, extra](const std::string& name)
        {
            const auto it = extra.find(name);
            return it != extra.end() ? it->second : templates.Find(name);
        };
        instantiator.inject = [this](Engine::GameObject& object) { Inject(object); };
        instantiator.addInput = [this](Player& player)
        {
            // The control flag is noted before the input component exists, which lets a test see
            // the state the player had while the factory was still building it.
            controlledWhileCreating.push_back(player.IsControlled().Value());
            player.gameObject().AddComponent<PlayerInputController>()->Construct(nullptr, nullptr,
                                                                                 &endBattle);
        };
        instantiator.addAi = [this](Player& player)
        {
            auto* ai = player.gameObject().AddComponent<AI::PlayerAi>();
            ai->Construct(gameData, &grid, &rangeWeapons, layers, nullptr, &endBattle, nullptr);
        };
        factory->Construct(std::move(instantiator), *parents, battlePlayers);
        return *factory;
    }

    template <class T>
    std::vector<T*> UnderOther() const
    {
        // The argument true takes in inactive objects as well, so an indicator that is hidden at
        // the start is still counted.
        return parents->Other()->gameObject().GetComponentsInChildren<T>(true);
    }

    ParentsService* parents = nullptr;
    BattlePlayers battlePlayers;
    std::optional<PlayerFactory> factory;
    std::vector<bool> controlledWhileCreating;
    // Read by Inject; setting it does nothing for players that already exist.
    bool recordCues = false;
    // One recorder for each player injected while recordCues is set, in the order of creation.
    std::deque<CueRecorder> cues;
};

TEST_F(ParticipantTest, StatsComeFromTheHeroAndOnlyUnlockedPassivesAct)
{
    // No passive levels are given, so all of them are 0 and the player's stats should equal the
    // hero's own.
    const auto hero = MakeHero(HeroId::Jack, 4);
    Player& plain = Participant("Plain", hero);
    EXPECT_EQ(plain.Hero(), hero);
    EXPECT_EQ(plain.HeroName(), hero->Name());
    EXPECT_FLOAT_EQ(plain.Stats()->MaxHealth.Value(), hero->Health().Value());
    EXPECT_FLOAT_EQ(plain.Stats()->MaxArmor.Value(), hero->MaxArmor());
    EXPECT_EQ(
        plain.ExpiriencePerKill(),
        data->GetCharacterStats(EnumExtensions::GameDataId(CharacterStatsId::Player)).expiriencePerKill);
    EXPECT_TRUE(plain.Conditions().empty());

    // Jack's list: run speed, deadly healing, crit damage.
    const auto boosted = MakeHero(HeroId::Jack, 4, {1, 0, 0});
    // Levels are assigned by position, so the test first makes sure that the first entry really is
    // the run speed passive.
    ASSERT_EQ(boosted->Passives()[0]->Data().type, Data::PassiveType::RunSpeedJack);
    Player& fast = Participant("Fast", boosted);
    EXPECT_GT(fast.Stats()->MoveSpeed.Value(), plain.Stats()->MoveSpeed.Value());
    EXPECT_TRUE(fast.Conditions().empty()) << "deadly healing is at level 0";
    // Both the injection and Init have the chance to deal with the grid; a player filed twice
    // would make this 3 or more.
    EXPECT_EQ(grid.Players().size(), 2u) << "each participant is filed once";
}

TEST_F(ParticipantTest, BareHandsUnlessAPassiveGaveAWeapon)
{
    struct Case
    {
        HeroId hero;
        std::vector<int> passives;
        WeaponId expected;
    };
    // This hero is built just to read the order of its passives. Level 1 goes to the cold weapon
    // passive wherever it stands in the list, and 0 to the others.
    const auto katana = MakeHero(HeroId::KilYong);
    std::vector<int> katanaLevels;
    for (const auto& passive : katana->Passives())
        katanaLevels.push_back(passive->Data().type == Data::PassiveType::ColdWeaponDamageKilYong ? 1 : 0);
    const Case cases[] = {
        {HeroId::Jack, {}, WeaponId::PUNCH},
        {HeroId::KilYong, {}, WeaponId::PUNCH},
        {HeroId::KilYong, katanaLevels, WeaponId::KATANA},
    };
    for (const Case& c : cases)
    {
        Player& player = Participant("P", MakeHero(c.hero, 1, c.passives));
        const auto& weapon = player.WeaponController()->CurrentWeapon();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->Id, EnumExtensions::GameDataId(c.expected)) << static_cast<int>(c.hero);
    }
}

TEST_F(ParticipantTest, AKillRaisesTheEventThenAddsExperienceThenHealsInPoints)
{
    // The field heal is the setting on the killer, and healed is the number of health points the
    // kill should really give back.
    struct Case
    {
        bool zombie;
        int heal;
        int healed;
    };
    const Case cases[] = {
        {false, 5, 5},
        {false, 0, 0},
        {true, 5, 0},
    };
    for (const Case& c : cases)
    {
        Player& killer = Participant("Killer", MakeHero(HeroId::Jack));
        killer.Stats()->PercentHealPerPlayerKill = c.heal;
        // Without this loss the killer would be at full health and the heal would be cut off at
        // the maximum.
        killer.ChangeHealth(-100, nullptr, nullptr);
        const int before = killer.Stats()->Health().Value();
        std::vector<std::string> order;
        killer.OnEnemyKilled.Add([&](const DeathInfo&) { order.push_back("killed"); });
        float added = 0.0f;
        killer.LevelController->OnExperienceAdded.Add(
            [&](float amount)
            {
                order.push_back("experience");
                added = amount;
            });
        auto health = killer.Stats()->Health().Subscribe([&](int) { order.push_back("health"); });
        // Subscribing to health delivers the current value at once, which would put a "health"
        // entry at the front; clearing drops it so that only the kill is recorded.
        order.clear();
        Character* victim = nullptr;
        // A zombie gives experience but no healing, even when the killer's heal setting is 5.
        if (c.zombie)
            victim = &Spawn<Zombie>("Zombie", {3, 0, 0});
        else
            victim = &Participant("Bot", MakeHero(HeroId::Grim), {3, 0, 0});
        const int worth = victim->ExpiriencePerKill();
        ASSERT_GT(worth, 0);
        Kill(killer, *victim);
        // A heal of nothing must not raise a health event either, so the third entry is expected
        // only when points are given.
        const std::vector<std::string> expected =
            c.healed != 0 ? std::vector<std::string>{"killed", "experience", "health"}
                          : std::vector<std::string>{"killed", "experience"};
        EXPECT_EQ(order, expected) << c.zombie << " " << c.heal;
        // The setting is called a percentage but is added as points: 5 gives 5, whatever the
        // hero's maximum health is.
        EXPECT_EQ(killer.Stats()->Health().Value(), before + c.healed) << c.zombie << " " << c.heal;
        EXPECT_FLOAT_EQ(added, static_cast<float>(worth)) << "the victim's own worth";
        // The subscription writes to this pass's local list, so it ends before the list goes away.
        health.Dispose();
    }
}

TEST_F(ParticipantTest, HealAtNinetyEightOfAHundredGivesAHundred)
{
    Player& killer = MakePlayer("Killer", 100.0f);
    ASSERT_EQ(killer.Stats()->MaxHealth.IntValue(), 100);
    // From 98 a heal of 5 would reach 103; the maximum cuts it to 100.
    killer.ChangeHealth(-2, nullptr, nullptr);
    killer.Stats()->PercentHealPerPlayerKill = 5;
    Kill(killer, MakePlayer("Bot", 100.0f, {2, 0, 0}));
    EXPECT_EQ(killer.Stats()->Health().Value(), 100);
}

TEST_F(ParticipantTest, OnlyTheUsersPlayerKillsAreReportedWithTheDistanceRoundedHalfToEven)
{
    Engine::RecordingAnalyticsSink sink;
    // The connection is global state that points at a local sink. Reset below takes it away again
    // before the sink is destroyed and before another test runs.
    Analytics::Connect({&sink, nullptr, nullptr, nullptr});
    Player& user = Participant("User", MakeHero(HeroId::Jack, 7));
    user.SetAsOwnPlayer();
    Player& bot = Participant("Bot", MakeHero(HeroId::Grim, 3), {10, 0, 0});
    // Neither of these two kills may be reported: the first is made by a bot, the second has a
    // zombie as its victim. The check for exactly two events relies on them.
    Kill(bot, Participant("Other", MakeHero(HeroId::Mike), {12, 0, 0}));
    Kill(user, Spawn<Zombie>("Zombie", {1, 0, 0}));
    // The in-battle level reported already counts the kill's own experience.
    std::vector<std::int64_t> levels;
    // The user stands at the origin, so x is the distance. Both values lie halfway, which tells
    // the rounding rules apart: half to even gives 2 and 4, while rounding half up would give 3
    // and 4.
    for (const float x : {2.5f, 3.5f})
    {
        Kill(user, Participant("Target", MakeHero(HeroId::Grim, 3), {x, 0, 0}));
        // Read after the kill, because the reported level already includes the experience it
        // brought.
        levels.push_back(user.LevelController->Level().Value());
    }
    Analytics::Reset();
    std::vector<Engine::AnalyticsEvent> kills;
    // The sink may hold events of other kinds, so they are filtered by name before they are
    // counted.
    for (const auto& event : sink.Events())
        if (event.name == "char_kills_bot")
            kills.push_back(event);
    ASSERT_EQ(kills.size(), 2u) << "no bot's kill, no zombie";
    const std::string weapon = user.WeaponController()->CurrentWeapon()->Name;
    ASSERT_FALSE(weapon.empty());
    const std::int64_t distances[] = {2, 4};
    for (std::size_t i = 0; i < kills.size(); ++i)
    {
        // The killer's hero level 7 and the victim's 3 differ on purpose in value, so a swap of
        // the two would fail the comparison.
        const Engine::AnalyticsEvent expected{"char_kills_bot",
                                              {{"hero_level", std::int64_t{7}},
                                               {"hero_battle_level", levels[i]},
                                               {"killer_hero_weapon", weapon},
                                               {"hero_target_distance", distances[i]},
                                               {"target_hero_level", std::int64_t{3}}}};
        EXPECT_EQ(kills[i], expected) << i;
    }
    // If the level did not rise between the two kills, the check above could not tell a fresh
    // value from a stale one.
    EXPECT_NE(levels[0], levels[1]);
}

TEST_F(ParticipantTest, ABotsDeathPlaysItsDeathCueButTheUsersDoesNot)
{
    // Has to come before the first Participant, as the recorder is put in during injection.
    recordCues = true;
    Player& user = Participant("User", MakeHero(HeroId::Jack));
    user.SetAsOwnPlayer();
    Player& bot = Participant("Bot", MakeHero(HeroId::Grim));
    Kill(bot, user);
    Kill(Spawn<Zombie>("Zombie", {}), bot);
    // The zombie comes from Spawn and not from Inject, so it has no recorder: entry 0 belongs to
    // the user and entry 1 to the bot.
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_TRUE(cues[0].cues.empty());
    // The comparison is exact, so the bot may play its death cue only once and no other SoundId
    // cue, not even for its own kill.
    EXPECT_EQ(cues[1].cues, std::vector<SoundId>{SoundId::Enemy_dead});
}

TEST_F(ParticipantTest, TheUserGetsInputAndIndicatorsAndBotsTheirAi)
{
    PlayerFactory& players = Factory(Settings());
    Player& user = players.Create("User", MakeHero(HeroId::Jack), {5, 0, 5}, true);
    Player& bot1 = players.Create("Bot 1", MakeHero(HeroId::Grim), {20, 0, 5}, false);
    Player& bot2 = players.Create("Bot 2", MakeHero(HeroId::Pelbo), {40, 0, 5}, false);

    // A single entry shows that input was added for one player alone, and its value shows that the
    // player was not yet controlled at that moment.
    EXPECT_EQ(controlledWhileCreating, std::vector<bool>{false});
    EXPECT_FALSE(user.IsControlled().Value()) << "not until its input controller starts";
    EXPECT_EQ(user.transform().parent(), parents->Players());
    EXPECT_EQ(user.transform().position(), Engine::Vector3(5, 0, 5));
    EXPECT_NE(user.GetComponent<PlayerInputController>(), nullptr);
    EXPECT_EQ(user.GetComponent<AI::PlayerAi>(), nullptr);
    for (Player* bot : {&bot1, &bot2})
    {
        EXPECT_EQ(bot->GetComponent<PlayerInputController>(), nullptr);
        EXPECT_NE(bot->GetComponent<AI::PlayerAi>(), nullptr);
    }
    // The range and grenade indicators are made for the user only, while each of the three players
    // gets a reload ring.
    EXPECT_EQ(UnderOther<RangeRenderer>().size(), 1u);
    EXPECT_EQ(UnderOther<GrenadesAimingRenderer>().size(), 1u);
    EXPECT_EQ(UnderOther<WeaponReloadingRenderer>().size(), 3u);
    // The list keeps the order of creation, and the last argument of Create decides which player
    // counts as ours.
    EXPECT_EQ(battlePlayers.Players(), (std::vector<Player*>{&user, &bot1, &bot2}));
    EXPECT_EQ(battlePlayers.OurPlayer(), &user);
    EXPECT_EQ(grid.Players().size(), 3u);

    // The shipped indicators come with their parts: the target ring, the reload ring's arc.
    ASSERT_NE(UnderOther<RangeRenderer>()[0]->TargetCircleTemplate, nullptr);
    for (WeaponReloadingRenderer* ring : UnderOther<WeaponReloadingRenderer>())
    {
        ASSERT_NE(ring->_reloadRenderer, nullptr);
        ASSERT_NE(ring->_reloadRenderer->material(), nullptr);
        // The ring's arc starts as a full circle of 360 degrees.
        EXPECT_EQ(ring->_reloadRenderer->material()->GetInt(WeaponReloadingRenderer::Arc), 360);
    }

    // The first frame starts the input controller, which takes control of the user's player, and
    // lets the indicators catch up with its range and position.
    runner.RunFrames(1);
    EXPECT_TRUE(user.IsControlled().Value());
    EXPECT_FALSE(bot1.IsControlled().Value());
    EXPECT_FLOAT_EQ(UnderOther<RangeRenderer>()[0]->Radius(), user.TargetController()->Range().Value())
        << "the range indicator follows the user's reach";
    ASSERT_EQ(UnderOther<MoveDirectionPoint>().size(), 1u);
    EXPECT_EQ(UnderOther<MoveDirectionPoint>()[0]->transform().position(),
              user.transform().position() + Engine::Vector3(0, MoveDirectionPoint::Lift, 0))
        << "the move marker follows the user";
}

TEST_F(ParticipantTest, TheMarkerIsLeftOutWhenTheBattleHasNoTemplateForIt)
{
    // An empty template is enough: the test counts the objects made and does not look at what they
    // hold.
    const auto marker = std::make_shared<Engine::Template>("Marker", [](Engine::GameObject&) {});
    for (const std::string name : {"", "Prefabs/NoSuchMarker", "Prefabs/Marker"})
    {
        PlayerFactorySettings settings = Settings();
        settings.moveDirectionPoint = name;
        // Indicators from earlier passes stay under the same parent, so the difference is checked
        // and not the total.
        const int before = parents->Other()->childCount();
        Factory(settings, {{"Prefabs/Marker", marker}}).Create("User", MakeHero(HeroId::Jack), {}, true);
        // The range, grenade and reload indicators, and the marker where there is one.
        EXPECT_EQ(parents->Other()->childCount() - before, name == "Prefabs/Marker" ? 4 : 3) << name;
    }
}

TEST_F(ParticipantTest, TheShippedTargetRingTakesItsInReachColours)
{
    const auto ring = templates.Find("Prefabs/TargetCircle");
    ASSERT_NE(ring, nullptr);
    auto* circle = scene.Instantiate(*ring)->GetComponent<TargetCircle>();
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(circle->_renderer, nullptr);
    const auto materials = circle->_renderer->materials();
    // The next lines index both materials, so the test stops here if the ring does not have
    // exactly two.
    ASSERT_EQ(materials.size(), 2u);
    circle->SetInRange(true);
    // The pairing is crossed: the first selected colour goes to material 1 and the second to
    // material 0.
    EXPECT_EQ(materials[1]->color(), circle->_selectedColor1);
    EXPECT_EQ(materials[0]->color(), circle->_selectedColor2);
    // If the selected and the normal colour were equal, the comparison would pass without any
    // change having been made.
    EXPECT_NE(circle->_selectedColor1, circle->_color1);
}

TEST_F(ParticipantTest, AHeroWithoutATemplateEntryIsAnErrorNamingIt)
{
    PlayerFactorySettings settings = Settings();
    // The list is cut down to Jack, so a lookup for any other hero has to fail.
    settings.heroesModels = {{HeroId::Jack, "Prefabs/Player"}};
    PlayerFactory& players = Factory(settings);
    const std::string id = EnumExtensions::GameDataId(HeroId::Grim);
    try
    {
        players.Create("Bot", MakeHero(HeroId::Grim), {}, false);
        // Reached only if Create did not throw. FAIL records the failure and returns from the test
        // without throwing, so the catch below never sees it.
        FAIL() << "no entry for the hero";
    }
    catch (const Engine::KeyNotFoundException& error)
    {
        EXPECT_NE(std::string(error.what()).find(id), std::string::npos) << error.what();
    }
    // The error must come before anything is built: no player is registered and no half-made
    // object is left under the parent.
    EXPECT_EQ(battlePlayers.Count(), 0);
    EXPECT_EQ(parents->Players()->childCount(), 0);
}

TEST_F(ParticipantTest, TheShippedTableHasEveryHeroAndNamesShippedTemplates)
{
    const auto settings = PlayerFactorySettings::Load(OSTRIK_CONTENT_DIR "/battle/PlayerFactory.json");
    // A set, so a hero listed twice counts once and cannot hide another that is absent from the
    // table.
    std::set<HeroId> heroes;
    for (const HeroModel& model : settings.heroesModels)
    {
        heroes.insert(model.Hero);
        EXPECT_NE(templates.Find(model.Model), nullptr) << model.Model;
    }
    EXPECT_EQ(heroes.size(), Data::EnumMembers<HeroId>::Members().size());
    // The move marker is not in this list, because the factory accepts a name without a template
    // for it, as an earlier test shows.
    for (const std::string& name :
         {settings.rangeRenderer, settings.grenadesAimingRenderer, settings.weaponReloadingRenderer})
        EXPECT_NE(templates.Find(name), nullptr) << name;

    // Finding a template does not prove that it works, so one player is really made for each hero
    // from the shipped table.
    PlayerFactory& players = Factory(settings);
    for (const auto& member : Data::EnumMembers<HeroId>::Members())
        players.Create(std::string(member.name), MakeHero(member.value), {}, false);
    EXPECT_EQ(battlePlayers.Count(), static_cast<int>(heroes.size()));
}

TEST_F(ParticipantTest, ABadTableNamesItsMember)
{
    // The expected member is the path of the faulty entry inside the JSON, with list positions
    // counted from zero.
    struct Case
    {
        std::string text;
        std::string member;
    };
    // An unknown hero is reported at index 1, because the entry before it is valid. An empty model
    // and an absent one give the same path, and a table without the list names the list itself.
    const Case cases[] = {
        {R"({"HeroesModels": [{"Hero": "Jack", "Model": "P"}, {"Hero": "Nobody", "Model": "P"}]})",
         "HeroesModels[1].Hero"},
        {R"({"HeroesModels": [{"Hero": "Jack", "Model": ""}]})", "HeroesModels[0].Model"},
        {R"({"HeroesModels": [{"Hero": "Jack"}]})", "HeroesModels[0].Model"},
        {R"({"RangeRenderer": "R"})", "HeroesModels"},
    };
    // One per process: several test runs may share the machine's temporary folder.
    const auto path = std::filesystem::temp_directory_path() /
                      ("ostrik_participant_table_" + std::to_string(::getpid()) + ".json");
    for (const Case& c : cases)
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. Opening it again for the next case discards the previous text.
        std::ofstream(path) << c.text;
        try
        {
            PlayerFactorySettings::Load(path.string());
            // ADD_FAILURE does not return, so the remaining cases still run and the file is still
            // removed.
            ADD_FAILURE() << c.text;
        }
        catch (const ContentException& error)
        {
            EXPECT_EQ(error.Member(), c.member) << error.what();
        }
    }
    std::filesystem::remove(path);
}

TEST_F(ParticipantTest, ABotsAiHearsWhenItStandsInTheDeadZone)
{
    Player& bot = Participant("Bot", MakeHero(HeroId::Grim));
    const auto controls = BotControlsOfPlayer::Of(bot);
    ASSERT_NE(controls.controls.inDeadZone, nullptr);
    std::vector<bool> heard;
    // Subscribing delivers the current value at once, which accounts for the leading false in the
    // expected list.
    auto sub = controls.controls.inDeadZone->Subscribe([&](bool value) { heard.push_back(value); });
    bot.InDeadZone.SetValue(true);
    // Setting the same value again must stay silent: three assignments give just two further
    // reports, true and then false.
    bot.InDeadZone.SetValue(true);
    bot.InDeadZone.SetValue(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    // The handler writes to a local list, so the subscription is ended before that list goes out
    // of scope.
    sub.Dispose();
}

}  // namespace
}  // namespace Ostrik::Tests
