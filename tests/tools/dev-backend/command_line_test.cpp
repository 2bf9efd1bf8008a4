/*
 * Checks how the backend's arguments become a CommandLine: defaults, each option's value, scripted
 * routes in order, and the inputs that must be refused with std::invalid_argument. The tests go
 * through one helper that adds the program name and a fixed default data file. Parsing touches no
 * server or file here, so a test can parse as many lines as it likes independently.
 */
#include "tools/dev-backend/command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Ostrik::DevBackend::CommandLine;
using Ostrik::DevBackend::ParseCommandLine;

// Takes the list by value so that inserting the program name changes a copy and leaves the
// caller's arguments alone.
CommandLine Parse(std::vector<const char*> args)
{
    // Without a first entry for the program name, the parser would not see the caller's first
    // option as an option.
    args.insert(args.begin(), "ostrik-dev-backend");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), "content/GameData.gdjs");
}

TEST(StandInCommandLine, ReadsEveryOption)
{
    const CommandLine defaults = Parse({});
    EXPECT_EQ(defaults.options.port, 3030);
    EXPECT_EQ(defaults.options.dataFile, "content/GameData.gdjs");
    EXPECT_TRUE(defaults.options.stateFile.empty());
    EXPECT_FALSE(defaults.help);
    EXPECT_FALSE(defaults.options.developmentEndpoints);
    EXPECT_TRUE(Parse({"--development"}).options.developmentEndpoints);
    EXPECT_FALSE(defaults.options.traceRequests);
    EXPECT_TRUE(Parse({"--trace"}).options.traceRequests);

    // Port 0 is accepted, and the seed is 2^64 - 1, the largest an unsigned 64-bit number holds.
    // The data directory comes in both spellings; its value is not read back, but a bare "dir"
    // left over would be refused as "3030" is below.
    const CommandLine line = Parse({"--port", "0", "--data", "d.gdjs", "--state", "users.json", "--seed",
                                    "18446744073709551615", "--data-dir", "dir", "--data-dir=other"});
    EXPECT_EQ(line.options.port, 0);
    EXPECT_EQ(line.options.dataFile, "d.gdjs");
    EXPECT_EQ(line.options.stateFile, "users.json");
    EXPECT_EQ(line.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(StandInCommandLine, ScriptsRoutesInTheOrderGiven)
{
    using Kind = Ostrik::DevBackend::ScriptedRoute::Kind;
    EXPECT_TRUE(Parse({}).options.script.empty());
    // A status of 0 means a dropped connection, any other accepted one a reply. A reply's body
    // starts after the first colon behind the status, so later colons belong to the body.
    const CommandLine line = Parse({"--fail", "v1/game-data/version=502", "--fail", "v1/users/my=0",
                                    "--reply", "v1/game-data/version=200:seven: or eight", "--delay",
                                    "v1/game-data/download=1500", "--truncate-download", "4096"});
    const auto& script = line.options.script;
    ASSERT_EQ(script.size(), 5u);
    EXPECT_EQ(script[0].kind, Kind::Reply);
    EXPECT_EQ(script[0].path, "v1/game-data/version");
    EXPECT_EQ(script[0].status, 502);
    EXPECT_EQ(script[1].kind, Kind::Drop);
    EXPECT_EQ(script[1].path, "v1/users/my");
    EXPECT_EQ(script[2].kind, Kind::Reply);
    EXPECT_EQ(script[2].status, 200);
    EXPECT_EQ(script[2].body, "seven: or eight");
    EXPECT_EQ(script[3].kind, Kind::Delay);
    EXPECT_EQ(script[3].delay, std::chrono::milliseconds(1500));
    EXPECT_EQ(script[4].kind, Kind::Truncate);
    EXPECT_EQ(script[4].bytes, 4096u);
}

TEST(StandInCommandLine, SeedsNewUsersWithTheDevelopmentSwitch)
{
    // Binding a reference to a member of the returned temporary keeps the whole CommandLine alive
    // until the end of the test.
    const auto& none = Parse({}).options.newUser;
    EXPECT_TRUE(none.tutorialStep.empty());
    EXPECT_EQ(none.rating, 0);
    const CommandLine line = Parse({"--development", "--new-user", "tutorialStep=fight_grim", "--new-user",
                                    "rating=10", "--new-user", "winsCount=3", "--new-user",
                                    "killsCount=2147483647", "--new-user", "rating=25"});
    const auto& seed = line.options.newUser;
    EXPECT_EQ(seed.tutorialStep, "fight_grim");
    EXPECT_EQ(seed.rating, 25) << "the last one given";
    EXPECT_EQ(seed.winsCount, 3);
    EXPECT_EQ(seed.killsCount, 2147483647);
    // Before the switch or after, as other options.
    EXPECT_EQ(Parse({"--new-user", "winsCount=1", "--development"}).options.newUser.winsCount, 1);
}

TEST(StandInCommandLine, RefusesWhatItCannotUse)
{
    // Many entries sit just past a limit: port 65536, a seed of 2^64, a count of 2^31. Others lack
    // a part, and rating=10 fails only because the development switch is absent.
    const std::vector<std::vector<const char*>> bad = {
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "80x"},
        {"--port", ""},
        {"--port"},
        {"--seed", "-3"},
        {"--seed", "18446744073709551616"},
        {"--state"},
        {"--verbose"},
        {"3030"},
        {"--fail", "v1/game-data/version"},
        {"--fail", "v1/game-data/version=200"},
        {"--fail", "v1/game-data/version=600"},
        {"--fail", "/api/v1/game-data/version=500"},
        {"--fail", "=500"},
        {"--reply", "v1/game-data/version=200"},
        {"--reply", "v1/game-data/version=0:1"},
        {"--reply", "v1/game-data/version=99:1"},
        {"--delay", "v1/game-data/download=-5"},
        {"--delay", "v1/game-data/download=600001"},
        {"--truncate-download", "half"},
        {"--truncate-download"},
        {"--new-user", "rating=10"},
        {"--development", "--new-user", "rating"},
        {"--development", "--new-user", "rating="},
        {"--development", "--new-user", "rating=-1"},
        {"--development", "--new-user", "winsCount=2147483648"},
        {"--development", "--new-user", "tutorialStep="},
        {"--development", "--new-user", "level=3"},
    };
    for (const auto& args : bad)
    {
        std::string shown;
        for (const char* arg : args)
            shown += std::string(arg) + " ";
        // Names the arguments in a failure, since every entry shares the same check.
        SCOPED_TRACE(shown);
        EXPECT_THROW(Parse(args), std::invalid_argument);
    }
}

}  // namespace
