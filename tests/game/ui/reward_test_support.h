/*
 * Gives reward screen tests real game data behind fake services, plus a fixture that builds reward
 * layouts by template name. The data is parsed once and shared, and the fake answers item lookups
 * from it while inventing the user's heroes. The fixture's constructor registers assets and
 * layouts and fills the container; only then can a test build a layout, which draws its
 * dependencies from that container.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/container.h"
#include "engine/io/content_assets.h"
#include "game/data/registry/game_data.h"
#include "game/ui/screens/reward/reward_items.h"
#include "game/ui/ui_installers.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{

// The shipped documents, found by item id; the user owns every hero at the rarity the test sets.
class FakeRewardItems final : public IUiRewardItems
{
public:
    explicit FakeRewardItems(std::shared_ptr<const Data::GameData> gameData) : data(std::move(gameData)) {}

    const Data::Hero* HeroDataFromItemId(const std::string& id) const override
    {
        return Carrying(data->GetHeros(false), id, [](const Data::Hero& h) { return h.item; });
    }
    const Data::Hero* HeroDataFromCardItemId(const std::string& id) const override
    {
        return Carrying(data->GetHeros(false), id, [](const Data::Hero& h) { return h.cardItem; });
    }
    const Data::Currency* CurrencyFromItemId(const std::string& id) const override
    {
        return Carrying(data->GetCurrencies(false), id, [](const Data::Currency& c) { return c.item; });
    }
    const Data::Box* BoxFromItemId(const std::string& id) const override
    {
        return Carrying(data->GetBoxes(false), id, [](const Data::Box& b) { return b.item; });
    }
    const Data::Item* CommonCardsItem() const override
    {
        // Needs a currency document whose item id is common_cards, because the lookup result is
        // dereferenced directly.
        return CurrencyFromItemId("common_cards")->item.get();
    }
    std::optional<UiRewardHero> HeroOf(const Data::Hero& heroData) const override
    {
        // A hero without a name yields just "User's ". The empty braces are the passives, filled
        // below.
        UiRewardHero hero{"User's " + heroData.name.value_or(""), rarity, {}, std::make_shared<FakeHero>()};
        for (int i = 0; i < 3; ++i)
            hero.passives.push_back({"Passive " + std::to_string(i), "Level 1", "Icons/Currency_Soft"});
        return hero;
    }

    std::shared_ptr<const Data::GameData> data;
    // Read on each HeroOf call, so a test sets it before the layout asks for its hero.
    Rarity rarity = Rarity::Rare;

private:
    // The return type comes from the list's smart pointers, so one search serves heroes,
    // currencies and boxes. The result is a raw pointer into documents the list owns, or null when
    // no id matches.
    template <class List, class ItemOf>
    static auto Carrying(const List& list, const std::string& id, ItemOf itemOf) -> decltype(list[0].get())
    {
        // Documents without an item are skipped, and the first match in list order wins.
        for (const auto& document : list)
            if (const auto& item = itemOf(*document); item != nullptr && item->id == id)
                return document.get();
        return nullptr;
    }
};

inline std::shared_ptr<const Data::GameData> ShippedData()
{
    // A function-local static: the file is parsed on the first call and every later test in the
    // process reuses the same const object.
    static const auto data = std::make_shared<const Data::GameData>(
        std::make_shared<std::ifstream>(OSTRIK_GAME_DATA_FILE, std::ios::binary),
        Data::GameData::Format::Json);
    return data;
}

// The shipped reward layouts built through a context that binds what they ask for.
class RewardLayoutTest : public UiTest
{
protected:
    RewardLayoutTest()
    {
        // The asset list sits beside the UI folder: content/UI leads to content/Assets.json.
        for (auto& name : Engine::ContentAssets::Register(
                 std::filesystem::path(OSTRIK_UI_CONTENT_DIR).parent_path() / "Assets.json"))
            registered.push_back(name);
        UiLayouts::RegisterFolder(OSTRIK_UI_CONTENT_DIR, nullptr);
        container.Bind<FakeRewardItems>().As<IUiRewardItems>().FromInstance(items);
        container.Bind<FakeSound>().As<IUiSound>().FromInstance(sound);
        container.Bind<FakeUser>().As<IUiUser>().FromInstance(std::make_shared<FakeUser>());
        container.Bind<FakeCardsApi>().As<IUiCardsApi>().FromInstance(std::make_shared<FakeCardsApi>());
        container.Bind<FakeGameData>().As<IUiGameData>().FromInstance(std::make_shared<FakeGameData>());
        BindRewardPageFactory(container);
        BindRewardCardFactory(container);
    }

    template <class T>
    T& Make(const std::string& templateName)
    {
        // The name must already be registered and must load as a template, since the cast does no
        // check at run time.
        auto entry = Engine::AssetCatalog::Find(templateName);
        auto objectTemplate = std::static_pointer_cast<const Engine::Template>(entry->loader());
        return *Engine::TemplateFactory<T>(container).Create(*objectTemplate, &canvas->transform());
    }

    Engine::Container container;
    // Member initialisers run before the constructor's body, so these two exist when it binds
    // them, and tests keep a handle on them.
    std::shared_ptr<FakeRewardItems> items = std::make_shared<FakeRewardItems>(ShippedData());
    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
};

}  // namespace UiTesting
