#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Ostrik
{

// The main menu's screen types; analytics receives their names.
enum class UIMenuScreen : int
{
    MainMenu = 0,
    UpgradeHero = 1,
    Heroes = 2,
    Download = 3,
    TrophiesRoad = 4,
    Shop = 5,
    Reward = 6,
    UpgradePassive = 7,
    Survey = 8,
};

inline constexpr std::array<std::string_view, 9> UIMenuScreenNames{"MainMenu", "UpgradeHero",    "Heroes",
                                                                   "Download", "TrophiesRoad",   "Shop",
                                                                   "Reward",   "UpgradePassive", "Survey"};

// The member's name; a value outside the enumeration is written as its number.
inline std::string NameOf(UIMenuScreen screen)
{
    const auto index = static_cast<int>(screen);
    if (index >= 0 && index < static_cast<int>(UIMenuScreenNames.size()))
        return std::string(UIMenuScreenNames[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

}  // namespace Ostrik
