/*
 * Turns scenario steps into calls on the pointer driver or the game and reports how the run went.
 * Run takes the steps in file order and hands each to Play, which returns when the step has
 * succeeded and signals failure by an exception. Run turns the first such exception into _failure
 * and a trace line, then stops, so no later step is played. The wait steps hand the driver a
 * condition to meet within a limit, while the expect steps look once.
 */
#include "game/ui/scenarios/scenario_runner.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_driver.h"
#include "game/ui/kit/switcher.h"

namespace Ostrik::UI
{

namespace
{

using Kind = ScenarioStep::Kind;

std::string TextAt(Engine::PointerDriver& pointers, const std::string& path)
{
    return pointers.Get<Engine::Text>(path).text();
}

}  // namespace

// Read afresh on each call, so a failure line tells where the game stood after the exception, not
// where it was when the step began.
std::string ScenarioRunner::GameState() const
{
    return "state " + _game.GameLoopState() + ", screen " + _game.DisplayedScreen() + ", top modal " +
           _game.TopModal();
}

// The step must carry what its kind needs: the text kinds dereference matches, and PlayBattle
// dereferences battle, without a check.
std::string ScenarioRunner::Play(const ScenarioStep& step)
{
    switch (step.kind)
    {
        case Kind::Tap:
            _pointers.Tap(step.path, step.at, step.pointer);
            break;
        case Kind::Hold:
            _pointers.Hold(step.path, step.pointer, step.at);
            break;
        case Kind::Drag:
            _pointers.DragBy(step.pointer, step.by, step.moves);
            break;
        case Kind::Release:
            _pointers.Release(step.pointer);
            break;
        case Kind::Type:
            _pointers.Type(step.path, step.text);
            break;
        case Kind::Wait:
            _pointers.Wait(step.seconds);
            break;
        case Kind::WaitState:
            _pointers.WaitUntil([&] { return _game.GameLoopState() == step.name; }, step.seconds,
                                "the game-loop state " + step.name);
            break;
        case Kind::WaitScreen:
            _pointers.WaitUntil([&] { return _game.DisplayedScreen() == step.name; }, step.seconds,
                                "the screen " + step.name);
            break;
        case Kind::WaitModal:
        {
            // TopModal answers "none" when no modal is open, so an empty name has to become that
            // word before the comparison; compared as it stands, it would not match.
            const std::string wanted = step.name.empty() ? "none" : step.name;
            _pointers.WaitUntil(
                [&] { return _game.TopModal() == wanted; }, step.seconds,
                step.name.empty() ? std::string("no modal on top") : "the modal " + step.name + " on top");
            break;
        }
        case Kind::WaitElement:
            _pointers.WaitFor(step.path, step.seconds);
            break;
        case Kind::WaitText:
        {
            // Kept outside the condition so that the trace quotes the very text that matched, even
            // if the element changes right after.
            std::string seen;
            _pointers.WaitUntil(
                [&]
                {
                    // An element that is not there yet, or has no Text, counts as "not yet" rather
                    // than as a failure, so the step can start before its screen is built.
                    Engine::GameObject* element = _pointers.Find(step.path);
                    const auto* text = element != nullptr ? element->GetComponent<Engine::Text>() : nullptr;
                    if (text == nullptr || !std::regex_search(text->text(), *step.matches))
                        return false;
                    seen = text->text();
                    return true;
                },
                step.seconds, "a text at '" + step.path + "' matching /" + step.pattern + "/");
            return "text \"" + seen + "\"";
        }
        case Kind::ExpectText:
        {
            // Read once into a local, so the text tested and the text quoted in the error or the
            // trace are the same.
            const std::string text = TextAt(_pointers, step.path);
            if (!std::regex_search(text, *step.matches))
                throw Engine::PointerDriverException("the text at '" + step.path + "' is \"" + text +
                                                     "\", which does not match /" + step.pattern + "/");
            return "text \"" + text + "\"";
        }
        case Kind::PlayBattle:
            return "battle finished: " + _game.PlayBattle(*step.battle, step.seconds);
        case Kind::ExpectSwitch:
            // The message names the state found, which is the opposite of the one wanted: a step
            // that expects on fails with "is off".
            if (_pointers.Get<Switcher>(step.path).IsEnable() != step.on)
                throw Engine::PointerDriverException("the switcher at '" + step.path + "' is " +
                                                     (step.on ? "off" : "on"));
            return {};
    }
    return {};
}

bool ScenarioRunner::Run(const Scenario& scenario)
{
    // Cleared first, so failure() speaks of this run and not of one before it.
    _failure.clear();
    const int count = static_cast<int>(scenario.steps.size());
    for (const ScenarioStep& step : scenario.steps)
    {
        const double start = _pointers.world().time().realtimeSinceStartupAsDouble();
        std::string seen;
        try
        {
            seen = Play(step);
        }
        catch (const std::exception& error)
        {
            _failure = "step " + std::to_string(step.number) + "/" + std::to_string(count) + " " +
                       step.summary + " failed: " + error.what() + " (" + GameState() + ")";
            std::fprintf(_trace, "play: %s\n", _failure.c_str());
            return false;
        }
        // Measured on the same clock as start: a step begun at 12.50 and done at 13.75 is traced
        // as "ok at 13.75 s (+1.25 s".
        const double took = _pointers.world().time().realtimeSinceStartupAsDouble() - start;
        std::fprintf(_trace, "play: step %d/%d %s: ok at %.2f s (+%.2f s; %s)%s%s\n", step.number, count,
                     step.summary.c_str(), _pointers.world().time().realtimeSinceStartupAsDouble(), took,
                     GameState().c_str(), seen.empty() ? "" : "; ", seen.c_str());
    }
    // A scenario without steps gets here too and passes with a count of 0.
    std::fprintf(_trace, "play: %s: all %d steps passed\n", scenario.file.c_str(), count);
    return true;
}

}  // namespace Ostrik::UI
