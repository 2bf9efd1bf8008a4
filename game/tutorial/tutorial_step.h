#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Ostrik::Tutorial
{

// The member names are the backend's step identifiers: they go out as written.
enum class TutorialStep : std::int32_t
{
    empty = 0,
    privacy_policy = 1,
    start_step = 2,
    left_joystick = 3,
    run_point_first = 4,
    pick_melee_weapon = 5,
    show_zombie = 6,
    right_joystick_melee_attack = 7,
    use_ability = 8,
    pick_grenade = 9,
    use_grenade = 10,
    pick_range_weapon = 11,
    run_point_boss = 12,
    fight_grim = 13,
    win_screen = 14,
    select_drop_area = 15,
    first_show_battle = 16,
    win_screen_battle = 17,
    enter_name = 18,
    tap_trophy_road = 19,
    claim_trophy_road = 20,
    open_box = 21,
    close_trophy_road = 22,
    tap_hero_menu = 23,
    tap_select_hero = 24,
    tap_upgrade_hero = 25,
    close_upgrade_hero = 26,
    tap_battle = 27,
};

// Members of the enumeration, `empty` included.
constexpr int TutorialStepCount = 28;

constexpr int ValueOf(TutorialStep step)
{
    return static_cast<int>(step);
}

std::string_view StepName(TutorialStep step);
// The step of that exact member name; none for any other text.
std::optional<TutorialStep> ParseStep(std::string_view name);
// Where a player resumes whose last step left, as the backend has it, is `name`; `current` when the
// name is no step (or `empty`).
TutorialStep ResumeStep(std::string_view name, TutorialStep current);

}  // namespace Ostrik::Tutorial
