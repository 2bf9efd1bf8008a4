#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Ostrik
{

// The main menu's screen types in wire order (analytics receives their names): the one list both the
// enumeration and its names come from.
#define OSTRIK_MENU_SCREENS(X) \
    X(MainMenu)                \
    X(UpgradeHero)             \
    X(Heroes)                  \
    X(Download)                \
    X(TrophiesRoad)            \
    X(Shop)                    \
    X(Reward)                  \
    X(UpgradePassive)          \
    X(Survey)

enum class UIMenuScreen : int
{
#define OSTRIK_MENU_SCREEN_MEMBER(name) name,
    OSTRIK_MENU_SCREENS(OSTRIK_MENU_SCREEN_MEMBER)
#undef OSTRIK_MENU_SCREEN_MEMBER
};

inline constexpr std::array UIMenuScreenNames{
#define OSTRIK_MENU_SCREEN_NAME(name) std::string_view(#name),
    OSTRIK_MENU_SCREENS(OSTRIK_MENU_SCREEN_NAME)
#undef OSTRIK_MENU_SCREEN_NAME
};

// The member's name; a value outside the enumeration is written as its number.
inline std::string NameOf(UIMenuScreen screen)
{
    const auto index = static_cast<int>(screen);
    if (index >= 0 && index < static_cast<int>(UIMenuScreenNames.size()))
        return std::string(UIMenuScreenNames[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

}  // namespace Ostrik
