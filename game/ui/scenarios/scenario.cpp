/*
 * Reads a scenario file into a list of steps ready to run, or fails naming the member at fault.
 * Load checks the root and the optional device, then passes each entry of Steps to ReadStep, which
 * finds the step's kind in the Kinds table and lets that row decide how the main value is read and
 * which other members may stand beside it. Regular expressions are compiled and battle scripts
 * loaded during reading, so their errors appear before any step runs. Nothing is played here.
 */
#include "game/ui/scenarios/scenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "game/core/shared/content_file.h"
#include "game/ui/ui_menu_screen.h"

namespace Ostrik::UI
{

namespace
{

using Kind = ScenarioStep::Kind;

// What the kind's own member holds.
enum class Value
{
    Path,     // an element path
    Name,     // a state or screen name
    Modal,    // a modal's name, or null for none
    Seconds,  // a number of seconds
    Delta,    // [x, y]
    Pointer,  // a pointer id
    Script,   // a battle input script, named from the content folder
};

// The main member carries the kind's own name, as in {"Tap": "Play", "Pointer": 1}. A name in
// `required` must stand in `extras` too, because the check for unknown members looks only there.
struct KindRow
{
    Kind kind;
    std::string_view name;
    Value value;
    std::vector<std::string_view> extras;  // the other members it takes
    std::vector<std::string_view> required;
};

const std::vector<KindRow>& Kinds()
{
    // Static, so the rows stay in place: ReadStep keeps a pointer to one, and NameOf returns a
    // pointer into a row's name.
    static const std::vector<KindRow> rows = {
        {Kind::Tap, "Tap", Value::Path, {"At", "Pointer"}, {}},
        {Kind::Hold, "Hold", Value::Path, {"At", "Pointer"}, {}},
        {Kind::Drag, "Drag", Value::Delta, {"Pointer", "Moves"}, {}},
        {Kind::Release, "Release", Value::Pointer, {}, {}},
        {Kind::Type, "Type", Value::Path, {"Text"}, {"Text"}},
        {Kind::Wait, "Wait", Value::Seconds, {}, {}},
        {Kind::WaitState, "WaitState", Value::Name, {"Timeout"}, {}},
        {Kind::WaitScreen, "WaitScreen", Value::Name, {"Timeout"}, {}},
        {Kind::WaitModal, "WaitModal", Value::Modal, {"Timeout"}, {}},
        {Kind::WaitElement, "WaitElement", Value::Path, {"Timeout"}, {}},
        {Kind::WaitText, "WaitText", Value::Path, {"Matches", "Timeout"}, {"Matches"}},
        {Kind::ExpectText, "ExpectText", Value::Path, {"Matches"}, {"Matches"}},
        {Kind::PlayBattle, "PlayBattle", Value::Script, {"Timeout"}, {}},
        {Kind::ExpectSwitch, "ExpectSwitch", Value::Path, {"On"}, {"On"}},
    };
    return rows;
}

// The endings a scenario may give the device's adverts, by the names its file uses.
constexpr std::array<std::pair<std::string_view, Engine::AdOutcome>, 3> AdvertEndings{{
    {"Completed", Engine::AdOutcome::Completed},
    {"ClosedEarly", Engine::AdOutcome::ClosedEarly},
    {"FailsToShow", Engine::AdOutcome::FailsToShow},
}};

// In seconds, for steps that give no time of their own.
constexpr double DefaultTimeout = 10.0;
// One day, 86400 seconds; the message in Seconds spells the number out, so the two must change
// together.
constexpr double LongestWait = 24.0 * 3600.0;

std::string Quote(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// Built from the table, so error messages name a new kind as soon as it has a row.
std::string KindList()
{
    std::string list;
    for (const KindRow& row : Kinds())
        list += (list.empty() ? "" : ", ") + std::string(row.name);
    return list;
}

std::string OneOf(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The size is checked before the items are read. As everywhere in this reader, the code after a
// check relies on Fail not returning.
Engine::Vector2 Pair(const ContentReader& in, const Engine::Json& value, const std::string& where)
{
    if (!value.IsArray() || value.Size() != 2)
        in.Fail(where, "must be [x, y]");
    return {in.Number(value.Items()[0], ContentReader::Index(where, 0)),
            in.Number(value.Items()[1], ContentReader::Index(where, 1))};
}

double Seconds(const ContentReader& in, const Engine::Json& value, const std::string& where)
{
    const float seconds = in.Number(value, where);
    // Written as a negated >= so that a NaN, which compares false with everything, is refused
    // along with negative numbers. Both 0 and 86400 pass.
    if (!(seconds >= 0.0f) || seconds > LongestWait)
        in.Fail(where, "must be a number of seconds from 0 to 86400");
    return seconds;
}

// Works in passes: find the kind, refuse members that kind does not take, demand those it
// requires, then read the values. The order matters, because whether a member is allowed can only
// be judged once the kind is known.
ScenarioStep ReadStep(const ContentReader& in, const Engine::Json& object, const std::string& where,
                      const ScenarioNames& names)
{
    if (!object.IsObject())
        in.Fail(where, "must be an object with one step kind (" + KindList() + ")");
    const KindRow* row = nullptr;
    for (const auto& [key, value] : object.Members())
    {
        (void)value;
        auto it =
            std::find_if(Kinds().begin(), Kinds().end(), [&](const KindRow& r) { return r.name == key; });
        // Not a kind, so perhaps an extra, a note or a mistake; the second pass decides which.
        if (it == Kinds().end())
            continue;
        // {"Tap": "Play", "Wait": 1} fails here: a step does one thing, and two actions need two
        // steps.
        if (row != nullptr)
            in.Fail(where, "has two step kinds, " + std::string(row->name) + " and " + key);
        row = &*it;
    }
    if (row == nullptr)
    {
        // Notes are left out of the list, so {"Note": "x"} is reported as having no kind, while
        // {"Tpa": "Play"} is reported as the unknown kind Tpa.
        std::string members;
        for (const auto& [key, value] : object.Members())
            if (key != "Note")
                members += (members.empty() ? "" : ", ") + key;
        in.Fail(where, (members.empty() ? std::string("has no step kind")
                                        : "has an unknown step kind (" + members + ")") +
                           "; the kinds are " + KindList());
    }
    for (const auto& [key, value] : object.Members())
    {
        (void)value;
        // A member that belongs to another kind is refused as well: Timeout is fine on WaitText
        // but an error on Tap.
        const bool known = key == row->name || key == "Note" ||
                           std::find(row->extras.begin(), row->extras.end(), key) != row->extras.end();
        if (!known)
            in.Fail(ContentReader::Path(where, key),
                    "is not a member of a " + std::string(row->name) + " step");
    }
    // Called only for its check that the member exists; the value itself is read further down.
    for (std::string_view required : row->required)
        in.Member(object, required, where);
    // A note must be text, but it is not stored and has no effect on the step.
    if (const Engine::Json* note = object.Find("Note"))
        in.Text(*note, ContentReader::Path(where, "Note"));

    ScenarioStep step;
    step.kind = row->kind;
    const std::string main = ContentReader::Path(where, row->name);
    // Find cannot come back null here, since the row was chosen by a member with this very name.
    const Engine::Json& value = *object.Find(row->name);
    // Collects the readable part of the summary while the values are read.
    std::string shown;
    switch (row->value)
    {
        case Value::Path:
            step.path = in.Text(value, main);
            if (step.path.empty())
                in.Fail(main, "must name an element");
            shown = Quote(step.path);
            break;
        case Value::Name:
            step.name = in.Text(value, main);
            // State names come from the caller, while screen names are checked against the fixed
            // UIMenuScreenNames, so a misspelt name fails at loading instead of running into its
            // timeout.
            if (row->kind == Kind::WaitState &&
                std::find(names.states.begin(), names.states.end(), step.name) == names.states.end())
                in.Fail(main, Quote(step.name) + " is not a game-loop state; the states are " +
                                  OneOf(names.states));
            if (row->kind == Kind::WaitScreen && std::find(UIMenuScreenNames.begin(), UIMenuScreenNames.end(),
                                                           step.name) == UIMenuScreenNames.end())
                in.Fail(main, Quote(step.name) + " is not a menu screen; the screens are " +
                                  OneOf({UIMenuScreenNames.begin(), UIMenuScreenNames.end()}));
            shown = step.name;
            break;
        case Value::Modal:
            // Null leaves the name empty, which stands for no modal. Empty text is refused below
            // so that it cannot be mistaken for null.
            if (!value.IsNull())
            {
                step.name = in.Text(value, main);
                if (step.name.empty())
                    in.Fail(main, "must name a modal, or be null for none");
            }
            shown = step.name.empty() ? "no modal" : step.name;
            break;
        case Value::Seconds:
            step.seconds = Seconds(in, value, main);
            shown = value.Text() + " s";
            break;
        case Value::Delta:
            step.by = Pair(in, value, main);
            shown = "[" + value.Items()[0].Text() + ", " + value.Items()[1].Text() + "]";
            break;
        case Value::Pointer:
            step.pointer = in.Integer(value, main);
            shown = "pointer " + std::to_string(step.pointer);
            break;
        case Value::Script:
        {
            const std::string script = in.Text(value, main);
            if (script.empty())
                in.Fail(main, "must name a battle input script");
            // A script that cannot be played stops the scenario before anything starts, naming both.
            try
            {
                // Held as a shared constant, so copies of the step use one loaded script.
                step.battle = std::make_shared<const InputScript>(
                    InputScript::Load((names.contentFolder / script).string()));
            }
            catch (const ContentException& error)
            {
                in.Fail(main, error.what());
            }
            shown = Quote(script);
            break;
        }
    }
    // Comes before Timeout is read, so that a given one replaces it: a WaitModal has 10 seconds by
    // default and 30 with "Timeout": 30. A Wait keeps the length read above, and its row allows no
    // Timeout.
    if (row->value != Value::Seconds)
        step.seconds = DefaultTimeout;
    if (const Engine::Json* timeout = object.Find("Timeout"))
        step.seconds = Seconds(in, *timeout, ContentReader::Path(where, "Timeout"));
    if (const Engine::Json* at = object.Find("At"))
    {
        step.at = Pair(in, *at, ContentReader::Path(where, "At"));
        // Each part is a share of the element's size measured from its middle, with the edges
        // included: [0.5, -0.5] is a corner and passes, [0.6, 0] fails.
        if (std::abs(step.at.x) > 0.5f || std::abs(step.at.y) > 0.5f)
            in.Fail(ContentReader::Path(where, "At"),
                    "must lie inside the element: each part from -0.5 to 0.5");
    }
    if (const Engine::Json* pointer = object.Find("Pointer"))
        step.pointer = in.Integer(*pointer, ContentReader::Path(where, "Pointer"));
    if (const Engine::Json* moves = object.Find("Moves"))
    {
        step.moves = in.Integer(*moves, ContentReader::Path(where, "Moves"));
        if (step.moves < 1 || step.moves > 10000)
            in.Fail(ContentReader::Path(where, "Moves"), "must be from 1 to 10000");
    }
    if (const Engine::Json* text = object.Find("Text"))
        step.text = in.Text(*text, ContentReader::Path(where, "Text"));
    if (const Engine::Json* matches = object.Find("Matches"))
    {
        // The source text is kept next to the compiled expression, because a std::regex cannot
        // give it back and the summary prints it.
        step.pattern = in.Text(*matches, ContentReader::Path(where, "Matches"));
        try
        {
            // Compiled here so that a faulty expression is reported at its own place in the file.
            step.matches.emplace(step.pattern, std::regex::ECMAScript);
        }
        catch (const std::regex_error& error)
        {
            in.Fail(ContentReader::Path(where, "Matches"),
                    std::string("is not a regular expression: ") + error.what());
        }
    }
    if (const Engine::Json* on = object.Find("On"))
    {
        if (!on->IsBool())
            in.Fail(ContentReader::Path(where, "On"), "must be true or false");
        step.on = on->AsBool();
        shown += step.on ? " on" : " off";
    }
    // Stands after the optional Pointer has been read, so the summary shows the pointer the step
    // will really use.
    if (step.kind == Kind::Hold || step.kind == Kind::Drag)
        shown += " pointer " + std::to_string(step.pointer);
    if (step.matches)
        shown += " ~ /" + step.pattern + "/";
    // A WaitText on Title matching ^Level reads: WaitText 'Title' ~ /^Level/.
    step.summary = std::string(row->name) + " " + shown;
    return step;
}

}  // namespace

const char* NameOf(ScenarioStep::Kind kind)
{
    for (const KindRow& row : Kinds())
        if (row.kind == kind)
            return row.name.data();
    // Reached only by a kind that has no row in the table. Above, data() can serve as a C string
    // because the names are string literals, which end in a null character.
    return "?";
}

Scenario Scenario::Load(const std::string& file, const ScenarioNames& names)
{
    const ContentReader in = ContentReader::Open(file);
    const Engine::Json& root = in.Root();
    for (const auto& [key, value] : root.Members())
    {
        (void)value;
        // Unknown members are errors and not skipped, so a misspelt "Device" cannot quietly leave
        // a scenario on its default device.
        if (key != "Description" && key != "Steps" && key != "Device")
            in.Fail(key, "is not a member of a scenario (Description, Device, Steps)");
    }
    Scenario scenario;
    scenario.file = file;
    if (const Engine::Json* description = in.Optional(root, "Description", ""))
        scenario.description = in.Text(*description, "Description");
    // Both Device and its Ads may be left out; adverts then keeps the value a new Scenario starts
    // with.
    if (const Engine::Json* device = in.Optional(root, "Device", ""))
    {
        if (!device->IsObject())
            in.Fail("Device", "must be an object");
        for (const auto& [key, value] : device->Members())
        {
            (void)value;
            if (key != "Ads")
                in.Fail(ContentReader::Path("Device", key), "is not a member of a device (Ads)");
        }
        if (const Engine::Json* ads = in.Optional(*device, "Ads", "Device"))
        {
            const std::string ending = in.Text(*ads, "Device.Ads");
            // The comparison is exact, so "completed" in small letters is refused.
            const auto it = std::find_if(AdvertEndings.begin(), AdvertEndings.end(),
                                         [&](const auto& row) { return row.first == ending; });
            // The endings are written out by hand in this message, so a new row in AdvertEndings
            // needs its name added here.
            if (it == AdvertEndings.end())
                in.Fail("Device.Ads", "must be one of Completed, ClosedEarly, FailsToShow");
            scenario.adverts = it->second;
        }
    }
    const Engine::Json& steps = in.Array(in.Member(root, "Steps", ""), "Steps");
    // An empty list is refused, so a loaded scenario has at least one step.
    if (steps.Size() == 0)
        in.Fail("Steps", "must hold at least one step");
    for (std::size_t i = 0; i < steps.Size(); ++i)
    {
        // The first faulty step ends the load, so no partly read scenario is returned.
        ScenarioStep step = ReadStep(in, steps.Items()[i], ContentReader::Index("Steps", i), names);
        // Steps are numbered from 1 while error paths use the index from 0: the third step has
        // number 3 and is reported under index 2 of Steps.
        step.number = static_cast<int>(i) + 1;
        scenario.steps.push_back(std::move(step));
    }
    return scenario;
}

}  // namespace Ostrik::UI
