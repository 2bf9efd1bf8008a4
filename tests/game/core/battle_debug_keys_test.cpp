#include "game/core/loop/battle_debug_keys.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The switch flips in the frame the key goes down, not while it is held; other keys leave it.
TEST(BattleDebugKeysTest, RightBracketFlipsTheSwitchOncePerPress)
{
    Engine::World world;
    bool hidden = false;
    Ostrik::BattleDebugKeys keys(world, hidden);
    auto& input = Engine::Input::Of(world);
    const auto frame = [&]
    {
        world.Step();
        keys.Tick();
        return hidden;
    };

    struct Step
    {
        Engine::KeyCode key;
        bool press;
        bool hiddenAfter;
    };
    const std::vector<Step> steps = {
        {Engine::KeyCode::RightBracket, true, true},   // down: effects held back
        {Engine::KeyCode::None, false, true},          // still held: no change
        {Engine::KeyCode::RightBracket, false, true},  // up: no change
        {Engine::KeyCode::LeftBracket, true, true},    // another key: no change
        {Engine::KeyCode::RightBracket, true, false},  // second press: every effect back
    };
    for (const Step& s : steps)
    {
        if (s.key != Engine::KeyCode::None)
            s.press ? input.PressKey(s.key) : input.ReleaseKey(s.key);
        EXPECT_EQ(frame(), s.hiddenAfter);
    }
}

}  // namespace
