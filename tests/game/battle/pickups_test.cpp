// Pickups: standing on them, the ring, the flight, what each kind gives, drops, and the factory.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/services/analytics_sink.h"
#include "game/battle/match/collectable_factory.h"
#include "game/battle/match/collectables_controller.h"
#include "game/core/analytics.h"
#include "game/data/id_enums.h"
#include "tests/game/battle/pickup_fixture.h"

namespace Ostrik::Tests
{
namespace
{

using PickupTest = PickupFixture;

// A new player with 50 health stands on the pickup in each case, and once the pickup is gone the
// events, the sound and the changed stat are compared. Ammo without a gun differs from the rest:
// the pickup still disappears but gives no ammo, event or sound.
TEST_F(PickupTest, EachKindGivesItsEffectEventsAndSound)
{
    struct Case
    {
        const char* what;
        ConsumableType type;
        int value;
        bool holdsRange;
        // Expected:
        std::vector<std::string> events;
        const char* sound;  // empty: none
    };
    const std::vector<Case> cases{
        {"health", ConsumableType::Health, 30, false, {"health 30", "collected"}, "heal"},
        {"ammo with a gun", ConsumableType::Ammo, 0, true, {"collected"}, "ammo"},
        {"ammo without a gun", ConsumableType::Ammo, 0, false, {}, ""},
        {"grenades", ConsumableType::Grenade, 3, false, {"grenades 3", "collected"}, "collect"},
        {"armour", ConsumableType::Armor, 40, false, {"collected"}, "armor"},
    };
    for (const Case& c : cases)
    {
        // Every player here is called P, so sounds of the previous case would otherwise count for
        // this one.
        Engine::AudioDevice::Of(world).Clear();
        Player& player = Collector("P", {0, 0, 0});
        std::shared_ptr<RangeWeapon> gun;
        if (c.holdsRange)
        {
            gun = Range(WeaponId::M4A4);
            player.WeaponController()->CollectWeapon(gun);
        }
        player.Stats()->Health().SetValue(50);
        // Read after the gun is collected, so the difference below is the pickup's share alone.
        const int ammo = player.WeaponController()->Ammo().Value();
        const auto& grenades = *player.GetComponent<GrenadesController>();
        std::vector<std::string> events;
        auto& collector = *player.GetComponent<CollectablesController>();
        // The handlers append in call order, so the comparison also requires the specific event to
        // come before the general one.
        collector.OnCollected += [&] { events.push_back("collected"); };
        collector.OnHealthCollected += [&](int v) { events.push_back("health " + std::to_string(v)); };
        collector.OnGrenadesCollected += [&](int v) { events.push_back("grenades " + std::to_string(v)); };

        ConsumablesCollectable& pickup = Consumable(c.type, c.value, {0, 0, 0});
        // Turns false once the object is destroyed, which gives a signal to wait for without
        // touching the pickup itself.
        const Engine::Ref<Engine::GameObject> object(&pickup.gameObject());
        ASSERT_TRUE(runner.RunUntil([&] { return !object; }, 200)) << c.what;

        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(Sounds(player),
                  c.sound[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.sound})
            << c.what;
        switch (c.type)
        {
            case ConsumableType::Health:
                EXPECT_EQ(player.Stats()->Health().Value(), 80);
                break;
            case ConsumableType::Ammo:
                // The pickup's value is 0 in both ammo cases; the amount comes from the held gun's
                // initialAmmo.
                EXPECT_EQ(player.WeaponController()->Ammo().Value() - ammo,
                          c.holdsRange ? gun->Data().initialAmmo : 0);
                break;
            case ConsumableType::Grenade:
                ASSERT_NE(grenades.SelectedGrenade(), nullptr);
                EXPECT_EQ(grenades.SelectedGrenade()->Id, "GRENADE");
                EXPECT_EQ(grenades.Count().Value(), 3);
                break;
            case ConsumableType::Armor:
                EXPECT_EQ(player.Stats()->Armor().Value(), 20);  // 40 % of 50
                break;
        }
        // The extra frame lets the destruction take effect. A player left at the origin would
        // compete for the next case's pickup.
        Engine::Destroy(&player.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(PickupTest, PickedUpGrenadesReachTheControllerAndAThrowHurtsABot)
{
    Player& thrower = Collector("Thrower", {0, 0, 0});
    Player& bot = Spawn("Bot", {0, 0, 10});
    auto& grenades = *thrower.GetComponent<GrenadesController>();
    std::vector<std::shared_ptr<const IDamageSource>> hits;
    // Keeps the source of each hit, to check that there was exactly one and that it was the
    // selected grenade object itself.
    bot.OnGetDamage += [&](Character&, const DamageInfo& hit) { hits.push_back(hit.Source()); };
    int thrownHits = 0;
    thrower.OnGetDamage += [&](Character&, const DamageInfo&) { ++thrownHits; };

    Consumable(ConsumableType::Grenade, 2, {0, 0, 0});
    // The count is tested first, so SelectedGrenade() is dereferenced only after both grenades
    // have arrived; the wait then goes on until a throw is allowed.
    ASSERT_TRUE(runner.RunUntil(
        [&] { return grenades.Count().Value() == 2 && grenades.SelectedGrenade()->CanLaunch(); }, 200));
    grenades.ThrowPosition(bot.transform().position());
    // The throw is paid for at once, before the grenade has hit anything.
    EXPECT_EQ(grenades.Count().Value(), 1);
    ASSERT_TRUE(runner.RunUntil([&] { return !hits.empty(); }, 100));
    EXPECT_EQ(hits, (std::vector<std::shared_ptr<const IDamageSource>>{grenades.SelectedGrenade()}));
    // The bot has taken no other damage, so what is missing from its maximum is this one hit.
    EXPECT_EQ(bot.Stats()->MaxHealth.IntValue() - bot.Stats()->Health().Value(),
              grenades.SelectedGrenade()->Damage);
    EXPECT_EQ(thrownHits, 0);
}

TEST_F(PickupTest, AWeaponPickupHandsOverANewWeaponOfItsKind)
{
    Player& player = Collector("P", {0, 0, 0});
    const auto& melee = data->GetMeleeWeapon(EnumExtensions::GameDataId(WeaponId::AXE));
    WeaponCollectable& pickup = WeaponPickup(melee, {0, 0, 0});
    // The weapon exists before anyone takes it. Holding it here keeps it alive past the pickup, so
    // the check below can compare identity.
    const std::shared_ptr<Weapon> given = pickup.Weapon();
    ASSERT_NE(given, nullptr);
    // Only the axe's model shows.
    int shown = 0;
    for (WeaponModel* model : pickup.Models)
        if (model->gameObject().activeSelf())
        {
            ++shown;
            EXPECT_EQ(model->Id, WeaponId::AXE);
        }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hud.labels, 1);

    const Engine::Ref<Engine::GameObject> object(&pickup.gameObject());
    ASSERT_TRUE(runner.RunUntil([&] { return !object; }, 200));
    EXPECT_EQ(player.WeaponController()->MeleeWeapon().Value(), given);
    EXPECT_EQ(Sounds(player), std::vector<std::string>{"collect"});
}

TEST_F(PickupTest, StandingFillsTheRingAndTheFirstToFinishTakesIt)
{
    ConsumablesCollectable& pickup = Consumable(ConsumableType::Armor, 10, {0, 0, 0});
    Player& first = Collector("First", {0, 0, 0});
    // A head start of 0.2 s: the first player is done at about 0.5 s, while the second would need
    // until 0.7 s.
    Seconds(0.2);  // of 0.5 collect time
    Player& second = Collector("Second", {0.5f, 0, 0});
    // Now 0.3 s for the first and 0.1 s for the second. Following the first gives 360 - 216 = 144,
    // following the second 288. The tolerance of 15 is about one frame's worth, 0.02 / 0.5 * 360 =
    // 14.4.
    Seconds(0.1);
    // The ring follows the first collector: about 3/5 full.
    EXPECT_NEAR(Arc(pickup), 360 - 0.3 / 0.5 * 360, 15);
    bool collected = false;
    pickup.OnCollect += [&](Collectable&) { collected = true; };
    const Engine::Ref<Engine::GameObject> object(&pickup.gameObject());
    ASSERT_TRUE(runner.RunUntil([&] { return !object; }, 200));
    EXPECT_TRUE(collected);
    // Value 10 gives 5 armour, and it goes to one player only.
    EXPECT_EQ(first.Stats()->Armor().Value(), 5);
    EXPECT_EQ(second.Stats()->Armor().Value(), 0);
}

TEST_F(PickupTest, LeavingLosesTheProgressAndTheLastToLeaveFillsTheRing)
{
    ConsumablesCollectable& pickup = Consumable(ConsumableType::Armor, 10, {0, 0, 0});
    bool taken = false;
    pickup.OnCollect += [&](Collectable&) { taken = true; };
    Player& player = Collector("P", {0, 0, 0});
    Seconds(0.4);
    // After 0.4 of 0.5 s about 360 - 288 = 72 is left, so 120 allows for a few frames of delay.
    EXPECT_LT(Arc(pickup), 120);
    player.transform().SetPosition({20, 0, 0});
    // Passes 0.5 s in total, so a pickup that ignored the player's leaving would be collected by
    // now.
    Seconds(0.2);
    EXPECT_EQ(Arc(pickup), 360);
    EXPECT_FALSE(pickup.IsCollected());

    // Back again: from 0, so 0.4 s more is still not enough.
    player.transform().SetPosition({0, 0, 0});
    // Kept progress would make 0.8 s and finish; a fresh start is still 0.1 s short.
    Seconds(0.4);
    EXPECT_FALSE(pickup.IsCollected());
    Seconds(0.2);
    // Asked through the flag, because the pickup may be destroyed once taken and the reference
    // would then dangle.
    EXPECT_TRUE(taken);
}

TEST_F(PickupTest, ACollectorThatDiesLeavesThePickupToOthersOrLosesItInFlight)
{
    // Dies while standing: the pickup stays and another takes it.
    {
        ConsumablesCollectable& pickup = Consumable(ConsumableType::Armor, 10, {0, 0, 0});
        Player& dying = Collector("Dying", {0, 0, 0});
        Seconds(0.2);
        dying.GetDamage(DamageInfo(100000, false, {}, nullptr, nullptr));
        ASSERT_TRUE(dying.IsDied());
        // Twice the collect time: a dead player lying on the pickup must not finish collecting it.
        Seconds(1.0);
        EXPECT_FALSE(pickup.IsCollected());
        Player& other = Collector("Other", {0, 0, 0.5f});
        const Engine::Ref<Engine::GameObject> object(&pickup.gameObject());
        ASSERT_TRUE(runner.RunUntil([&] { return !object; }, 200));
        EXPECT_EQ(other.Stats()->Armor().Value(), 5);
    }
    // Dies in flight: destroyed, nothing given.
    {
        // Weak acceleration and a 5 s limit keep the pickup in the air until its collector is
        // dead. The distance of 100 keeps it out of reach of the players from the first block.
        ConsumablesCollectable& pickup =
            Consumable(ConsumableType::Armor, 10, {100, 0, 0}, Flight{0.1f, 5.0f});
        Player& far = Collector("Far", {101.0f, 0, 0});
        far.Stats()->Armor().SetValue(0);
        // IsCollected() turns true when the standing time is complete, before the armour is given;
        // the object lives on for the flight.
        ASSERT_TRUE(runner.RunUntil([&] { return pickup.IsCollected(); }, 200));
        far.transform().SetPosition({130, 0, 0});
        Seconds(0.1);
        far.GetDamage(DamageInfo(100000, false, {}, nullptr, nullptr));
        const Engine::Ref<Engine::GameObject> object(&pickup.gameObject());
        // 20 frames are 0.4 s, far less than the 5 s limit, so it is the death that ends the
        // flight.
        ASSERT_TRUE(runner.RunUntil([&] { return !object; }, 20));
        EXPECT_EQ(far.Stats()->Armor().Value(), 0);
    }
}

TEST_F(PickupTest, ALongFlightEndsAtItsLongestTime)
{
    // With so little acceleration the pickup cannot catch up with the moved player, which leaves
    // the 0.5 s limit to end the flight.
    ConsumablesCollectable& pickup = Consumable(ConsumableType::Armor, 10, {0, 0, 0}, Flight{0.01f, 0.5f});
    Player& player = Collector("P", {1.0f, 0, 0});
    ASSERT_TRUE(runner.RunUntil([&] { return pickup.IsCollected(); }, 200));
    // Moved only after the standing time is complete, since leaving earlier would lose the
    // progress.
    player.transform().SetPosition({10, 0, 0});
    const double taken = Now();
    const Engine::Ref<Engine::GameObject> object(&pickup.gameObject());
    ASSERT_TRUE(runner.RunUntil([&] { return !object; }, 200));
    EXPECT_NEAR(Now() - taken, 0.5, 0.05);
    // Running out of time still counts as arriving, so the armour is given in full.
    EXPECT_EQ(player.Stats()->Armor().Value(), 5);
}

TEST_F(PickupTest, ADropCannotBeTakenAndLandsOnItsSpotInThatSpotsCell)
{
    // From the body in one cell to a spot in the next (cells are 50 wide, the grid starts at -250).
    ConsumablesCollectable& pickup = Consumable(ConsumableType::Armor, 10, {-1, 0, 0});
    // x = -1 lies in the cell from -50 to 0 and x = 2 in the one from 0 to 50, so the pickup has
    // to change cells on the way.
    pickup.Drop({2, 0, 0});
    Player& player = Collector("P", {0.5f, 0, 0});
    runner.RunFrames(5);
    // The trigger is off while the drop is under way, which is what keeps the player nearby from
    // taking it.
    EXPECT_FALSE(pickup.GetSettings().collider->enabled());
    EXPECT_TRUE(runner.RunUntil([&] { return pickup.GetSettings().collider->enabled(); }, 100));
    // An exact comparison: the pickup has to end on the spot itself, not merely close to it.
    EXPECT_EQ(pickup.transform().position(), (Engine::Vector3{2, 0, 0}));
    ASSERT_NE(pickup.MapCell(), nullptr);
    EXPECT_EQ(pickup.MapCell()->Position(), grid.GetCellIndex({2, 0, 0}));
    // A player who stood there all along enters when the trigger comes back.
    EXPECT_TRUE(runner.RunUntil([&] { return pickup.IsCollected(); }, 100));
    (void)player;
}

// A threshold belongs to the larger model: 249 health is still small and 250 already medium, 2
// grenades are medium and 3 big. Ammo and armour have a single model whatever their value.
TEST_F(PickupTest, ModelsFollowTheCountsAndGrenadesNeedTheirDocument)
{
    struct Case
    {
        ConsumableType type;
        int value;
        const char* model;
    };
    // The template's thresholds: health 250 and 400, grenades 2 and 3.
    for (const Case c :
         {Case{ConsumableType::Health, 249, "HealthSmall"}, Case{ConsumableType::Health, 250, "HealthMedium"},
          Case{ConsumableType::Health, 400, "HealthBig"}, Case{ConsumableType::Grenade, 1, "GrenadesSmall"},
          Case{ConsumableType::Grenade, 2, "GrenadesMedium"}, Case{ConsumableType::Grenade, 3, "GrenadesBig"},
          Case{ConsumableType::Ammo, 0, "Ammo"}, Case{ConsumableType::Armor, 40, "Armor"}})
    {
        ConsumablesCollectable& pickup = Consumable(c.type, c.value, {100, 0, 100});
        std::vector<std::string> shown;
        // The container's own renderer is left out, so the list holds just the active models below
        // it, and exactly one is expected.
        for (auto* child :
             pickup.GetSettings().object->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
            if (&child->gameObject() != &pickup.GetSettings().object->gameObject() &&
                child->gameObject().activeSelf())
                shown.push_back(child->gameObject().name());
        EXPECT_EQ(shown, std::vector<std::string>{c.model}) << c.value;
        Engine::Destroy(&pickup.gameObject());
    }

    ConsumablesCollectable* pickup = Factory().Create<ConsumablesCollectable>(nullptr);
    try
    {
        // FAIL() is reached only if Init accepts the missing document.
        pickup->Init(ConsumableType::Grenade, 2, nullptr);
        FAIL() << "a grenade pickup without its grenade";
    }
    catch (const Engine::ArgumentException& error)
    {
        EXPECT_EQ(error.Message(), "Need grenade type prop");
    }
    try
    {
        // The factory has templates for concrete kinds; asking for the base class has to throw.
        Factory().Create<Collectable>(nullptr);
        FAIL() << "no template for a bare pickup";
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(), "Wrong collectable type");
    }
}

TEST_F(PickupTest, UnitsWithoutACollectorAreIgnored)
{
    ConsumablesCollectable& pickup = Consumable(ConsumableType::Armor, 10, {0, 0, 0});
    Spawn<Zombie>("Z", {0, 0, 0});
    // Four times the collect time, so a zombie able to collect would long have finished.
    Seconds(2.0);
    EXPECT_FALSE(pickup.IsCollected());
    EXPECT_EQ(Arc(pickup), 0);  // never touched
}

}  // namespace
}  // namespace Ostrik::Tests

namespace Ostrik::Tests
{
namespace
{

// A battle clock that moves only when the test sets it, so the reported time can be compared with
// an exact number.
struct FixedClock final : IBattleStatistics
{
    int TimeFromStart() const override { return seconds; }
    int seconds = 0;
};

TEST_F(PickupTest, OnlyTheUsersPickupsAreReportedWithTheirType)
{
    Engine::RecordingAnalyticsSink sink;
    // The connection is not tied to this scope; it lasts until Reset().
    Analytics::Connect({&sink, nullptr, nullptr, nullptr});
    FixedClock clock;
    clock.seconds = 42;
    Player& bot = Collector("Bot", {0, 0, 0});
    Player& user = Collector("User", {100, 0, 100});
    // This is what sets the user apart; both players are otherwise equipped alike.
    user.SetAsOwnPlayer();
    for (Player* p : {&bot, &user})
        p->GetComponent<CollectablesController>()->Construct(&clock);
    const auto& axe = data->GetMeleeWeapon(EnumExtensions::GameDataId(WeaponId::AXE));
    // One pickup lies with the bot and two with the user. All three have to vanish, yet only two
    // events are expected.
    std::vector<Engine::Ref<Engine::GameObject>> pickups{
        Engine::Ref<Engine::GameObject>(&Consumable(ConsumableType::Health, 10, {0, 0, 0}).gameObject()),
        Engine::Ref<Engine::GameObject>(&Consumable(ConsumableType::Health, 10, {100, 0, 100}).gameObject()),
        Engine::Ref<Engine::GameObject>(&WeaponPickup(axe, {100, 0, 101}).gameObject())};
    ASSERT_TRUE(runner.RunUntil([&] { return !pickups[0] && !pickups[1] && !pickups[2]; }, 300));
    // Disconnects while the local sink still exists; its recorded events are read afterwards.
    Analytics::Reset();

    std::vector<std::string> types;
    for (const auto& event : sink.Events())
    {
        ASSERT_EQ(event.name, "item_collected");
        // Parameters are checked by position: the type, then the time, then the battle level.
        types.push_back(std::get<std::string>(event.parameters.at(0).value));
        EXPECT_EQ(event.parameters.at(1), (Engine::AnalyticsParameter{"time", std::int64_t{42}}));
        EXPECT_EQ(event.parameters.at(2), (Engine::AnalyticsParameter{"hero_battle_level", std::int64_t{1}}));
    }
    // The user's two pickups may finish in either order, so the names are sorted before comparing.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"Health", "Weapon"}));
}

}  // namespace
}  // namespace Ostrik::Tests
