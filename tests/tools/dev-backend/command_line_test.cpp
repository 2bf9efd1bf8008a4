#include "tools/dev-backend/command_line.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Ostrik::DevBackend::CommandLine;
using Ostrik::DevBackend::ParseCommandLine;

CommandLine Parse(std::vector<const char*> args)
{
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

    const CommandLine line = Parse({"--port", "0", "--data", "d.gdjs", "--state", "users.json", "--seed",
                                    "18446744073709551615", "--data-dir", "dir", "--data-dir=other"});
    EXPECT_EQ(line.options.port, 0);
    EXPECT_EQ(line.options.dataFile, "d.gdjs");
    EXPECT_EQ(line.options.stateFile, "users.json");
    EXPECT_EQ(line.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(StandInCommandLine, RefusesWhatItCannotUse)
{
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
    };
    for (const auto& args : bad)
    {
        std::string shown;
        for (const char* arg : args)
            shown += std::string(arg) + " ";
        SCOPED_TRACE(shown);
        EXPECT_THROW(Parse(args), std::invalid_argument);
    }
}

}  // namespace
