/*
 * Runs the battle loading screen headless on a virtual clock and checks how its cells become
 * ready, how the countdown ends and how a press on the map sets the spawn point. The cell tests
 * call static helpers with a seeded generator. The others share a fixture: Make builds the shipped
 * layout, injects fakes and records each OneSecondLeft and Loaded report with its time. Tests then
 * advance frames and compare these records, so Make has to run before anything reads the screen.
 */
#include "game/ui/battle_loading/battle_loading_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/random.h"
#include "engine/rx/disposable.h"
#include "engine/services/vibration.h"
#include "engine/ui/canvas.h"
#include "game/core/shared/game_loop_contracts.h"
#include "game/data/registry/game_data.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

using namespace Ostrik::UI::BattleLoading;

// Only IsActive carries information here; a test sets the flag before Make, and the other calls do
// nothing.
class FakeTutorial final : public ITutorialService
{
public:
    void EndTutorial() override {}
    void Init(const std::string&) override {}
    bool IsActive() const override { return active; }
    void Start() override {}
    bool active = false;
};

// The shipped loading screen, headless on the virtual clock: without game data the user's cell alone.
class BattleLoadingTest : public UiTest
{
protected:
    // Make looks its template up in the asset catalog, so the folder has to be registered first.
    BattleLoadingTest() { UiLayouts::RegisterFolder(OSTRIK_UI_CONTENT_DIR, nullptr); }

    // Injects the fakes and subscribes before any frame runs, so a report from the very first
    // frames is still recorded. A test can also change the screen between Make and its first
    // frame, as the debug test does.
    BattleLoadingScreen& Make(int width = 1920, int height = 1080)
    {
        ui.SetScreenSize(width, height);
        const auto* entry = Engine::AssetCatalog::Find("UI/BattleLoading/Screen");
        EXPECT_NE(entry, nullptr);
        const auto screenTemplate = std::static_pointer_cast<const Engine::Template>(entry->loader());
        Engine::GameObject* root = screenTemplate->Build(canvas->scene());
        screen = root->GetComponentInChildren<BattleLoadingScreen>();
        screen->Construct(&tutorial, &gameData, &sound, &vibration);
        screen->Selector()->Construct(&tutorial, &sound);
        screen->OneSecondLeft()
            .Subscribe(
                [this](Engine::Vector2 point)
                {
                    points.push_back(point);
                    pointAt = world.time().time();
                })
            .AddTo(subscriptions);
        screen->Loaded()
            .Subscribe(
                [this](Engine::Unit)
                {
                    ++loads;
                    loadedAt = world.time().time();
                })
            .AddTo(subscriptions);
        return *screen;
    }

    // Frames until the countdown shows its first number; the time it did.
    float UntilCountdown()
    {
        // TimerValue stays at -1 until the countdown starts, so any value from zero up marks the
        // start.
        ui.pointers().WaitUntil([this] { return screen->TimerValue() >= 0; }, 30.0, "the countdown");
        return world.time().time();
    }

    // The screen pixel of a point of the map given in fractions of its size from its centre.
    Engine::Vector2 MapPixel(Engine::Vector2 fraction) const
    {
        // The fraction is scaled in the map's local units and the transform then adds the canvas
        // scale. On a map of 400 by 400 units, 0.25 and -0.125 give the local point 100, -50.
        auto& map = ui.Get<Engine::RectTransform>("Map");
        const Engine::Vector2 size = map.size();
        const Engine::Vector3 at =
            map.transform().TransformPoint({fraction.x * size.x, fraction.y * size.y, 0.0f});
        return Engine::RectTransformUtility::WorldToScreenPoint(map, at);
    }

    FakeTutorial tutorial;
    FakeGameData gameData;
    FakeSound sound;
    Engine::LocalVibration vibration;
    // Null until Make has run; borrowed from the built object, not owned here.
    BattleLoadingScreen* screen = nullptr;
    Engine::Disposables subscriptions;
    std::vector<Engine::Vector2> points;
    int loads = 0;
    // Negative until the report arrives, so a missing report can't pass for a time on the clock.
    float pointAt = -1.0f;
    float loadedAt = -1.0f;
};

TEST(BattleLoadingCellsTest, OneCellAtLeastAndGroupsThatAlwaysProgress)
{
    // One cell for each bot plus the user's, so 12 bots give 13; a negative count is taken as
    // none, so -3 still gives 1.
    for (const auto& [bots, cells] : {std::pair{12, 13}, std::pair{0, 1}, std::pair{-3, 1}})
        EXPECT_EQ(BattleLoadingScreen::CellsCount(bots), cells) << bots;

    Engine::Random random(11);
    // The upper bound is exclusive: bounds 2 and 5 allow sizes 2, 3 and 4.
    const auto groups = BattleLoadingScreen::Groups(random, 12, 2, 5);
    int total = 0;
    for (std::size_t i = 0; i < groups.size(); ++i)
    {
        total += groups[i];
        EXPECT_LE(groups[i], 4);
        // Only the last group may be cut below the smallest size.
        if (i + 1 < groups.size())
        {
            EXPECT_GE(groups[i], 2);
        }
    }
    // The groups must use up the bots exactly. Sizes 4, 4 and 3 would leave 1 for the last group,
    // which is the cut case allowed above.
    EXPECT_EQ(total, 12);
    // The same seed must give the same split, so the result depends on the generator and the
    // arguments alone.
    Engine::Random again(11);
    EXPECT_EQ(BattleLoadingScreen::Groups(again, 12, 2, 5), groups);
    EXPECT_TRUE(BattleLoadingScreen::Groups(random, 0, 2, 5).empty());

    // Equal, crossed or zero bounds: groups of at least one cell, and a finite pause.
    for (const auto& [min, max] : {std::pair{2, 2}, std::pair{3, 1}, std::pair{0, 0}, std::pair{-2, 0}})
    {
        // A group of size zero would never use up the remaining cells, so even these bounds must
        // yield sizes from one up that add up to all five.
        int cells = 0;
        for (const int size : BattleLoadingScreen::Groups(random, 5, min, max))
        {
            EXPECT_GE(size, 1);
            cells += size;
        }
        EXPECT_EQ(cells, 5) << min << " " << max;
        // Equal bounds make a range of zero width; a pause that divided by it would be infinite or
        // NaN, which isfinite rejects.
        EXPECT_TRUE(std::isfinite(BattleLoadingScreen::GroupPause(2, min, max, 0.5f, 1.5f)))
            << min << " " << max;
    }
}

TEST(BattleLoadingCellsTest, SmallGroupsPauseShortAndLargeOnesLong)
{
    // The pause is a step, not a ramp: with bounds 2 and 5, sizes 1 and 2 wait 0.5 and sizes 3 and
    // 4 wait 1.5. Size 1 can occur as a cut last group.
    for (const auto& [size, pause] :
         {std::pair{1, 0.5f}, std::pair{2, 0.5f}, std::pair{3, 1.5f}, std::pair{4, 1.5f}})
        EXPECT_FLOAT_EQ(BattleLoadingScreen::GroupPause(size, 2, 5, 0.5f, 1.5f), pause) << size;
    // With equal bounds even a single cell takes the long pause.
    EXPECT_FLOAT_EQ(BattleLoadingScreen::GroupPause(1, 2, 2, 0.5f, 1.5f), 1.5f);
}

TEST_F(BattleLoadingTest, CellsReadyInGroupsThenThreeTwoOneZeroWithThePointAtOneAndLoadedAtZeroOnce)
{
    auto stream = std::make_shared<std::ifstream>(OSTRIK_GAME_DATA_FILE, std::ios::binary);
    // Published before the screen is built, since the number of cells follows its bot count.
    gameData.gd.SetValue(std::make_shared<Data::GameData>(stream, Data::GameData::Format::Json));
    const int bots = gameData.gd.Value()->BattleRoyaleConfig().botsCount;
    Make();
    ui.RunFrames(1);
    ASSERT_EQ(static_cast<int>(screen->Cells().size()), bots + 1);
    // The groups' marks come up transparent and fade in on their turn; the last cell waits for them all.
    for (const auto* cell : screen->Cells())
        EXPECT_LT(cell->ReadyAlpha(), 1.0f);
    EXPECT_FALSE(screen->Cells().back()->ReadyShown());
    EXPECT_EQ(screen->TimerValue(), -1);

    // The bound below rounds the bots up to groups of four, the fewest groups there can be if none
    // is larger: 13 bots give (13 + 3) / 4 = 4 groups, so at least 2 seconds.
    const float countdownAt = UntilCountdown();
    // The groups' pauses alone take at least half a second each.
    EXPECT_GE(countdownAt, 0.5f * static_cast<float>((bots + 3) / 4));
    for (std::size_t i = 0; i + 1 < screen->Cells().size(); ++i)
        EXPECT_FLOAT_EQ(screen->Cells()[i]->ReadyAlpha(), 1.0f) << i;
    EXPECT_TRUE(screen->Cells().back()->ReadyShown());
    // Starts with the number already on show; a value is added only when it changes, however many
    // frames it lasts.
    std::vector<int> shown{screen->TimerValue()};
    ui.pointers().WaitUntil(
        [&]
        {
            // Sampled before the load check, so the 0 that comes together with Loaded still gets
            // into the list.
            if (screen->TimerValue() != shown.back())
                shown.push_back(screen->TimerValue());
            return loads > 0;
        },
        10.0, "loaded");
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
    ASSERT_EQ(points.size(), 1u);
    // Each number lasts one second: 1 appears two seconds after 3, and 0 three seconds after it.
    // The tolerance absorbs the frame steps.
    EXPECT_NEAR(pointAt - countdownAt, 2.0f, 0.05f);
    EXPECT_NEAR(loadedAt - countdownAt, 3.0f, 0.05f);
    // Without a press the point is the one drawn when the map came up.
    EXPECT_LE(std::abs(points[0].x), PositionSelector::RandomReach);
    EXPECT_LE(std::abs(points[0].y), PositionSelector::RandomReach);
    // An undrawn point reads as the zero vector, so a non-zero one shows that a point was really
    // drawn.
    EXPECT_NE(points[0], Engine::Vector2());
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), SoundId::Menu_timer), 3);
    EXPECT_EQ(vibration.Made(), std::vector<int>{BattleLoadingScreen::VibrationMilliseconds});
    EXPECT_FALSE(screen->Selector()->CanChangeSpawnPosition());
    // Keeps the clock running past zero to show that neither report comes a second time.
    ui.pointers().Wait(3.0);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(loads, 1);
}

// 1920 x 1080 is the layout's own size (scale 1); twice that doubles every pixel (scale 2).
class BattleLoadingScaleTest : public BattleLoadingTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(BattleLoadingScaleTest, APressGivesThePointInTheMapsOwnUnits)
{
    Make(1920 * GetParam(), 1080 * GetParam());
    ui.RunFrames(1);
    // The two fractions differ in size and sign, so swapped axes or a flipped direction would
    // show.
    ui.pointers().TapAt(MapPixel({0.25f, -0.125f}));
    EXPECT_NEAR(screen->Selector()->SpawnPosition().x, 0.25f, 1e-3f);
    EXPECT_NEAR(screen->Selector()->SpawnPosition().y, -0.125f, 1e-3f);
    EXPECT_EQ(sound.played.back(), SoundId::Menu_Spawnpoint);
    // The marker stands where the press was.
    const Engine::Vector2 marker = Engine::RectTransformUtility::WorldToScreenPoint(
        ui.Get<Engine::RectTransform>("Marker"), ui.Get("Marker").transform().position());
    const Engine::Vector2 pressed = MapPixel({0.25f, -0.125f});
    EXPECT_NEAR(marker.x, pressed.x, 0.5f);
    EXPECT_NEAR(marker.y, pressed.y, 0.5f);
}

// The value multiplies both sides of the screen, so 2 runs the test at 3840 x 2160.
INSTANTIATE_TEST_SUITE_P(CanvasScale, BattleLoadingScaleTest, ::testing::Values(1, 2));

TEST_F(BattleLoadingTest, APressBeforeOneSecondLeftReplacesThePointAndOneAfterIsIgnored)
{
    Make();
    ui.RunFrames(1);
    ui.pointers().TapAt(MapPixel({0.1f, 0.2f}));
    ui.pointers().TapAt(MapPixel({-0.3f, 0.3f}));
    ui.pointers().WaitUntil([this] { return !points.empty(); }, 30.0, "the point");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].x, -0.3f, 1e-3f);
    EXPECT_NEAR(points[0].y, 0.3f, 1e-3f);
    // The report has already gone out, so this tap must not move the position to 0.4.
    ui.pointers().TapAt(MapPixel({0.4f, 0.4f}));
    EXPECT_NEAR(screen->Selector()->SpawnPosition().x, -0.3f, 1e-3f);
}

TEST_F(BattleLoadingTest, InDebugModeAPressReportsAtOnceAndLoadedAFrameLaterEachOnce)
{
    Make();
    screen->SetDebug();
    EXPECT_FALSE(screen->SoundListenerOn());
    ui.RunFrames(1);
    // Held rather than tapped: the point has to be reported while the pointer is still down, and
    // the load count can be read before the next frame.
    ui.pointers().HoldAt(MapPixel({0.2f, 0.0f}), 0);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].x, 0.2f, 1e-3f);
    EXPECT_EQ(loads, 0);
    ui.RunFrames(1);
    EXPECT_EQ(loads, 1);
    ui.pointers().Release(0);
    // Neither a second press nor the countdown reports again.
    ui.pointers().TapAt(MapPixel({-0.2f, 0.0f}));
    // Long enough for the countdown to run out, as the timer value of 0 confirms, so its own
    // reports would have shown up by now.
    ui.pointers().Wait(8.0);
    EXPECT_EQ(screen->TimerValue(), 0);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_EQ(loads, 1);
}

TEST_F(BattleLoadingTest, WhileTheTutorialIsActiveNoPointIsDrawnAndTheMarkerWaitsOutOfSight)
{
    // Set before Make, so the screen meets an active tutorial from the start.
    tutorial.active = true;
    Make();
    EXPECT_TRUE(screen->SoundListenerOn());
    ui.pointers().WaitUntil([this] { return loads > 0; }, 30.0, "loaded");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], Engine::Vector2());
    EXPECT_FLOAT_EQ(ui.Get("Marker").transform().position().x, PositionSelector::HiddenAt);
}

TEST_F(BattleLoadingTest, TheListenerGoesOffWhenTheBattleSceneHasLoaded)
{
    // An empty scene is enough, because the listener reacts to the load and not to what the scene
    // holds.
    world.sceneCatalog().Register("BattleRoyale", [](Engine::Scene&) {});
    Make();
    ui.RunFrames(1);
    EXPECT_TRUE(screen->SoundListenerOn());
    // Additive loading keeps the loading screen's own scene, so the screen can still be asked
    // afterwards.
    world.sceneManager().LoadScene("BattleRoyale", Engine::LoadSceneMode::Additive);
    EXPECT_FALSE(screen->SoundListenerOn());
}

}  // namespace
}  // namespace UiTesting
