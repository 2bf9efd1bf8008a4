/*
 * Turns the program's arguments into a CommandLine, throwing std::invalid_argument on the first
 * one it cannot accept. ParseCommandLine walks the arguments once and hands the values to small
 * parsers: Scripted for the options that script a route, SeedMember for a new user's starting
 * values, and Whole beneath them for numbers. Nothing is opened or started here.
 */
#include "tools/dev-backend/command_line.h"

#include "tools/dev-backend/user_record.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Ostrik::DevBackend
{

namespace
{

// Accepts decimal digits with nothing after them: "12x" stops at "x" and an empty text leaves
// `end` at the start, so both throw. The sign is tested separately because strtoull turns "-1"
// into 18446744073709551615, which the limit of --seed would let through.
std::uint64_t Whole(std::string_view option, const char* text, std::uint64_t max)
{
    char* end = nullptr;
    // strtoull sets errno only on overflow and does not clear it, so an old ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || *text == '-' || *text == '+' || errno == ERANGE || value > max)
    {
        throw std::invalid_argument(std::string(option) + " needs a whole number from 0 to " +
                                    std::to_string(max));
    }
    return value;
}

// "PATH=REST": a route as the client writes it (no leading "/", no "/api/") and what follows.
std::pair<std::string, std::string> RouteAndValue(std::string_view option, std::string_view text)
{
    // The first "=" splits the text, so the value may hold more of them. Without one, `path` is
    // the whole text and the check below throws before `equals + 1` is used.
    const std::size_t equals = text.find('=');
    const std::string_view path = text.substr(0, equals);
    if (equals == std::string_view::npos || path.empty() || path.front() == '/' ||
        path.find_first_of(" ?#") != std::string_view::npos)
    {
        throw std::invalid_argument(std::string(option) + " needs ROUTE=VALUE, the route as v1/...");
    }
    return {std::string(path), std::string(text.substr(equals + 1))};
}

// 0 passes whatever `lowest` is, and the caller decides what it means: --fail makes it a dropped
// connection, --reply refuses it. With `lowest` 400, a status from 1 to 399 throws.
int Status(std::string_view option, const std::string& text, int lowest)
{
    const auto status = static_cast<int>(Whole(option, text.c_str(), 599));
    if (status != 0 && status < lowest)
    {
        throw std::invalid_argument(std::string(option) + " needs a status from " + std::to_string(lowest) +
                                    " to 599");
    }
    return status;
}

ScriptedRoute Scripted(std::string_view option, const char* value)
{
    ScriptedRoute route;
    // This option names no route, so it must return before the ROUTE=VALUE split.
    if (option == "--truncate-download")
    {
        route.kind = ScriptedRoute::Kind::Truncate;
        route.bytes = Whole(option, value, std::numeric_limits<std::uint32_t>::max());
        return route;
    }
    auto [path, rest] = RouteAndValue(option, value);
    route.path = std::move(path);
    if (option == "--fail")
    {
        // 0: no status at all, the connection just closes.
        route.status = Status(option, rest, 400);
        route.kind = route.status == 0 ? ScriptedRoute::Kind::Drop : ScriptedRoute::Kind::Reply;
        route.body = "scripted failure";
    }
    else if (option == "--reply")
    {
        // Only the first colon splits, so a JSON body keeps its own: 200:{"a":1} gives status 200
        // and body {"a":1}. The kind is not set in this branch and stays at the ScriptedRoute
        // default.
        const std::size_t colon = rest.find(':');
        if (colon == std::string::npos)
        {
            throw std::invalid_argument("--reply needs ROUTE=STATUS:BODY");
        }
        route.status = Status(option, rest.substr(0, colon), 100);
        if (route.status == 0)
        {
            throw std::invalid_argument("--reply needs a status from 100 to 599");
        }
        route.body = rest.substr(colon + 1);
    }
    else
    {
        // Only --delay can reach this branch, since the caller passes just the four scripting
        // options. The longest wait is 600000 ms, ten minutes.
        route.kind = ScriptedRoute::Kind::Delay;
        route.delay = std::chrono::milliseconds(Whole(option, rest.c_str(), 600'000));
    }
    return route;
}

// "MEMBER=VALUE" of what a new user starts with.
void SeedMember(NewUserSeed& seed, std::string_view text)
{
    const std::size_t equals = text.find('=');
    const std::string member(text.substr(0, equals));
    const std::string value(equals == std::string_view::npos ? "" : text.substr(equals + 1));
    if (equals == std::string_view::npos || value.empty())
    {
        throw std::invalid_argument("--new-user needs MEMBER=VALUE");
    }
    // A lambda, so the value is read as a number only for the members that are counts;
    // tutorialStep stays free text. The member joins the option name so that the error says which
    // one was wrong.
    const auto count = [&]
    { return static_cast<std::int64_t>(Whole("--new-user " + member, value.c_str(), MaxKept)); };
    if (member == "tutorialStep")
    {
        seed.tutorialStep = value;
    }
    else if (member == "rating")
    {
        seed.rating = count();
    }
    else if (member == "winsCount")
    {
        seed.winsCount = count();
    }
    else if (member == "killsCount")
    {
        seed.killsCount = count();
    }
    else
    {
        throw std::invalid_argument("--new-user knows tutorialStep, rating, winsCount and killsCount, not " +
                                    member);
    }
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::filesystem::path defaultData)
{
    CommandLine line;
    line.options.dataFile = std::move(defaultData);
    // Set here whatever Options starts with, so from the command line the endpoints open only with
    // --development.
    line.options.developmentEndpoints = false;
    bool seeded = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
        {
            // Parsing goes on after --help, so a bad option later on the line still throws.
            line.help = true;
            continue;
        }
        // The joined form is one argument and is skipped alone. The form with a space counts as
        // known below, where its value is consumed and then matches no branch.
        if (arg.starts_with("--data-dir="))
        {
            continue;
        }
        if (arg == "--development")
        {
            line.options.developmentEndpoints = true;
            continue;
        }
        if (arg == "--trace")
        {
            line.options.traceRequests = true;
            continue;
        }
        const bool scripted =
            arg == "--fail" || arg == "--reply" || arg == "--delay" || arg == "--truncate-download";
        const bool known = scripted || arg == "--port" || arg == "--data" || arg == "--state" ||
                           arg == "--seed" || arg == "--data-dir" || arg == "--new-user";
        // Tested before the value, so a misspelt option at the end of the line is reported as
        // unknown, not as lacking a value.
        if (!known)
        {
            throw std::invalid_argument("unknown option " + std::string(arg));
        }
        if (i + 1 >= argc || *argv[i + 1] == '\0')
        {
            throw std::invalid_argument(std::string(arg) + " needs a value");
        }
        const char* value = argv[++i];
        if (scripted)
        {
            // Kept in the order given. ApplyScript assigns them in turn, so for one route the last
            // wins.
            line.options.script.push_back(Scripted(arg, value));
        }
        else if (arg == "--port")
        {
            line.options.port = static_cast<int>(Whole(arg, value, 65535));
        }
        else if (arg == "--seed")
        {
            line.options.seed = Whole(arg, value, std::numeric_limits<std::uint64_t>::max());
        }
        else if (arg == "--data")
        {
            line.options.dataFile = value;
        }
        else if (arg == "--state")
        {
            line.options.stateFile = value;
        }
        else if (arg == "--new-user")
        {
            SeedMember(line.options.newUser, value);
            seeded = true;
        }
    }
    // Users made partway through the game belong with the development endpoints.
    if (seeded && !line.options.developmentEndpoints)
    {
        throw std::invalid_argument("--new-user needs --development");
    }
    return line;
}

}  // namespace Ostrik::DevBackend
