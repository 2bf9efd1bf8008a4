/*
 * Drives units through real battle calls such as damage, armour changes, experience and kills,
 * then reads what came out: the recorded sounds, the rim values on the skin materials and the
 * names of the effects on show. Most tests wait with Seconds between steps, because effects still
 * out from one step would be read as part of the next. Switching off the camera or setting the
 * debug flag must silence effects that the same test has just seen working. The last tests leave
 * units aside and drive VfxHelper straight from the object pool: its return, its reuse and its
 * sound.
 */
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "game/battle/match/battle_royale_zone.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/rim_flash.h"
#include "tests/game/battle/presentation_fixture.h"

namespace Ostrik::Tests
{
namespace
{

class UnitEffectsTest : public PresentationFixture
{
protected:
    // Damage goes in through GetDamage as in a match, so the unit's own listeners react. The
    // source decides the sound being tested; the rim tests leave it null because they look only at
    // materials.
    void Hit(Character& victim, std::shared_ptr<const IDamageSource> source = nullptr,
             std::int32_t damage = 1)
    {
        victim.GetDamage(DamageInfo(damage, false, {}, nullptr, std::move(source)));
    }
    static Engine::Color RimColor(Engine::SkinnedMeshRenderer* skin)
    {
        return skin->material()->GetColor(RimFlash::RIM_COLOR);
    }
    // Lit means a minimum of 1 with a maximum of 0, the reverse of the usual order. This is not
    // the negation of RimOff: a material holding any other pair fails both checks.
    static bool RimLit(Engine::SkinnedMeshRenderer* skin)
    {
        return skin->material()->GetFloat(RimFlash::RIM_MIN) == 1.0f &&
               skin->material()->GetFloat(RimFlash::RIM_MAX) == 0.0f;
    }
    static bool RimOff(Engine::SkinnedMeshRenderer* skin)
    {
        return skin->material()->GetFloat(RimFlash::RIM_MIN) == RimFlash::Off &&
               skin->material()->GetFloat(RimFlash::RIM_MAX) == RimFlash::Off;
    }
};

TEST_F(UnitEffectsTest, TheZoneSoundsOnlyOnTheUsersPlayerAndMeleeHitsSoundTheirWeapon)
{
    const auto zone = std::make_shared<BattleRoyaleZone::Source>();
    Unit user = MakeUnit("User");
    user.player->SetAsOwnPlayer();
    Unit bot = MakeUnit("Bot");
    // The bot is hit first, while nothing has been played, so the single sound counted after the
    // second hit can only come from the user's player.
    Hit(*bot.player, zone);
    EXPECT_TRUE(audio.played.empty()) << "the zone hurting a bot plays nothing";
    Hit(*user.player, zone);
    ASSERT_EQ(audio.played.size(), 1u);
    // Any sound from the shrink list is accepted, so the test does not depend on which of them is
    // picked.
    std::vector<std::string> shrink;
    for (SoundId id : CharacterAudioController::_shrinkDamageSounds)
        shrink.push_back(EnumExtensions::GameDataId(id));
    EXPECT_NE(std::find(shrink.begin(), shrink.end(), audio.played[0].sound), shrink.end());
    EXPECT_FALSE(audio.played[0].ownSource) << "on the service's own source";

    audio.played.clear();
    const auto& data = *ShippedGameData();
    const Data::MeleeWeapon* sounding = nullptr;
    // The loop has no break, so it ends on the last melee weapon with hit sounds. Which weapon
    // that is does not matter; the assertion below only needs one to exist.
    for (const auto& melee : data.GetMeleeWeapons(true))
        if (melee->DamageSounds().Count() > 0)
            sounding = melee.get();
    ASSERT_NE(sounding, nullptr) << "some melee weapon has hit sounds";
    auto weapon = MeleeWeapon::Create(*sounding, ShippedGameData(), world, {});
    Hit(*bot.player, weapon);
    ASSERT_EQ(audio.played.size(), 1u);
    bool known = false;
    for (const Data::Sound* sound : sounding->DamageSounds())
        known = known || sound->id.value_or("") == audio.played[0].sound;
    EXPECT_TRUE(known);

    audio.played.clear();
    Kill(MakePlayer("Killer"), *bot.player);
    // Cleared again after the kill, so that a sound made by the dying itself is not mistaken for
    // one made by the hit that follows.
    audio.played.clear();
    Hit(*bot.player, weapon);
    EXPECT_TRUE(audio.played.empty()) << "a dead unit sounds no more hits";
}

TEST_F(UnitEffectsTest, AHitFlashesRedOnTheUsersPlayerAndWhiteOnOthersUnlessEffectsAreOff)
{
    Unit user = MakeUnit("User");
    user.player->SetAsOwnPlayer();
    Unit bot = MakeUnit("Bot");
    Hit(*user.player);
    Hit(*bot.player);
    for (auto* skin : user.skins)
    {
        EXPECT_TRUE(RimLit(skin));
        EXPECT_EQ(RimColor(skin), Engine::Color(1, 0, 0, 1));
    }
    EXPECT_EQ(RimColor(bot.skins[0]), Engine::Color(1, 1, 1, 1));
    // 0.12 seconds is enough for the flash to run out. The checks further down rely on this: every
    // rim starts from off, so a lit one could only come from a new hit.
    Seconds(0.12);
    EXPECT_TRUE(RimOff(user.skins[0]) && RimOff(user.skins[1]) && RimOff(bot.skins[0]));

    // The flash stops at the first part that is hidden.
    user.skins[0]->gameObject().SetActive(false);
    // Only skins[0] is hidden, yet skins[1] is the one checked. It was already off, so it would
    // read as lit if the flash carried on past the hidden part.
    Hit(*user.player);
    EXPECT_TRUE(RimOff(user.skins[1]));

    debug.IsNsfcDisabled = true;
    Hit(*bot.player);
    EXPECT_TRUE(RimOff(bot.skins[0]));
}

TEST_F(UnitEffectsTest, ArmourShowsItsEffectsOnGainAndOnLossToZeroWhileSeen)
{
    struct Step
    {
        // A difference added to the current armour, not the new total.
        std::int32_t change;
        std::vector<std::string> shown;
    };
    Unit unit = MakeUnit("Unit");
    // The watch starts with the pair (0, 0): a unit that comes without armour shows its loss.
    EXPECT_EQ(ShownEffects(), std::vector<std::string>{"_destroyArmorVfx"});
    // Lets the loss effect from the unit's creation go back, or it would be listed again with the
    // first step's effect.
    Seconds(6);
    // Armour runs 0, 20, 10, 15, 0. Any gain shows the add effect, even on top of existing armour,
    // while the drop from 20 to 10 shows nothing because only reaching zero counts as a loss.
    const Step steps[] = {
        {20, {"_addArmorVfx"}},
        {-10, {}},
        {5, {"_addArmorVfx"}},
        {-15, {"_destroyArmorVfx"}},
    };
    for (const auto& step : steps)
    {
        unit.player->ChangeArmor(step.change);
        EXPECT_EQ(ShownEffects(), step.shown) << "armour now " << unit.player->Stats()->Armor().Value();
        Seconds(6);  // the effects go back to the pool
    }
    camera->SetEnabled(false);
    // Both changes showed an effect in the steps above, a gain and then a loss to zero, so an
    // empty list here is due to the disabled camera.
    unit.player->ChangeArmor(20);
    unit.player->ChangeArmor(-20);
    EXPECT_TRUE(ShownEffects().empty()) << "nothing off screen";
}

TEST_F(UnitEffectsTest, ExperienceLevelsHealsAndBonusesShowTheirEffects)
{
    Unit unit = MakeUnit("Unit");
    Seconds(6);
    auto& levels = *unit.player->LevelController;
    // 10 points stay below the 60 the first level needs, so only the experience effect appears.
    // The 60 added next bring the sum to 70, which crosses the threshold and shows both effects at
    // once.
    levels.AddExperience(10);
    EXPECT_EQ(ShownEffects(), std::vector<std::string>{"_experienceAddVfx"});
    Seconds(6);
    levels.AddExperience(60);  // the first level needs 60
    EXPECT_EQ(ShownEffects(), (std::vector<std::string>{"_experienceAddVfx", "_levelUpVfx"}));
    Seconds(6);
    // Calls the handler directly, so no pickup has to exist in the scene.
    unit.vfx->OnHealthCollected(20);
    EXPECT_EQ(ShownEffects(), std::vector<std::string>{"_healVfx"});
    Seconds(6);

    struct Case
    {
        LevelUpBonusKind kind;
        std::vector<std::string> shown;
    };
    // The last two kinds expect an empty list: a bonus without an effect of its own must not fall
    // back to another one's.
    const Case cases[] = {
        {LevelUpBonusKind::RecievedExpBonus, {"_experienceLevelUpBonusVfx"}},
        {LevelUpBonusKind::VampirismBonus, {"_vampirismLevelUpBonusVfx"}},
        {LevelUpBonusKind::SpeedBonus, {"_speedLevelUpBonusVfx"}},
        {LevelUpBonusKind::HealPerPlayerKillBonus, {"_killHealLevelUpBonusVfx"}},
        {LevelUpBonusKind::AmmoBonus, {}},
        {LevelUpBonusKind::CritChanceBonus, {}},
    };
    for (const auto& c : cases)
    {
        // Raising the event by hand tests the listener alone; no level has to be gained and no
        // bonus chosen.
        levels.OnBonusApplied.Invoke(std::make_shared<CountingBonus>(c.kind));
        EXPECT_EQ(ShownEffects(), c.shown) << static_cast<int>(c.kind);
        Seconds(6);
    }
    camera->SetEnabled(false);
    levels.OnBonusApplied.Invoke(std::make_shared<CountingBonus>(LevelUpBonusKind::SpeedBonus));
    levels.AddExperience(10);
    EXPECT_TRUE(ShownEffects().empty());
}

TEST_F(UnitEffectsTest, TheDeathEffectFollowsTheBodyUnlessEffectsAreOff)
{
    // Placed off the origin so that an effect left at the default position would fail the position
    // check below.
    Unit first = MakeUnit("First", {1, 0, 0});
    Seconds(6);
    Kill(MakePlayer("Killer"), *first.player);
    ASSERT_EQ(ShownEffects(), std::vector<std::string>{"_deathVfx"});
    for (int i = 0; i < parents.Vfx().childCount(); ++i)
    {
        Engine::Transform* effect = parents.Vfx().GetChild(i);
        if (effect->gameObject().name() == "_deathVfx")
        {
            EXPECT_EQ(effect->position(), Engine::Vector3(1, 0.01f, 0)) << "on the body, raised a little";
        }
    }
    Seconds(6);
    // The flag is set before the second unit is made, and the wait before the kill clears whatever
    // its creation showed, so the list read at the end can only hold effects of the death.
    debug.IsNsfcDisabled = true;
    Unit second = MakeUnit("Second");
    Seconds(6);
    Kill(MakePlayer("Killer2"), *second.player);
    EXPECT_TRUE(ShownEffects().empty());
}

TEST_F(UnitEffectsTest, TheArmourBonusFlashesTheRimInItsColour)
{
    Unit unit = MakeUnit("Unit");
    unit.player->LevelController->OnBonusApplied.Invoke(
        std::make_shared<CountingBonus>(LevelUpBonusKind::DamageReductionBonus));
    // The colour is read from one skin and the lit state from the other, so together the two
    // checks show that the flash covers both.
    EXPECT_EQ(RimColor(unit.skins[0]), Engine::Color(0, 0, 1, 1));
    EXPECT_TRUE(RimLit(unit.skins[1]));
    Seconds(0.12);
    EXPECT_TRUE(RimOff(unit.skins[1]));
}

TEST_F(UnitEffectsTest, ARimWithoutAModelIsAConfigurationErrorNotACrash)
{
    // The capture has to be in place before Instantiate, since the error is logged while the
    // object is being made.
    Engine::ScopedLogCapture log;
    const Engine::Template bare("Bare",
                                [](Engine::GameObject& root) { root.AddComponent<CharacterRimVfx>(); });
    auto* rim = scene.Instantiate(bare)->GetComponent<CharacterRimVfx>();
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.entries().back().message, "CharacterRimVfx is not configured");
    EXPECT_FALSE(rim->IsConfigured());
    // Nothing is checked after this. Setup on an unconfigured rim and the frames that follow only
    // have to run through; 0.2 seconds is longer than the 0.12 a flash needs to end.
    rim->Setup(CountingBonus(LevelUpBonusKind::DamageReductionBonus));
    Seconds(0.2);
}

TEST_F(UnitEffectsTest, TheWeaponGlowsOncePerDamageBonusInItsOwnColourAndIsRestored)
{
    Unit unit = MakeUnit("Unit");
    // With 0.2 seconds on and 0.3 off, the glow peaks at 0.2 and is over at 0.5. The waits below
    // are built on these numbers, so they must change together.
    unit.glow->_durationEffectOn = 0.2f;
    unit.glow->_durationEffectOff = 0.3f;
    unit.glow->_intensity = 2.0f;
    auto* lit = scene.CreateGameObject("Lit")->AddComponent<Engine::MeshRenderer>();
    lit->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Standard")));
    // Black is the value the glow has to put back at the end, so it is set explicitly before
    // Setup.
    lit->material()->SetColor(WeaponBlinkVfx::EmissionProperty, Engine::Color(0, 0, 0, 1));
    auto* custom = scene.CreateGameObject("Custom")->AddComponent<Engine::MeshRenderer>();
    custom->SetSharedMaterial(
        std::make_shared<Engine::Material>(Engine::Shader::Register("Weapons/Dissolve")));
    // 0.1 differs from the 0.5 used during the glow, which makes the restored value
    // distinguishable.
    custom->material()->SetFloat(WeaponBlinkVfx::DissolveProperty, 0.1f);

    // The default lit shader pulses its emission to the colour and back.
    unit.glow->Setup(CountingBonus(LevelUpBonusKind::DamageBonus), {lit});
    Seconds(0.2);
    EXPECT_EQ(lit->material()->GetColor(WeaponBlinkVfx::EmissionProperty), Engine::Color(1, 0.5f, 0, 1));
    Seconds(0.3);
    EXPECT_EQ(lit->material()->GetColor(WeaponBlinkVfx::EmissionProperty), Engine::Color(0, 0, 0, 1));
    EXPECT_FALSE(unit.glow->IsGlowing());

    // The weapons' own shader shows a dissolve edge whose intensity pulses.
    unit.glow->Setup(CountingBonus(LevelUpBonusKind::DamageToZombieBonus), {custom});
    // The edge colour and the dissolve amount are set at once, before any time passes; only the
    // intensity moves over time.
    EXPECT_EQ(custom->material()->GetColor(WeaponBlinkVfx::EdgeColorProperty), Engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(custom->material()->GetFloat(WeaponBlinkVfx::DissolveProperty), 0.5f);
    Seconds(0.2);
    EXPECT_NEAR(custom->material()->GetFloat(WeaponBlinkVfx::EdgeColorIntensityProperty), 2.0f, 1e-4f);
    // 0.2 and 0.4 make 0.6 seconds, past the end at 0.5, so the dissolve is back at 0.1 and the
    // intensity at 0.
    Seconds(0.4);
    EXPECT_FLOAT_EQ(custom->material()->GetFloat(WeaponBlinkVfx::DissolveProperty), 0.1f);
    EXPECT_FLOAT_EQ(custom->material()->GetFloat(WeaponBlinkVfx::EdgeColorIntensityProperty), 0.0f);

    // A bonus without a glow colour shows none, and no renderers show nothing.
    unit.glow->Setup(CountingBonus(LevelUpBonusKind::CritChanceBonus), {lit});
    EXPECT_FALSE(unit.glow->IsGlowing());
    // The green is the same one the zombie bonus gave before: a bonus without a glow colour does
    // not replace it.
    EXPECT_EQ(unit.glow->EffectColor(), Engine::Color(0, 1, 0, 1));
    unit.glow->Setup(CountingBonus(LevelUpBonusKind::DamageBonus), {});
    EXPECT_FALSE(unit.glow->IsGlowing());
}

TEST_F(UnitEffectsTest, APooledEffectGoesBackByItselfUnlessItsOwnerKeepsIt)
{
    struct Case
    {
        bool autoDespawn;
        bool outAfterItsTime;
    };
    // One template each: pools are kept per template.
    const auto effectOf = [](bool autoDespawn)
    {
        // The inner lambda captures the flag by value because the template keeps it and runs it at
        // spawn, long after effectOf has returned.
        return std::make_shared<Engine::Template>("Effect",
                                                  [autoDespawn](Engine::GameObject& root)
                                                  {
                                                      auto* vfx = root.AddComponent<VfxHelper>();
                                                      vfx->Duration = 0.5f;
                                                      vfx->_autoDespawn = autoDespawn;
                                                  });
    };
    const auto returning = effectOf(true), kept = effectOf(false);
    for (const Case c : {Case{true, false}, Case{false, true}})
    {
        SCOPED_TRACE(c.autoDespawn);
        const Engine::Template& effect = c.autoDespawn ? *returning : *kept;
        // The wait of 1 second is twice the effect's duration of 0.5, so a self-returning copy is
        // back by then and one still out was kept on purpose.
        auto* vfx = Engine::ObjectPool::Spawn<VfxHelper>(effect, parents.Vfx());
        ASSERT_NE(vfx, nullptr);
        Seconds(1.0);
        EXPECT_EQ(Engine::ObjectPool::IsSpawned(&vfx->gameObject()), c.outAfterItsTime);
        // The owner that kept it returns it; one already back is left alone.
        Engine::ObjectPool::Despawn(vfx);
        EXPECT_FALSE(Engine::ObjectPool::IsSpawned(&vfx->gameObject()));
        // For the returning template the Despawn above is the second return. The count must still
        // be 1, since a copy entered twice could be handed to two owners.
        EXPECT_EQ(Engine::ObjectPool::IdleCount(effect, scene), 1);
    }
}

TEST_F(UnitEffectsTest, AnEffectBackInThePoolForgetsWhatItFollowed)
{
    const Engine::Template effect("Effect", [](Engine::GameObject& root) { root.AddComponent<VfxHelper>(); });
    Engine::Transform& target = scene.CreateGameObject("Target")->transform();
    target.SetPosition({5, 0, 5});
    // Follow places the effect immediately, without a frame: (5, 0, 5) plus the offset (0, 2, 0)
    // gives (5, 2, 5).
    VfxHelper& first =
        Engine::ObjectPool::Spawn<VfxHelper>(effect, parents.Vfx())->Follow(&target, {0, 2, 0});
    EXPECT_EQ(first.transform().position(), Engine::Vector3(5, 2, 5));
    Engine::ObjectPool::Despawn(&first);

    auto* again = Engine::ObjectPool::Spawn<VfxHelper>(effect, parents.Vfx(), Engine::Vector3(-3, 0, 0),
                                                       Engine::Quaternion::identity());
    // The rest of the test only means something if this is the reused copy; a fresh one would have
    // nothing to forget.
    ASSERT_EQ(again, &first) << "the same pooled copy";
    EXPECT_EQ(again->Offset(), Engine::Vector3::zero());
    // The target moves after the respawn and a frame is run, so a link that survived the pool
    // would drag the effect to the target, away from (-3, 0, 0).
    target.SetPosition({9, 0, 9});
    runner.RunFrames(1);
    EXPECT_EQ(again->transform().position(), Engine::Vector3(-3, 0, 0)) << "it follows nothing now";
}

TEST_F(UnitEffectsTest, AnEffectPlaysItsSoundOnItsOwnSourceAndWithoutOneLogsAnError)
{
    const auto clip = std::make_shared<Engine::AudioClip>("Sounds/Impact", 0.3f);
    const Engine::Template silent("Silent", [](Engine::GameObject& root) { root.AddComponent<VfxHelper>(); });
    const Engine::Template sounding("Sounding",
                                    [](Engine::GameObject& root)
                                    {
                                        root.AddComponent<VfxHelper>();
                                        root.AddComponent<Engine::AudioSource>();
                                    });
    auto& device = Engine::AudioDevice::Of(world);
    Engine::ScopedLogCapture log;
    VfxHelper& quiet = *Engine::ObjectPool::Spawn<VfxHelper>(silent, parents.Vfx());
    // PlaySound returns the helper itself even when it fails, so calls can be chained.
    EXPECT_EQ(&quiet.PlaySound(clip), &quiet);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(log.entries().back().message, "Add audio source to VFX helper");
    // A null clip is accepted quietly even without an audio source, so the error count stays at 1.
    quiet.PlaySound(nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << "no clip, nothing to say";

    // The second call in the chain passes no clip and must add no playback, which is why exactly
    // one is expected.
    Engine::ObjectPool::Spawn<VfxHelper>(sounding, parents.Vfx())->PlaySound(clip).PlaySound(nullptr);
    ASSERT_EQ(device.Played().size(), 1u);
    EXPECT_EQ(device.Played()[0].clip, "Sounds/Impact");
    EXPECT_EQ(device.Played()[0].kind, Engine::AudioPlayback::Kind::OneShot);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Ostrik::Tests
