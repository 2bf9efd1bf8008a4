/*
 * Gives the template readers their shared lookups and turns an animator's content into a
 * controller. The controller is built in one pass whose order matters: clips come before the
 * states that point to them, and states before the transitions and the default state that name
 * them. A clip or state name that matches nothing goes to Fail, which must not return, since the
 * lines after it use the result as found.
 */
#include "game/battle/units/template_values.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/io/asset_catalog.h"
#include "engine/render/shader.h"

namespace Ostrik
{

// Another template of the catalog by its address, found when the object is made; null when none.
std::shared_ptr<const Engine::Template> TemplateAt(const std::string& address)
{
    // The exact type test is what makes the cast valid: static_pointer_cast checks nothing at run
    // time, so an entry of another kind has to be turned away here and gives null, like an address
    // with no entry.
    if (const auto* entry = Engine::AssetCatalog::Find(address);
        entry != nullptr && entry->type == typeid(Engine::Template))
        return std::static_pointer_cast<const Engine::Template>(entry->loader());
    return nullptr;
}

// A material of its own shader, for renderers whose properties the game sets.
std::shared_ptr<Engine::Material> OwnMaterial(const std::string& shader)
{
    return std::make_shared<Engine::Material>(Engine::Shader::Register(shader), shader);
}

// An animator controller as content writes it: its parameters, clips with their events, states and
// the transitions between them.
std::shared_ptr<const Engine::AnimatorController> ReadAnimatorController(const TemplateValues& v)
{
    using Type = Engine::AnimatorControllerParameterType;
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->name = v.Text("Name");
    for (const std::string& name : v.Names("Bools"))
        controller->parameters.push_back({name, Type::Bool});
    for (const std::string& name : v.Names("Floats"))
        controller->parameters.push_back({name, Type::Float});
    std::map<std::string, std::shared_ptr<const Engine::AnimationClip>> clips;
    v.Each("Clips",
           [&](const TemplateValues& c)
           {
               auto clip = std::make_shared<Engine::AnimationClip>();
               clip->name = c.Text("Name");
               c.Number("Length", [&](float x) { clip->length = x; });
               c.Flag("Loop", [&](bool x) { clip->loop = x; });
               c.Each("Events",
                      [&](const TemplateValues& e)
                      {
                          Engine::AnimationEvent event;
                          // Time is stored as read, not divided by the clip's length: with Length
                          // 2, a Time of 0.5 stays 0.5. Int loses its fraction, so 3.7 becomes 3.
                          e.Number("Time", [&](float x) { event.normalizedTime = x; });
                          event.functionName = e.Text("Function");
                          e.Number("Int", [&](float x) { event.intParameter = static_cast<int>(x); });
                          clip->events.push_back(std::move(event));
                      });
               // Tested after the reads, so a length left at its default is checked too. Written
               // as a negation, the test also turns away a NaN.
               if (!(clip->length > 0.0f))
                   c.Fail("Length", "must be above 0");
               // Clips are keyed by name, so a repeated name keeps the last one. The map lives
               // only for this read, and a clip that no state takes is dropped with it.
               clips[clip->name] = std::move(clip);
           });
    v.Each("States",
           [&](const TemplateValues& st)
           {
               Engine::AnimatorState state;
               state.name = st.Text("Name");
               if (const std::string clip = st.Text("Clip"); !clip.empty())
               {
                   const auto it = clips.find(clip);
                   if (it == clips.end())
                       st.Fail("Clip", "names no clip: '" + clip + "'");
                   state.clip = it->second;
               }
               st.Number("Speed", [&](float x) { state.speed = x; });
               controller->states.push_back(std::move(state));
           });
    // Searches the states present at the time of the call, so it can only be asked once the States
    // pass above has run.
    const auto known = [&](const std::string& name)
    {
        return std::any_of(controller->states.begin(), controller->states.end(),
                           [&](const Engine::AnimatorState& state) { return state.name == name; });
    };
    v.Each("Transitions",
           [&](const TemplateValues& t)
           {
               Engine::AnimatorStateTransition transition;
               transition.from = t.Text("From");
               transition.to = t.Text("To");
               if (!known(transition.to))
                   t.Fail("To", "names no state: '" + transition.to + "'");
               // An empty From is kept as it is, while To has to name a state. Both are looked up
               // in the finished list, so a transition may name states written in any order.
               if (!transition.from.empty() && !known(transition.from))
                   t.Fail("From", "names no state: '" + transition.from + "'");
               for (const std::string& name : t.Names("If"))
                   transition.conditions.push_back({Engine::AnimatorConditionMode::If, name});
               for (const std::string& name : t.Names("IfNot"))
                   transition.conditions.push_back({Engine::AnimatorConditionMode::IfNot, name});
               t.Number("Duration", [&](float x) { transition.duration = x; });
               controller->transitions.push_back(std::move(transition));
           });
    controller->defaultState = v.Text("DefaultState");
    if (!controller->defaultState.empty() && !known(controller->defaultState))
        v.Fail("DefaultState", "names no state: '" + controller->defaultState + "'");
    return controller;
}

}  // namespace Ostrik
