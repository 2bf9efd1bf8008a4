/*
 * Checks the HUD parts that follow units, weapons and the zone: panels, health and armour bars,
 * damage numbers, weapon labels, sticks and the zone timer. The fixture builds the HUD with a fake
 * camera of simple arithmetic and a sound recorder, so positions and sounds can be compared
 * exactly. Tests change a unit or fire a zone event, run frames or seconds, and read the widgets
 * back by name. The calculations for bar fill, map position and arrow angle are tested directly,
 * without a scene.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/object_pool.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/match/weapon_collectable.h"
#include "game/battle/units/character_stats.h"
#include "game/battle/units/damage_info.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/platform/asset_loader.h"
#include "game/data/documents.h"
#include "game/ui/hud/aim_button.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/hud_camera.h"
#include "game/ui/hud/unit_bars.h"
#include "game/ui/hud/unit_panels.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"
#include "game/ui/ui_services.h"
#include "tests/game/battle/match_fixture.h"
#include "tests/game/ui/hud_test_support.h"
#include "tests/support/ui_scene.h"

namespace Ostrik::Tests
{
namespace
{

using UI::GameUI;

// A camera straight over the ground: ten pixels a world unit, world height and depth both up the
// screen.
class GroundCamera final : public UI::IHudCamera
{
public:
    float Yaw() const override { return yaw; }
    Engine::Vector3 RigPosition() const override { return rig; }
    // Gives a point for every position, so no unit counts as off screen. The point (1, 2, 2) lands
    // at x 500 + 10 = 510 and y 300 + 10 * (2 + 2) = 340.
    std::optional<Engine::Vector2> ScreenPoint(Engine::Vector3 world) const override
    {
        return Engine::Vector2(500.0f + 10.0f * world.x, 300.0f + 10.0f * (world.y + world.z));
    }
    float yaw = 0.0f;
    // Tests move this to place the viewer inside or outside the zone's next circle.
    Engine::Vector3 rig;
};

// Keeps the ids in the order they were played, so a test can check which sound came and also that
// none was added.
class HeardSounds final : public UI::IUiSound
{
public:
    void Play(SoundId id) override { played.push_back(id); }
    std::vector<SoundId> played;
};

// The shipped HUD over units made from the shipped templates, with a zone whose reports a test makes.
class HudPanelsTest : public MatchFixture
{
protected:
    // The HUD and the timer are given the same camera object, so a change a test makes to it
    // reaches both. The timer also takes the zone, which has to exist by then.
    HudPanelsTest()
    {
        gameUi = &BuildShippedHud(ui, scene);
        gameUi->Construct(nullptr, &endBattle, &camera);
        worldUi = &ui.Get("WorldUi").transform();
        zone = scene.CreateGameObject("Zone")->AddComponent<BattleRoyaleZone>();
        ui.Get<UI::BattleRoyaleTimer>("ZoneTimer").Construct(&sounds, zone, &camera);
        runner.RunFrames(1);
    }
    // Tweens go before the pool is cleared, and both while ui and the inherited world are still
    // alive.
    ~HudPanelsTest() override
    {
        Engine::Tweens::Of(world).KillAll();
        Engine::ObjectPool::Clear(world);
        AssetLoader::Reset(world);
    }

    std::vector<Engine::GameObject*> Panels() const
    {
        std::vector<Engine::GameObject*> panels;
        // A panel marked for destruction can still be a child for a while, so it is left out and a
        // removed panel counts as gone at once.
        for (int i = 0; i < worldUi->childCount(); ++i)
            if (!worldUi->GetChild(i)->gameObject().IsDestroying())
                panels.push_back(&worldUi->GetChild(i)->gameObject());
        return panels;
    }
    // Needs at least one panel, as it returns the front of the list. The count uses EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    Engine::GameObject& Only()
    {
        const auto panels = Panels();
        EXPECT_EQ(panels.size(), 1u);
        return *panels.front();
    }

    // Camera and sounds come before ui, so they outlive it; the HUD and its timer are handed their
    // addresses.
    GroundCamera camera;
    HeardSounds sounds;
    BattleRoyaleZone* zone = nullptr;
    OstrikTest::UiScene ui{world, 0.02};
    GameUI* gameUi = nullptr;
    Engine::Transform* worldUi = nullptr;
};

// The unit at (1, 0, 2) is raised by two units to (1, 2, 2), which the camera puts at (510, 340);
// 25 pixels more make 365. After the death the checks fall at 0.4 s, 0.6 s and 0.8 s, on either
// side of the fade from 0.5 to 0.7 s.
TEST_F(HudPanelsTest, APanelSitsOverItsUnitAndStaysWhereTheUnitDiedUntilItFades)
{
    Player& bot = Spawn("Bot", {1, 0, 2});
    gameUi->AddUnitInfo(bot);
    Engine::GameObject& panel = Only();
    EXPECT_NE(panel.GetComponent<UI::PlayerInfo>(), nullptr) << "a player gets a player's panel";
    runner.RunFrames(1);
    const Engine::Vector3 over = panel.transform().position();
    EXPECT_NEAR(over.x, 510.0f, 1e-3f);
    EXPECT_NEAR(over.y, 300.0f + 10.0f * (2.0f + 2.0f) + 25.0f, 1e-3f) << "two units up, then 25 pixels";

    bot.GetDamage(DamageInfo(100000, false, {}, {}, nullptr));
    // Moves the dead unit far off. A panel that still followed it would go to (800, 645), so an
    // unchanged position shows that it has let go.
    bot.transform().SetPosition({30, 0, 30});
    const auto& group = *panel.GetComponent<Engine::CanvasGroup>();
    Seconds(0.4);
    EXPECT_EQ(panel.transform().position(), over) << "the panel stays at the death spot";
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    Seconds(0.2);
    EXPECT_LT(group.alpha(), 1.0f) << "fading out from 0.5 s";
    Seconds(0.2);
    EXPECT_TRUE(Panels().empty()) << "gone 0.7 s after the death";
}

TEST_F(HudPanelsTest, APanelFadesOutOnItsOwnWhenItsUnitIsGoneAtOnce)
{
    Zombie& zombie = Spawn<Zombie>("Zombie", {0, 0, 0});
    gameUi->AddUnitInfo(zombie);
    EXPECT_NE(Only().GetComponent<UI::ZombieInfo>(), nullptr);
    zombie.GetDamage(DamageInfo(100000, false, {}, {}, nullptr));
    // Destroyed right after the death with no frame in between, so the panel has to finish its
    // fade without a unit to ask.
    Engine::Destroy(&zombie.gameObject());
    Seconds(0.8);
    EXPECT_TRUE(Panels().empty()) << "no panel is left at the death spot";
}

TEST(BarFillTest, ShareOfTheBar)
{
    struct Case
    {
        float value, maximum, fill;
    };
    // The last two rows have a maximum of zero. A plain division would give NaN for 0 of 0 and
    // infinity for 20 of 0, but the bar must be empty in both.
    const Case cases[] = {{50, 100, 0.5f}, {100, 100, 1.0f}, {0, 100, 0.0f}, {0, 0, 0.0f}, {20, 0, 0.0f}};
    for (const Case& c : cases)
    {
        const float fill = UI::BarFill(c.value, c.maximum);
        EXPECT_TRUE(std::isfinite(fill));
        EXPECT_FLOAT_EQ(fill, c.fill) << c.value << " of " << c.maximum;
    }
}

TEST_F(HudPanelsTest, ArmourBarsHideWithoutArmourAndHealthDropsOnAnUnseenUnitDoNotBump)
{
    Player& bot = Spawn("Bot", {0, 0, 0});
    // Emptied before the panel exists, so the bar meets zero armour as its starting value and
    // hides without a fade.
    bot.Stats()->Armor().SetValue(0);
    gameUi->AddUnitInfo(bot);
    auto& armor = ui.Get<UI::ArmorBar>("Armor");
    auto& armorGroup = ui.Get<Engine::CanvasGroup>("Armor");
    EXPECT_FLOAT_EQ(armorGroup.alpha(), 0.0f) << "no armour at the start hides the bar at once";
    EXPECT_FLOAT_EQ(armor.Fill(), 0.0f);

    bot.Stats()->Armor().SetValue(20);
    EXPECT_FLOAT_EQ(armorGroup.alpha(), 1.0f) << "the first armour shows it";
    bot.Stats()->Armor().SetValue(0);
    // Half a second into a one-second fade the bar is still partly there; at 1.1 s it has gone.
    Seconds(0.5);
    EXPECT_GT(armorGroup.alpha(), 0.0f) << "armour gone fades the bar over a second";
    Seconds(0.6);
    EXPECT_FLOAT_EQ(armorGroup.alpha(), 0.0f);

    auto& health = ui.Get<UI::HealthBar>("Health");
    const float before = health.Fill();
    // This test adds no main camera, so the unit counts as unseen: the fill has to drop, but the
    // bump is left out.
    bot.Stats()->Health().SetValue(bot.Stats()->Health().Value() / 2);
    EXPECT_LT(health.Fill(), before);
    EXPECT_FALSE(health.Bumping()) << "a unit no camera sees changes its fill without a bump";
}

// The sprite is chosen when the panel is added, so the user is marked as the own player before
// that call.
TEST_F(HudPanelsTest, TheUsersBarUsesThePlayerSpriteAndEveryBotTheEnemySprite)
{
    Player& user = Spawn("User", {0, 0, 0});
    user.SetAsOwnPlayer();
    gameUi->AddUnitInfo(user);
    const auto& fill = ui.Get<Engine::Image>("HealthFill");
    EXPECT_EQ(fill.spriteAddress(), "Sprites/UI/Hud_BarPlayer");
    // The user's panel has to go, and a frame has to pass, before the bot's is made. Both have a
    // child named HealthFill, and the second lookup must find the bot's.
    Engine::Destroy(&Only());
    runner.RunFrames(1);
    Player& bot = Spawn("Bot", {0, 0, 0});
    gameUi->AddUnitInfo(bot);
    EXPECT_EQ(ui.Get<Engine::Image>("HealthFill").spriteAddress(), "Sprites/UI/Hud_BarEnemy");
}

// The map moves against the user, scaled by the second argument: x 10 gives -20 and z -20 gives
// 40.
TEST(MinimapTest, TheMapSlidesUnderTheUser)
{
    const Engine::Vector2 map = UI::Minimap::MapPosition({10, 0, -20}, 2.0f);
    EXPECT_FLOAT_EQ(map.x, -20.0f);
    EXPECT_FLOAT_EQ(map.y, 40.0f);
}

TEST(ZoneArrowTest, AnglesTowardsTheNextCircle)
{
    struct Case
    {
        const char* what;
        Engine::Vector3 toCentre;
        float radius, yaw;
        std::optional<float> angle;
    };
    // Zero is straight ahead and clockwise is negative. With a yaw of 30, the target on the right
    // goes from -90 to -60. The point (5, 0, 5) is about 7.07 from the centre, inside the radius
    // of 10, so there is no angle. At the centre itself there is no direction to point in.
    const Case cases[] = {
        {"straight ahead", {0, 0, 50}, 10, 0, 0.0f},
        {"to the right turns clockwise", {50, 0, 0}, 10, 0, -90.0f},
        {"to the left", {-50, 0, 0}, 10, 0, 90.0f},
        {"behind", {0, 0, -50}, 10, 0, -180.0f},
        {"the camera's yaw adds", {50, 0, 0}, 10, 30, -60.0f},
        {"inside the circle no arrow", {5, 0, 5}, 10, 0, std::nullopt},
        {"on the centre no arrow", {0, 0, 0}, 0, 0, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const auto angle = UI::BattleRoyaleTimer::ArrowAngle(c.toCentre, c.radius, c.yaw);
        // An assertion, so that both optionals are known to hold a value before the comparison
        // below reads them.
        ASSERT_EQ(angle.has_value(), c.angle.has_value()) << c.what;
        if (angle)
        {
            EXPECT_NEAR(*angle, *c.angle, 1e-3f) << c.what;
        }
    }
}

// A camera over the origin that sees the units standing there.
void AddMainCamera(Engine::Scene& scene)
{
    // Bumps and damage numbers need a unit that a camera sees, so tests of those call this first.
    // The view direction (0, -20, 12) is the position negated, which aims the camera exactly at
    // the origin.
    Engine::GameObject* eye = scene.CreateGameObject("Main Camera");
    eye->SetTag(std::string(Engine::Camera::MainCameraTag));
    eye->transform().SetPosition({0, 20, -12});
    eye->transform().SetRotation(Engine::Quaternion::LookRotation({0, -20, 12}));
    eye->AddComponent<Engine::Camera>();
}

TEST_F(HudPanelsTest, HitsBumpTheBarAndPopNumbersThatGoBackToTheirPoolOnce)
{
    AddMainCamera(scene);
    Player& bot = Spawn("Bot", {0, 0, 0});
    gameUi->AddUnitInfo(bot);
    // Stops here if the camera does not see the bot, since without that neither the bump nor the
    // number would appear.
    ASSERT_TRUE(bot.IsVisible());
    auto& health = ui.Get<UI::HealthBar>("Health");
    const int start = bot.Stats()->Health().Value();
    std::vector<float> targets;
    // Three hits 0.1 s apart, each taking ten more off the starting health. The third is there to
    // show that the bump stays at 1.5 and does not grow further.
    for (int hit = 0; hit < 3; ++hit)
    {
        bot.Stats()->Health().SetValue(start - 10 * (hit + 1));
        targets.push_back(health.BumpTarget());
        Seconds(0.1);
    }
    EXPECT_EQ(targets, (std::vector<float>{1.3f, 1.5f, 1.5f})) << "hits in quick succession bump harder";
    // Read 0.1 s after the last hit. It must be unchanged at 0.3 s and have caught up with the
    // real fill by 0.6 s.
    const float trail = health.TrailingFill();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(health.TrailingFill(), trail) << "the lost part stays while the bar bumps";
    Seconds(0.3);
    EXPECT_NEAR(health.TrailingFill(), health.Fill(), 1e-3f) << "then drains away";
    bot.Stats()->Health().SetValue(start);
    EXPECT_FALSE(health.Bumping()) << "healing never bumps";

    // A real hit this time, not a changed health value: the number takes its text from the 25 and
    // its colour from the critical flag.
    bot.GetDamage(DamageInfo(25, true, {}, {}, nullptr));
    const auto& critical = ui.Get("PlayerNumbersCritical").transform();
    ASSERT_EQ(critical.childCount(), 1);
    Engine::GameObject& number = critical.GetChild(0)->gameObject();
    const auto& text = *number.GetComponent<Engine::Text>();
    EXPECT_EQ(text.text(), "25");
    EXPECT_FLOAT_EQ(text.color().g, UI::DamageNumbers::CriticalColor.g) << "a critical hit in yellow";
    // The pool counts idle objects by template and scene, so the same template the numbers are
    // made from is needed to ask for the count.
    const auto numberTemplate = std::static_pointer_cast<const Engine::Template>(
        Engine::AssetCatalog::Find("UI/Battle/DamageNumber")->loader());
    Seconds(1.0);
    EXPECT_FALSE(Engine::ObjectPool::IsSpawned(&number)) << "back in its pool after its life";
    EXPECT_EQ(Engine::ObjectPool::IdleCount(*numberTemplate, scene), 1);
    // Were a second return counted, the pool would hold one object twice and could hand it out to
    // two users at once.
    Engine::ObjectPool::Despawn(&number);
    EXPECT_EQ(Engine::ObjectPool::IdleCount(*numberTemplate, scene), 1) << "a second return is refused";

    bot.GetDamage(DamageInfo(7, false, {}, {}, nullptr));
    auto* again = number.GetComponent<UI::DamageNumber>();
    ASSERT_TRUE(Engine::ObjectPool::IsSpawned(&number)) << "the pooled number is used again";
    // Returned by hand before its life is over. Waiting past that life and still finding one idle
    // object shows that the number does not return itself a second time.
    Engine::ObjectPool::Despawn(&number);
    EXPECT_FALSE(again->Living()) << "taken back early, it stops living";
    Seconds(1.0);
    EXPECT_EQ(Engine::ObjectPool::IdleCount(*numberTemplate, scene), 1);
}

// No main camera is added, which makes the unit unseen; otherwise this is an ordinary hit with a
// panel in place.
TEST_F(HudPanelsTest, AHitOnAUnitNoCameraSeesShowsNoNumber)
{
    Player& bot = Spawn("Bot", {0, 0, 0});
    gameUi->AddUnitInfo(bot);
    bot.GetDamage(DamageInfo(25, false, {}, {}, nullptr));
    EXPECT_EQ(ui.Get("PlayerNumbersNormal").transform().childCount(), 0);
}

// Construct gives the pickup the HUD and Init the weapon; after both, one label exists. Collecting
// and destroying come together, and both concern the same label, which must fade a single time:
// still there at 0.1 s, gone at 0.3 s.
TEST_F(HudPanelsTest, AWeaponLabelNamesItsWeaponAndFadesOnceWhenItIsTakenAndGone)
{
    Engine::GameObject* object = scene.CreateGameObject("Pickup");
    auto* pickup = object->AddComponent<WeaponCollectable>();
    pickup->Construct(gameData, &rangeWeapons, gameUi, nullptr, layers);
    pickup->Init(data->GetMeleeWeapon(EnumExtensions::GameDataId(WeaponId::AXE)));
    Engine::GameObject& label = Only();
    auto* info = label.GetComponent<UI::WeaponInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(label.transform().position(), Engine::Vector3(9999, 9999, 0)) << "out of view until it follows";
    EXPECT_EQ(ui.Get<Engine::Text>("WeaponName").text(), pickup->Weapon()->Name);
    // The background colour is looked up by the weapon's rarity, so the check follows whatever the
    // weapon data says.
    EXPECT_EQ(ui.Get<Engine::Image>("WeaponBg").color(), info->ColorsOf(pickup->Weapon()->Rarity)->Color);
    runner.RunFrames(1);
    EXPECT_NE(label.transform().position(), Engine::Vector3(9999, 9999, 0))
        << "its first late update moves it";

    pickup->OnCollect.Invoke(*pickup);
    Engine::Destroy(object);
    Seconds(0.1);
    EXPECT_FALSE(Panels().empty());
    Seconds(0.2);
    EXPECT_TRUE(Panels().empty()) << "faded out over 0.2 s and removed";
}

TEST_F(HudPanelsTest, TheRangeStickCountsClipAndReserveAndTheGrenadeStickItsGrenades)
{
    Player& user = Spawn("User", {0, 0, 0});
    user.SetAsOwnPlayer();
    gameUi->Init(user);
    WeaponController& weapons = *user.WeaponController();
    auto rifle = Range(WeaponId::AK47);
    Load(*rifle);
    weapons.CollectWeapon(rifle);
    // The 90 is the whole supply, clip included. The stick shows the clip and then the rest, so a
    // clip of 30 would read 30/60.
    weapons.SetAmmo(90);
    runner.RunFrames(1);
    const int clip = rifle->AmmoInClip().Value();
    // With an empty clip the text would be 0/90, which would not show that the clip is taken off
    // the total.
    ASSERT_GT(clip, 0);
    EXPECT_EQ(ui.Get<Engine::Text>("RangeAimingStickCount").text(),
              std::to_string(clip) + "/" + std::to_string(90 - clip));
    EXPECT_TRUE(gameUi->RangeStick()->Enabled());
    weapons.SetAmmo(0);
    runner.RunFrames(1);
    EXPECT_FALSE(gameUi->RangeStick()->Enabled()) << "no ammunition at all disables the stick";

    // The user has been given no grenades, so this stick is off and its count hidden, while moving
    // does not depend on any supply.
    EXPECT_FALSE(gameUi->GrenadeButton()->Enabled()) << "no grenades";
    EXPECT_FALSE(ui.Get("GrenadeStickCount").activeSelf());
    EXPECT_TRUE(gameUi->MoveStick()->Enabled());
}

// Reports carry the seconds left and whether the zone is shrinking. The first shrinking report
// plays the start sound and schedules the pulse; later ones change the time without a sound. The
// pulse is off at 0.5 s and on at 1.2 s after the shrink begins.
TEST_F(HudPanelsTest, TheZoneTimerCountsDownPulsesThroughAShrinkAndStopsWhenNoPulseFits)
{
    auto& timer = ui.Get<UI::BattleRoyaleTimer>("ZoneTimer");
    const auto& disc = ui.Get<Engine::Image>("ZoneDisc");
    const Engine::Color idle = disc.color();
    EXPECT_FALSE(ui.Get("ZonePulse").activeSelf());
    EXPECT_FALSE(ui.Get("ZoneArrow").activeSelf()) << "idle: no arrow";

    // Fifty units beyond the edge of the next circle, whatever its radius, so the arrow has
    // something to point at.
    camera.rig = zone->TargetCenter() + Engine::Vector3(zone->TargetRadius() + 50.0f, 0.0f, 0.0f);
    zone->OnTimerUpdate.Invoke(5, false);
    Seconds(0.3);
    EXPECT_EQ(sounds.played, std::vector<SoundId>{SoundId::BattleUI_Countdown});
    EXPECT_EQ(ui.Get<Engine::Text>("ZoneTime").text(), "5");
    EXPECT_FALSE(disc.color() == idle) << "the countdown's colour";
    EXPECT_TRUE(ui.Get("ZoneArrow").activeSelf()) << "the rig is outside the next circle";

    zone->OnTimerUpdate.Invoke(4, true);
    EXPECT_EQ(sounds.played.back(), SoundId::BattleUI_ShrikStart);
    EXPECT_TRUE(ui.Get("ZonePulse").activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(timer.IsPulsing()) << "the pulse starts a second after the shrink";
    Seconds(0.7);
    EXPECT_TRUE(timer.IsPulsing());
    zone->OnTimerUpdate.Invoke(3, true);
    // The two sounds are the countdown and the start of the shrink.
    EXPECT_EQ(sounds.played.size(), 2u) << "a shrink's later reports are silent";
    // With no seconds left a further pulse would not fit, so the one in progress ends and none
    // follows.
    zone->OnTimerUpdate.Invoke(0, true);
    Seconds(1.1);
    EXPECT_FALSE(timer.IsPulsing()) << "fewer seconds left than one pulse lasts";
    EXPECT_EQ(ui.Get<Engine::Text>("ZoneTime").text(), "0");

    camera.rig = zone->TargetCenter();
    runner.RunFrames(1);
    EXPECT_FALSE(ui.Get("ZoneArrow").activeSelf()) << "inside the next circle: no arrow";
    // Moved outside again, so the arrow vanishing below comes from the disabled timer and not from
    // standing in the circle.
    camera.rig = zone->TargetCenter() + Engine::Vector3(zone->TargetRadius() + 50.0f, 0.0f, 0.0f);
    zone->OnTimerDisable.Invoke();
    Seconds(0.3);
    EXPECT_EQ(ui.Get<Engine::Text>("ZoneTime").text(), "");
    EXPECT_FALSE(ui.Get("ZoneArrow").activeSelf()) << "between waves: no arrow";
}

TEST(WeaponInfoColorsTest, AMissingRarityFallsBackToTheFirstEntry)
{
    // The type names have to be registered before the layout is parsed, or WeaponInfo could not be
    // resolved to a component.
    UI::RegisterUiLayoutTypes();
    Engine::World world;
    Engine::Scene& scene = world.sceneManager().CreateScene("Labels");
    // The layout gives colours for just two rarities, red first and green second. Legendary has
    // its own green entry; Common has none and so gets the red one.
    auto parsed =
        UI::UiLayouts::Parse(R"({"templates": [{"name": "Label", "root": {"name": "Label", "components": [
        {"type": "WeaponInfo", "_rarityColor2Color": [1, 0, 0, 1], "_rarityColor4Color": [0, 1, 0, 1]}]}}]})");
    auto* info = parsed.templates.front().second->Build(scene)->GetComponent<UI::WeaponInfo>();
    EXPECT_EQ(info->ColorsOf(WeaponRarity::Legendary)->Color, Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(info->ColorsOf(WeaponRarity::Common)->Color, Engine::Color(1, 0, 0, 1)) << "the first entry";
}

}  // namespace
}  // namespace Ostrik::Tests
