// Every asset address the shipped content names resolves in content/: the game data's asset documents
// and every address the scenes, templates, layouts and installers write, each to an asset of its kind.
#include "engine/io/content_assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/template.h"
#include "engine/io/asset_catalog.h"
#include "engine/render/sprite.h"
#include "game/battle/match/battle_templates.h"
#include "game/battle/match/layers.h"
#include "game/data/registry/game_data.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_layout_types.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

const std::filesystem::path Content = std::filesystem::path(OSTRIK_UI_CONTENT_DIR).parent_path();

// An address by where it starts; the kind of asset each root holds.
std::optional<std::type_index> KindOf(const std::string& address)
{
    static const std::vector<std::pair<std::string, std::type_index>> roots = {
        {"Sprites/", typeid(Engine::Sprite)},   {"Icons/", typeid(Engine::Sprite)},
        {"Portraits/", typeid(Engine::Sprite)}, {"Sounds/", typeid(Engine::AudioClip)},
        {"UI/", typeid(Engine::Template)},      {"Audio/", typeid(Engine::Template)},
        {"Prefabs/", typeid(Engine::Template)}, {"Vfx/", typeid(Engine::Template)}};
    for (const auto& [root, kind] : roots)
        if (address.rfind(root, 0) == 0)
            return kind;
    return std::nullopt;
}

// Every text of an authored file that is an address ("@" marks a template reference in layouts).
void CollectAddresses(const nlohmann::json& value, const std::string& file,
                      std::map<std::string, std::string>& named)
{
    if (value.is_object() || value.is_array())
    {
        for (const auto& item : value)
            CollectAddresses(item, file, named);
        return;
    }
    if (!value.is_string())
        return;
    std::string text = value.get<std::string>();
    if (text.rfind('@', 0) == 0)
        text.erase(0, 1);
    if (KindOf(text))
        named.emplace(text, file);
}

TEST(ShippedContent, EveryNamedAssetAddressResolves)
{
    Ostrik::UI::RegisterUiLayoutTypes();
    const auto listed = Engine::ContentAssets::Register(Content / "Assets.json");
    ASSERT_FALSE(listed.empty());
    Ostrik::UI::UiLayouts::RegisterFolder(Content / "ui", nullptr);
    // The templates name their layers, which the layer file declares first.
    Ostrik::Layers::Load((Content / "battle" / "Layers.json").string());
    Ostrik::BattleTemplates::Load((Content / "battle" / "Templates.json").string()).Register();

    // Address -> the file that names it.
    std::map<std::string, std::string> named;
    const Ostrik::Data::GameData data(
        std::make_shared<std::ifstream>(Content / "GameData.gdjs", std::ios::binary),
        Ostrik::Data::GameData::Format::Json);
    const auto fromData = [&named](const auto& documents)
    {
        for (const auto& document : documents)
            if (document->address)
                named.emplace(*document->address, "GameData.gdjs");
    };
    fromData(data.GetSounds(false));
    fromData(data.GetIcons(false));
    fromData(data.GetPortraits(false));
    fromData(data.GetVfxPrefabs(false));
    fromData(data.GetGrenadePrefabs(false));
    const std::size_t ofData = named.size();
    EXPECT_GE(ofData, 117u + 128u);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Content))
    {
        const auto& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".json" || path.filename() == "Assets.json")
            continue;
        std::ifstream in(path);
        CollectAddresses(nlohmann::json::parse(in), std::filesystem::relative(path, Content).string(), named);
    }
    EXPECT_GT(named.size(), ofData);

    std::vector<std::string> missing;
    for (const auto& [address, file] : named)
    {
        const auto* asset = Engine::AssetCatalog::Find(address);
        const auto kind = KindOf(address);
        if (asset == nullptr || (kind && asset->type != *kind))
            missing.push_back(address + " (named in " + file + ")");
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
