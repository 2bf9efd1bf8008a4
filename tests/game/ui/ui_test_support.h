/*
 * Test doubles for the UI's service interfaces and a fixture that builds layouts from JSON on a
 * canvas. The doubles write down the calls they receive in public fields, or expose reactive
 * properties and subjects that a test changes to drive the code under test. The fixture goes from
 * JSON text to parsed templates, to entries in the static asset catalog, to game objects under the
 * canvas. Because the catalog is not owned by the fixture, the names added are remembered and
 * removed again when the test ends.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/assets.h"
#include "engine/io/object_pool.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/subject.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/platform/asset_loader.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"
#include "game/ui/ui_services.h"
#include "tests/support/ui_scene.h"

namespace UiTesting
{

using namespace Ostrik;
using namespace Ostrik::UI;

class FakeSound final : public IUiSound
{
public:
    // Appends instead of overwriting, so a test can check both the order and the number of sounds.
    void Play(SoundId id) override { played.push_back(id); }
    std::vector<SoundId> played;
};

class FakeAnalytics final : public IUiAnalytics
{
public:
    void SetCurrentScreen(const std::string& name) override { currentScreen = name; }
    void ScreenVisited(UIMenuScreen type, int seconds) override { visits.emplace_back(type, seconds); }
    std::string currentScreen;
    std::vector<std::pair<UIMenuScreen, int>> visits;
};

class FakeGameLoop final : public IUiGameLoop
{
public:
    // First() ends the stream after one event, so a subscriber hears a single load however often
    // the test fires the subject.
    Engine::Observable<Engine::Unit> MainMenuLoaded() override { return loaded.AsObservable().First(); }
    Engine::Observable<Engine::Unit> MainMenuEntered() override { return entered.AsObservable().First(); }
    void EnterInitState() override { ++initEntries; }
    void EnterBattle(const API::BattleConfigDto& configuration) override { battles.push_back(configuration); }

    Engine::Subject<Engine::Unit> loaded;
    Engine::Subject<Engine::Unit> entered;
    int initEntries = 0;
    std::vector<API::BattleConfigDto> battles;
};

class FakeHero final : public IUiHero
{
public:
    explicit FakeHero(std::string heroId = "hero_a") : id(std::move(heroId)) {}
    std::string Id() const override { return id; }
    const Engine::ReadOnlyReactiveProperty<int>& Level() const override { return level; }
    const Engine::ReadOnlyReactiveProperty<int>& Cards() const override { return cards; }
    const Engine::ReadOnlyReactiveProperty<bool>& IsAvailable() const override { return available; }
    const Engine::ReadOnlyReactiveProperty<int>& NextEvolutionCardsCost() const override { return cost; }
    // Compares for equality, not for at least: with maxLevel 20, level 20 is max while 1 and 21
    // are not. A test that changes one of the two has to keep the other in step.
    bool IsMaxLevel() const override { return level.Value() == maxLevel; }
    bool IsRarityUpgradeLevel() const override { return rarityUpgrade; }

    std::string id;
    Engine::ReactiveProperty<int> level{1};
    Engine::ReactiveProperty<int> cards{0};
    Engine::ReactiveProperty<bool> available{true};
    Engine::ReactiveProperty<int> cost{20};
    int maxLevel = 20;
    bool rarityUpgrade = false;
};

class FakeUser final : public IUiUser
{
public:
    const Engine::ReadOnlyReactiveProperty<int>& UpgradeCards() const override { return upgradeCards; }
    const Engine::ReadOnlyReactiveProperty<int>& SoftCurrency() const override { return soft; }
    const Engine::ReadOnlyReactiveProperty<int>& HardCurrency() const override { return hard; }
    const Engine::ReadOnlyReactiveProperty<int>& Energy() const override { return energy; }
    std::vector<std::shared_ptr<IUiHero>> Heroes() const override { return heroes; }
    const Engine::ReadOnlyReactiveProperty<bool>& IsUserSet() const override { return userSet; }
    // Empty until userSet turns true, and it starts false. Changing id alone therefore has no
    // visible effect.
    std::string UserId() const override { return userSet.Value() ? id : std::string(); }

    Engine::ReactiveProperty<int> upgradeCards{5};
    Engine::ReactiveProperty<int> soft{120};
    Engine::ReactiveProperty<int> hard{10};
    Engine::ReactiveProperty<int> energy{20};
    std::vector<std::shared_ptr<IUiHero>> heroes;
    Engine::ReactiveProperty<bool> userSet{false};
    std::string id = "user-1";
};

// Answers each call when the test says so.
class FakeCardsApi final : public IUiCardsApi
{
public:
    Engine::Observable<API::UserDtoPtr> UseCommonCards(const std::string& heroId) override
    {
        calls.push_back(heroId);
        // All calls share one subject, so a single OnNext reaches every caller still subscribed,
        // whichever hero it asked for.
        return reply.AsObservable();
    }
    std::vector<std::string> calls;
    Engine::Subject<API::UserDtoPtr> reply;
};

class FakeGameData final : public IUiGameData
{
public:
    const Engine::ReadOnlyReactiveProperty<std::shared_ptr<const Data::GameData>>& GD() const override
    {
        return gd;
    }
    // Holds a null pointer until a test assigns data, so assign it before running code that reads
    // through it.
    Engine::ReactiveProperty<std::shared_ptr<const Data::GameData>> gd;
};

class FakeShop final : public IUiShop
{
public:
    void SetShopOpenSource(const std::string& source) override { sources.push_back(source); }
    std::vector<std::string> sources;
};

// A world on its virtual clock with a canvas "Canvas" of 1920x1080, and layouts built from JSON the
// way content builds them.
class UiTest : public ::testing::Test
{
protected:
    UiTest()
    {
        // Runs for each test, since gtest constructs a new fixture every time, and comes before
        // any JSON is parsed into templates.
        RegisterUiLayoutTypes();
        ui.SetScreenSize(1920, 1080);
        canvas = &ui.AddCanvas("Canvas").gameObject();
    }
    ~UiTest() override
    {
        // This body runs while world and ui are still alive, as members are destroyed after it.
        // Tweens are killed first, so none is left running on objects while the pool and the
        // assets are cleared.
        Engine::Tweens::Of(world).KillAll();
        Engine::ObjectPool::Clear(world);
        for (const auto& name : registered)
            Engine::AssetCatalog::Remove(name);
        Engine::Assets::Of(world).Reset();
        Ostrik::AssetLoader::Reset(world);
    }

    // Registers the templates of a layout file's text under their names.
    void Register(const std::string& json)
    {
        auto parsed = UiLayouts::Parse(json, "test");
        for (auto& [name, objectTemplate] : parsed.templates)
        {
            Engine::AssetCatalog::Add<Engine::Template>(name, objectTemplate);
            // Remembered for the destructor; a name left in the static catalog would still be
            // there for the next test.
            registered.push_back(name);
        }
    }
    // One template from its root node, registered as `name`, and built under the canvas.
    Engine::GameObject& Build(const std::string& rootNode, const std::string& name = "Test")
    {
        // Both strings are spliced in without escaping: rootNode must be a complete JSON value and
        // name must hold no quotes. A root of {} with the default name gives {"templates":
        // [{"name": "Test", "root": {}}]}.
        Register(R"({"templates": [{"name": ")" + name + R"(", "root": )" + rootNode + "}]}");
        return *Instantiate(name);
    }
    Engine::GameObject* Instantiate(const std::string& name, Engine::Transform* parent = nullptr)
    {
        // The name must already be registered, and as a template: the entry is dereferenced
        // unchecked and the static cast does not verify the type. A null parent means the canvas.
        auto entry = Engine::AssetCatalog::Find(name);
        auto objectTemplate = std::static_pointer_cast<const Engine::Template>(entry->loader());
        return objectTemplate->Build(canvas->scene(), parent != nullptr ? parent : &canvas->transform());
    }
    template <class T>
    T& Get(const std::string& name)
    {
        return ui.Get<T>(name);
    }

    // Declared before ui, which is constructed from it and is destroyed before it.
    Engine::World world;
    OstrikTest::UiScene ui{world};
    Engine::GameObject* canvas = nullptr;
    std::vector<std::string> registered;
};

}  // namespace UiTesting
