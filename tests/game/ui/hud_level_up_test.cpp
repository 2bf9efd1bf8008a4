/*
 * Checks the battle HUD's level-up cards, their slot sound and the level bar against a player
 * whose card draws are recorded. Experience given to the player fills levels, each level queues a
 * set of cards, and choosing a card applies its bonus and lets the next set show. The fixture
 * builds the HUD and wires in a sound recorder first; MakeUser must then be called before
 * experience is given, because it ties the HUD to the player.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/assets.h"
#include "engine/io/object_pool.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/platform/asset_loader.h"
#include "game/ui/hud/game_ui.h"
#include "game/ui/hud/level_up.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"
#include "game/ui/ui_services.h"
#include "tests/game/battle/progress_fixture.h"
#include "tests/game/ui/hud_test_support.h"
#include "tests/support/ui_scene.h"

namespace Ostrik::Tests
{
namespace
{

// Plays nothing and keeps the ids in the order they came, so a test can count how often a sound
// was asked for.
class HeardSounds final : public UI::IUiSound
{
public:
    void Play(SoundId id) override { played.push_back(id); }
    std::vector<SoundId> played;
};

// The shipped HUD's cards and level bar on a user's player with a scripted draw of cards.
class HudLevelUpTest : public ProgressFixture
{
protected:
    // The HUD is built before its parts are looked up, and the cards get the recorder before a set
    // can show, so no sound is lost.
    HudLevelUpTest()
    {
        gameUi = &BuildShippedHud(ui, scene);
        gameUi->Construct(nullptr, nullptr, nullptr);
        cards = &ui.Get<UI::LevelUpUi>("LevelUp");
        cards->Construct(&sounds, nullptr);
        cards->SlotSound()->SetClip(std::make_shared<Engine::AudioClip>("slot", 0.5f));
    }
    ~HudLevelUpTest() override
    {
        // The world is a member of a base class and still exists while this body runs, so what is
        // kept for it can be cleared here. The tweens go first, so none is left to move a card.
        Engine::Tweens::Of(world).KillAll();
        Engine::ObjectPool::Clear(world);
        AssetLoader::Reset(world);
        Engine::Assets::Of(world).Reset();
        // The catalog is reached without a world and outlives the test, so the picture is taken
        // out again, but only if this test put it in.
        if (iconRegistered)
            Engine::AssetCatalog::Remove(icon);
    }

    // The pictures of the cards load, or with `false` none does.
    Player& MakeUser(bool icons = true, std::vector<int> levels = {10, 10, 10, 10})
    {
        // Each entry of the levels is the experience that level needs: with 10 apiece, 20 points
        // bring two levels. With icons false nothing is registered, so the address leads to no
        // picture.
        icon = CountingBonus().IconAddress();
        if (icons && !Engine::AssetCatalog::Contains(icon))
        {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->address = icon;
            Engine::AssetCatalog::Add<Engine::Sprite>(icon, sprite);
            iconRegistered = true;
        }
        Player& user = MakeProgressPlayer("User", DataWithLevels(levels));
        // The player is marked as the user's own before the HUD is tied to it.
        user.SetAsOwnPlayer();
        gameUi->Init(user);
        return user;
    }
    // True only when every card is active; one inactive card is enough for false.
    bool Shown() const
    {
        for (const UI::BonusCard* card : cards->Cards())
            if (!card->gameObject().activeSelf())
                return false;
        return true;
    }
    // Adds up how often the bonuses of one drawn set were applied. The cast relies on the draw
    // handing out counting bonuses, and at() throws if the set was never drawn.
    int Activations(std::size_t set) const
    {
        int sum = 0;
        for (const auto& bonus : draw.drawn.at(set))
            sum += static_cast<const CountingBonus&>(*bonus).activations;
        return sum;
    }

    // The 0.02 is the same number the slot sound test divides by to turn seconds into frames, so
    // the two have to change together.
    OstrikTest::UiScene ui{world, 0.02};
    HeardSounds sounds;
    UI::GameUI* gameUi = nullptr;
    UI::LevelUpUi* cards = nullptr;
    std::string icon;
    bool iconRegistered = false;
};

TEST_F(HudLevelUpTest, QueuedSetsShowOneAfterAnotherAndATapAppliesItsCard)
{
    Player& user = MakeUser();
    user.LevelController->AddExperience(20);  // two levels, two sets
    runner.RunFrames(3);
    ASSERT_TRUE(Shown());
    // The draws are indexed by set and then by card, so [0][1] is the middle choice of the first
    // set.
    EXPECT_EQ(cards->Cards()[1]->Bonus(), draw.drawn[0][1]) << "the first set shows first";

    runner.RunFrames(100);  // the cards have slid in
    ui.pointers().Tap("Card1");
    EXPECT_EQ(static_cast<const CountingBonus&>(*draw.drawn[0][1]).activations, 1)
        << "the tapped card applies";
    runner.RunFrames(3);
    ASSERT_TRUE(Shown()) << "the second set follows at once";
    EXPECT_EQ(cards->Cards()[0]->Bonus(), draw.drawn[1][0]);
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), SoundId::BattleUI_SkillTap), 1);
}

// The clicks are raised directly, with no frame between them, which a pointer tap would not
// promise. Of two queued sets one must remain; if the second click counted as well, none would.
TEST_F(HudLevelUpTest, TwoCardsTappedInOneFrameSelectOnce)
{
    Player& user = MakeUser();
    user.LevelController->AddExperience(20);
    runner.RunFrames(3);
    ASSERT_TRUE(Shown());
    ui.Get<Engine::Button>("Card0").onClick.Invoke();
    ui.Get<Engine::Button>("Card2").onClick.Invoke();
    EXPECT_EQ(Activations(0), 1);
    EXPECT_EQ(Activations(1), 0) << "the second tap does not pick from the next set";
    EXPECT_EQ(user.LevelController->QueuedSets(), 1u);
}

TEST_F(HudLevelUpTest, CardsWhosePicturesFailStillShowAndDoNotHoldUpTheNextSet)
{
    Player& user = MakeUser(false);
    user.LevelController->AddExperience(20);
    // The pictures are given a few frames to fail; the cards must then appear without them.
    runner.RunFrames(5);
    ASSERT_TRUE(Shown()) << "shown with what loaded";
    runner.RunFrames(100);
    ui.pointers().Tap("Card2");
    EXPECT_EQ(Activations(0), 1);
    runner.RunFrames(5);
    EXPECT_TRUE(Shown()) << "the next set still comes";
    EXPECT_EQ(cards->Cards()[2]->Bonus(), draw.drawn[1][2]);
}

TEST_F(HudLevelUpTest, TheSlotSoundStopsAfterRealSecondsAndNeverTouchesAGoneSource)
{
    Player& user = MakeUser();
    user.LevelController->AddExperience(10);
    runner.RunFrames(3);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(cards->SlotSound()->isPlaying());
    // With a time scale of 0 the game's clock stands still, so only a timer on real time can end
    // the sound.
    world.time().SetTimeScale(0.0f);
    // Two frames are added to get past the limit despite rounding: a limit of one second would
    // give 50 + 2 frames.
    runner.RunFrames(static_cast<int>(UI::LevelUpUi::SlotSoundSeconds / 0.02f) + 2);
    EXPECT_FALSE(cards->SlotSound()->isPlaying()) << "stopped on real time while the game stands";
    world.time().SetTimeScale(1.0f);

    // Choosing a card closes the first set, so the next level shows a new one and its sound has a
    // stop still to come.
    ui.Get<Engine::Button>("Card0").onClick.Invoke();
    user.LevelController->AddExperience(10);
    runner.RunFrames(3);
    ASSERT_TRUE(Shown());
    // The source is destroyed while that stop is pending. Running past the limit then proves that
    // the stop copes with a source that is gone.
    Engine::Destroy(cards->SlotSound());
    runner.RunFrames(static_cast<int>(UI::LevelUpUi::SlotSoundSeconds / 0.02f) + 2);
    SUCCEED() << "the late stop finds no source";
}

TEST_F(HudLevelUpTest, TheLevelBarShowsWholeExperienceAndStopsWithTheUsersDeath)
{
    Player& user = MakeUser(true, {100, 100, 100});
    // 45.9 is shown as 45, cut and not rounded, and stays below the 100 the level needs, so the
    // level number remains 1.
    user.LevelController->AddExperience(45.9f);
    runner.RunFrames(100);
    auto& bar = ui.Get<ProgressBar>("LevelProgress");
    EXPECT_EQ(bar.Value(), 45);
    EXPECT_EQ(bar.MaxValue(), user.LevelController->ExperiencePerLevel());
    EXPECT_EQ(ui.Get<Engine::Text>("LevelNumber").text(), "1");
    Kill(user, user);
    // The total would now be 55.9, so a bar that still followed the player would show 55.
    user.LevelController->AddExperience(10.0f);
    runner.RunFrames(10);
    EXPECT_EQ(bar.Value(), 45) << "after the user's death the bar no longer changes";
}

}  // namespace
}  // namespace Ostrik::Tests
