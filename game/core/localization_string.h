/*
 * Lists the text keys as an enumeration, with a table that pairs every value with its name.
 * EnumExtensions::GameDataId searches that table to turn a key into a document id, and a member
 * without a row makes it throw.
 */
#pragma once

#include <array>
#include <span>

#include "game/core/enum_extensions.h"

namespace Ostrik
{

// Text keys of the tutorial and the battle loading screen; the member's name is the id of its
// game-data LocalizationString document.
enum class LocalizationString : int
{
    // The numbers follow the alphabetical order of the names and run without gaps from 0 to 23.
    Tutorial_ClaimTrophyRoadReward = 0,
    Tutorial_CloseHeroScreen = 1,
    Tutorial_EnterNicknameDialogue = 2,
    Tutorial_Map = 3,
    Tutorial_OpenBattlersScreen = 4,
    Tutorial_OpenTrophyRoad = 5,
    Tutorial_SecondBattleEnd = 6,
    Tutorial_StartFirstBattle = 7,
    Tutorial_Step10Dialogue = 8,
    Tutorial_Step11Dialogue = 9,
    Tutorial_Step12Dialogue = 10,
    Tutorial_Step13Dialogue = 11,
    // The number is not the step: "Step10" sorts before "Step1Dialogue" because '0' precedes 'D',
    // so step 1 has the value 12 and step 10 the value 8.
    Tutorial_Step1Dialogue = 12,
    Tutorial_Step2Dialogue = 13,
    Tutorial_Step3Dialogue = 14,
    Tutorial_Step4Dialogue = 15,
    Tutorial_Step5Dialogue = 16,
    Tutorial_Step6Dialogue = 17,
    Tutorial_Step7Dialogue = 18,
    Tutorial_Step8Dialogue = 19,
    Tutorial_Step9Dialogue = 20,
    Tutorial_TapToHero = 21,
    Tutorial_TrophyRoadBack = 22,
    Tutorial_UpgradeHero = 23,
};

template <>
struct EnumMembers<LocalizationString>
{
    // Prefix of the cache key, as in "Ostrik.LocalizationString.Tutorial_Map". It keeps members of
    // the same name in different enumerations apart.
    static constexpr std::string_view FullName = "Ostrik.LocalizationString";

    // The empty third field makes the name double as the document id, so renaming a string here
    // changes which document is looked up. The size must grow with the enumeration: one row too
    // many does not compile, but one too few does.
    static constexpr std::array<EnumMember<LocalizationString>, 24> Table{{
        {LocalizationString::Tutorial_ClaimTrophyRoadReward, "Tutorial_ClaimTrophyRoadReward", {}},
        {LocalizationString::Tutorial_CloseHeroScreen, "Tutorial_CloseHeroScreen", {}},
        {LocalizationString::Tutorial_EnterNicknameDialogue, "Tutorial_EnterNicknameDialogue", {}},
        {LocalizationString::Tutorial_Map, "Tutorial_Map", {}},
        {LocalizationString::Tutorial_OpenBattlersScreen, "Tutorial_OpenBattlersScreen", {}},
        {LocalizationString::Tutorial_OpenTrophyRoad, "Tutorial_OpenTrophyRoad", {}},
        {LocalizationString::Tutorial_SecondBattleEnd, "Tutorial_SecondBattleEnd", {}},
        {LocalizationString::Tutorial_StartFirstBattle, "Tutorial_StartFirstBattle", {}},
        {LocalizationString::Tutorial_Step10Dialogue, "Tutorial_Step10Dialogue", {}},
        {LocalizationString::Tutorial_Step11Dialogue, "Tutorial_Step11Dialogue", {}},
        {LocalizationString::Tutorial_Step12Dialogue, "Tutorial_Step12Dialogue", {}},
        {LocalizationString::Tutorial_Step13Dialogue, "Tutorial_Step13Dialogue", {}},
        {LocalizationString::Tutorial_Step1Dialogue, "Tutorial_Step1Dialogue", {}},
        {LocalizationString::Tutorial_Step2Dialogue, "Tutorial_Step2Dialogue", {}},
        {LocalizationString::Tutorial_Step3Dialogue, "Tutorial_Step3Dialogue", {}},
        {LocalizationString::Tutorial_Step4Dialogue, "Tutorial_Step4Dialogue", {}},
        {LocalizationString::Tutorial_Step5Dialogue, "Tutorial_Step5Dialogue", {}},
        {LocalizationString::Tutorial_Step6Dialogue, "Tutorial_Step6Dialogue", {}},
        {LocalizationString::Tutorial_Step7Dialogue, "Tutorial_Step7Dialogue", {}},
        {LocalizationString::Tutorial_Step8Dialogue, "Tutorial_Step8Dialogue", {}},
        {LocalizationString::Tutorial_Step9Dialogue, "Tutorial_Step9Dialogue", {}},
        {LocalizationString::Tutorial_TapToHero, "Tutorial_TapToHero", {}},
        {LocalizationString::Tutorial_TrophyRoadBack, "Tutorial_TrophyRoadBack", {}},
        {LocalizationString::Tutorial_UpgradeHero, "Tutorial_UpgradeHero", {}},
    }};

    // The span refers to static storage, so it and pointers to its rows stay valid for the whole
    // run.
    static constexpr std::span<const EnumMember<LocalizationString>> Members() { return Table; }
};

}  // namespace Ostrik
