/*
 * Builds game data sets for tests, either from JSON text written in the test or from the shipped
 * file. Both ways return a shared pointer to const data, so tests can hand a set to several
 * services without one changing it for another. The small set below is made uneven on purpose: its
 * heroes have three, one and no passives, its first hero lists them in the order P3, P2, P1, and
 * its trophy steps are out of order with two of them at 100 points. Tests that rely on those
 * details break if the text is tidied.
 */
#pragma once

#include "game/data/registry/game_data.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace OstrikTest
{

// Parses anew on every call, so two calls with the same text give separate sets whose entries have
// different addresses. Tests that compare pointers must stay within one set.
inline std::shared_ptr<const Ostrik::Data::GameData> GameDataFromJson(const std::string& json)
{
    // The data set takes a shared stream, so the text is wrapped in one that can live as long as
    // the set needs it. The stream holds its own copy of the string, and the caller's may go away
    // after the call.
    return std::make_shared<const Ostrik::Data::GameData>(std::make_shared<std::istringstream>(json),
                                                          Ostrik::Data::GameData::Format::Json);
}

#ifdef OSTRIK_GAME_DATA_FILE
// Exists only in test programs built with the shipped file's path defined; others can still
// include this header for the JSON helper.
inline std::shared_ptr<const Ostrik::Data::GameData> ShippedGameData()
{
    // A function-local static is built on the first call and shared by later ones, so the large
    // file is parsed once per process. The constness matters here, since a change made by one test
    // would show up in the next.
    static const auto data = std::make_shared<const Ostrik::Data::GameData>(
        std::make_shared<std::ifstream>(OSTRIK_GAME_DATA_FILE, std::ios::binary),
        Ostrik::Data::GameData::Format::Json);
    return data;
}
#endif

// A small data set for the hero, user and trophy-road tests: three heroes (two with three passives),
// levels 1 to 6 with rarities at 2, 3, 5 and 6, the player's stats, a katana and a trophy road.
inline const char* HeroesJson = R"({"ChangeNumber":7,"Collections":{
  "HeroesSetting":[{"Id":"heroes","MaxLevel":6,"RareLevel":2,"EpicLevel":3,"LegendaryLevel":5,"ChromaticLevel":6,
     "BasePassiveUpgradeCost":100,"BasePassiveUpgradeCostStep":25,"LevelUpgradeCosts":[
       {"Id":"c0","Level":0},{"Id":"c1","Level":1,"Money":10},{"Id":"c2","Level":2,"Money":20,"Cards":5},
       {"Id":"c3","Level":3,"Money":30},{"Id":"c4","Level":4,"Money":40},{"Id":"c5","Level":5,"Money":50,"Cards":12}]}],
  "CharacterStats":[{"Id":"63c43f7e54b9ff96bf751db7","Title":"Player","Health":1000,"Damage":1.0,"Speed":12,
     "MaxArmor":500,"LevelHealth":0.05,"LevelDamage":0.04,"LevelSpeed":0.01}],
  "MeleeWeapon":[{"Id":"63c43ed1842e8c71a6389da1","Damage":70}],
  "Icon":[{"Id":"icon_p1","Address":"Icons/p1"}],
  "HeroPassive":[
     {"Id":"P1","Type":1,"MaxLevel":5,"RareLevel":2,"EpicLevel":3,"LegendaryLevel":5,"Icon":{"Id":"icon_p1"},
      "Title":{"en-US":"First aid"},
      "Description":{"en-US":"After <y>{0}</y> s heals <g>{1}%</g> every {2} s"},
      "PassiveValues":[{"Id":"v1","BaseValue":10,"MaxValue":30},{"Id":"v2","BaseValue":12.5,"MaxValue":14.5},
                       {"Id":"v3","BaseValue":2,"MaxValue":2}]},
     {"Id":"P2","Type":6,"MaxLevel":3,"RareLevel":1,"EpicLevel":2,"LegendaryLevel":3,
      "PassiveValues":[{"Id":"v4","BaseValue":5,"MaxValue":15}]},
     {"Id":"P3","Type":27,"MaxLevel":1,"RareLevel":1,"EpicLevel":1,"LegendaryLevel":2,
      "PassiveValues":[{"Id":"v5","BaseValue":2.5,"MaxValue":3.5}]},
     {"Id":"P4","Type":4,"MaxLevel":4,"RareLevel":2,"EpicLevel":3,"LegendaryLevel":4,
      "PassiveValues":[{"Id":"v6","BaseValue":20,"MaxValue":50}]}],
  "Hero":[
     {"Id":"Hero_A","Name":"Ann","StartLevel":1,"HealthMod":1.0,"DamageMod":1.0,"SpeedMod":1.0,
      "Item":{"Id":"hero_a","Type":1},"CardItem":{"Id":"cards_a","Type":3},
      "Passives":[{"Id":"P3"},{"Id":"P2"},{"Id":"P1"}]},
     {"Id":"Hero_B","Name":"Bob","StartLevel":2,"HealthMod":1.2,"DamageMod":0.9,"SpeedMod":0.95,
      "Item":{"Id":"hero_b","Type":1},"CardItem":{"Id":"cards_b","Type":3},"Passives":[{"Id":"P4"}]},
     {"Id":"Hero_C","Name":"Cid","StartLevel":1,"HealthMod":1.0,"DamageMod":1.0,"SpeedMod":1.0,
      "Item":{"Id":"hero_c","Type":1},"CardItem":{"Id":"cards_c","Type":3}}],
  "Currency":[{"Id":"coins","Item":{"Id":"soft","Type":2},"CurrencyType":1},
              {"Id":"bucks","Item":{"Id":"hard","Type":2},"CurrencyType":2}],
  "Box":[{"Id":"box1","Item":{"Id":"box_item","Type":4}}],
  "TrophiesRoad":[{"Id":"road","Steps":[
     {"Id":"S300","Points":300,"ItemWithQuantity":{"Id":"r3","Item":{"Id":"hard"},"Quantity":3}},
     {"Id":"S0","Points":0,"ItemWithQuantity":{"Id":"r1","Item":{"Id":"soft"},"Quantity":5}},
     {"Id":"S100","Points":100,"ItemWithQuantity":{"Id":"r2","Item":{"Id":"box_item"},"Quantity":1}},
     {"Id":"S100b","Points":100,"ItemWithQuantity":{"Id":"r4","Item":{"Id":"soft"},"Quantity":7}}]}]}})";

}  // namespace OstrikTest
