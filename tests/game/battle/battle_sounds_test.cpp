/*
 * Guards the battle's sound content: cues played by name, sounds referred to by weapons, grenades
 * and the dash, and clips named in the battle templates. The first two are looked up as documents
 * in the shipped data, the last as addresses among all shipped sounds.
 */
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/battle/units/battle_audio.h"
#include "tests/game/battle/battle_fixture.h"

namespace Ostrik::Tests
{
namespace
{

// A sound is playable when its document exists and names a clip.
bool Playable(const Data::Sound* sound)
{
    // A missing document, an absent address and an empty one all count as not playable.
    return sound != nullptr && !sound->address.value_or("").empty();
}

TEST(BattleSoundsTest, EveryCueTheBattlePlaysByNameHasASoundDocument)
{
    const auto& data = *ShippedGameData();
    for (SoundId cue : BattleCues)
        EXPECT_TRUE(Playable(data.FindSound(EnumExtensions::GameDataId(cue))))
            << EnumExtensions::GameDataId(cue);
}

TEST(BattleSoundsTest, EverySoundABattleDocumentNamesIsShipped)
{
    const auto& data = *ShippedGameData();
    auto expect = [](const Data::Sound* sound, bool optional, const std::string& where)
    {
        // Optional means that the document may be absent. One that is present must still name a
        // clip, so an empty address fails either way.
        if (sound == nullptr && optional)
            return;
        EXPECT_TRUE(Playable(sound)) << where;
    };
    for (const auto& weapon : data.GetRangeWeapons(true))
    {
        const std::string id = weapon->id.value_or("?");
        for (const Data::Sound* sound : {weapon->SingleShootSound(), weapon->LoopSound(),
                                         weapon->StartSound(), weapon->EndSound(), weapon->ImpactSound()})
            expect(sound, true, "range weapon " + id);
    }
    for (const auto& weapon : data.GetMeleeWeapons(true))
    {
        const std::string id = weapon->id.value_or("?");
        expect(weapon->AttackSound(), true, "melee weapon " + id);
        for (const Data::Sound* sound : weapon->DamageSounds())
            expect(sound, false, "melee weapon " + id + " hit");
    }
    for (const auto& grenade : data.GetGrenades(true))
    {
        expect(grenade->ExplodeSound(), false, "grenade " + grenade->id.value_or("?"));
        expect(grenade->ThrowSound(), false, "grenade " + grenade->id.value_or("?"));
    }
    expect(data.Dash().Sound(), true, "dash");
}

TEST(BattleSoundsTest, EveryClipTheBattleTemplatesNameIsAShippedSound)
{
    std::ifstream file(OSTRIK_CONTENT_DIR "/battle/Templates.json");
    const auto templates = nlohmann::json::parse(file);
    std::set<std::string> addresses;
    // A sound without an address adds an empty string, which does no harm: only texts that begin
    // with "Sounds/" are looked up.
    for (const auto& sound : ShippedGameData()->GetSounds(true))
        addresses.insert(sound->address.value_or(""));
    // Clips live under "Sounds/", whichever member names them.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node)
    {
        if (node.is_structured())
        {
            // For an object this loop visits the values, not the keys, so a clip is found at any
            // depth.
            for (const auto& item : node)
                walk(item);
        }
        else if (node.is_string() && node.get<std::string>().rfind("Sounds/", 0) == 0)
        {
            EXPECT_EQ(addresses.count(node.get<std::string>()), 1u) << node.get<std::string>();
        }
    };
    walk(templates);
}

}  // namespace
}  // namespace Ostrik::Tests
