/*
 * Turns tutorial steps into text names and back, and picks the step at which a returning player
 * starts again. Both directions read one table ordered by step value; the resume rule parses the
 * name first, then sorts its number into ranges.
 */
#include "game/tutorial/tutorial_step.h"

#include <array>

namespace Ostrik::Tutorial
{

namespace
{

// Indexed by the step's value, so the order must follow the enumeration. Too few entries would
// still compile and leave empty names at the end, which an empty text would then match in
// ParseStep.
constexpr std::array<std::string_view, TutorialStepCount> Names = {
    "empty",
    "privacy_policy",
    "start_step",
    "left_joystick",
    "run_point_first",
    "pick_melee_weapon",
    "show_zombie",
    "right_joystick_melee_attack",
    "use_ability",
    "pick_grenade",
    "use_grenade",
    "pick_range_weapon",
    "run_point_boss",
    "fight_grim",
    "win_screen",
    "select_drop_area",
    "first_show_battle",
    "win_screen_battle",
    "enter_name",
    "tap_trophy_road",
    "claim_trophy_road",
    "open_box",
    "close_trophy_road",
    "tap_hero_menu",
    "tap_select_hero",
    "tap_upgrade_hero",
    "close_upgrade_hero",
    "tap_battle",
};

}  // namespace

std::string_view StepName(TutorialStep step)
{
    const int value = ValueOf(step);
    return value >= 0 && value < TutorialStepCount ? Names[static_cast<std::size_t>(value)]
                                                   : std::string_view();
}

std::optional<TutorialStep> ParseStep(std::string_view name)
{
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name)
            return static_cast<TutorialStep>(i);
    return std::nullopt;
}

TutorialStep ResumeStep(std::string_view name, TutorialStep current)
{
    const auto parsed = ParseStep(name);
    if (!parsed)
        return current;
    // A battle left part-way is replayed from its start; the menu resumes at the start of its block.
    const int n = ValueOf(*parsed);
    if (n == 0)
        return current;
    // The tests run upward and each counts on the earlier ones having returned. So use_grenade
    // (10) restarts at start_step, fight_grim (13) gets past that range and goes to
    // select_drop_area, and claim_trophy_road (20) ends at tap_hero_menu.
    if (n <= ValueOf(TutorialStep::run_point_boss))
        return TutorialStep::start_step;
    if (n <= ValueOf(TutorialStep::win_screen))
        return TutorialStep::select_drop_area;
    if (n == ValueOf(TutorialStep::select_drop_area))
        return TutorialStep::first_show_battle;
    if (n <= ValueOf(TutorialStep::win_screen_battle))
        return TutorialStep::enter_name;
    if (n <= ValueOf(TutorialStep::tap_trophy_road))
        return TutorialStep::tap_trophy_road;
    if (n <= ValueOf(TutorialStep::tap_select_hero))
        return TutorialStep::tap_hero_menu;
    return TutorialStep::tap_battle;
}

}  // namespace Ostrik::Tutorial
