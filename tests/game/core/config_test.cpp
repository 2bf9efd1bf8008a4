/*
 * Checks how the backend address, the API key and the survey address are chosen. The server choice
 * goes from the stored preference through the build kind to an address, and is then held in static
 * state until ResetBaseUrl, so the tests reset it between choices. Settings are read from a file,
 * with environment variables taking precedence and built-in defaults behind them. A table of
 * addresses pins down which base addresses are accepted.
 */
#include "game/core/api/config.h"

#include "engine/core/debug.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"

#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/log_contains.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{

using Ostrik::BackendSettings;
using Ostrik::Config;
using Ostrik::Server;

// Gives every test the same three server addresses, distinct enough that the returned address
// shows which server was picked.
class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BackendSettings settings;
        settings.apiKey = "k";
        settings.productionUrl = "https://prod/api/";
        settings.developmentUrl = "https://dev/api/";
        settings.localUrl = "http://127.0.0.1:3030/api/";
        Config::SetSettings(settings);
    }
    // The chosen address is static, so without this reset the next test would get this one's
    // server.
    void TearDown() override { Config::ResetBaseUrl(); }
    // Unique to this run: copies of these tests from other builds may run at the same time.
    EngineTests::TempFolder folder;
};

TEST_F(ConfigTest, FirstRunStoresTheBuildsDefaultServer)
{
    struct Case
    {
        bool development;
        int stored;
        const char* url;
    };
    // The stored numbers are the server types: 1 is production and 2 is development. With nothing
    // stored yet, a development build writes 2 and a release build writes 1.
    for (const Case c : {Case{true, 2, "https://dev/api/"}, Case{false, 1, "https://prod/api/"}})
    {
        Engine::Preferences prefs(folder / (c.development ? "dev.json" : "rel.json"));
        // Without the reset the second case would still get the development address chosen by the
        // first.
        Config::ResetBaseUrl();
        EXPECT_EQ(Config::BaseUrl(prefs, c.development), c.url);
        EXPECT_EQ(prefs.GetInt(Config::SERVER_TYPE_KEY), c.stored);
        // Saved with the frame's other changes, so the next run sees the same choice.
        prefs.Save();
        // A second Preferences object on the same file shows that the value reached the disk and
        // not just the first object's memory.
        EXPECT_EQ(Engine::Preferences(prefs.File()).GetInt(Config::SERVER_TYPE_KEY), c.stored);
    }
}

TEST_F(ConfigTest, ChoiceIsMadeOncePerRun)
{
    Engine::Preferences prefs(folder / "p.json");
    prefs.SetInt(Config::SERVER_TYPE_KEY, 3);
    EXPECT_EQ(Config::BaseUrl(prefs, true), "http://127.0.0.1:3030/api/");
    // The preference changes from 3 to 1, yet the local address stays until the reset; only then
    // does the stored 1 lead to production.
    prefs.SetInt(Config::SERVER_TYPE_KEY, 1);
    EXPECT_EQ(Config::BaseUrl(prefs, true), "http://127.0.0.1:3030/api/");
    Config::ResetBaseUrl();
    EXPECT_EQ(Config::BaseUrl(prefs, true), "https://prod/api/");
}

TEST_F(ConfigTest, ReleaseBuildsAlwaysUseProduction)
{
    // 2 and 3 are real server types and 7 is none. A release build overrides all three and writes
    // 1 back over them.
    for (int stored : {2, 3, 7})
    {
        Engine::Preferences prefs(folder / "p.json");
        prefs.SetInt(Config::SERVER_TYPE_KEY, stored);
        EXPECT_EQ(Config::ChooseServer(prefs, false), Server::ServerType::Production);
        EXPECT_EQ(prefs.GetInt(Config::SERVER_TYPE_KEY), 1);
    }
    Engine::Preferences prefs(folder / "q.json");
    // An unknown number in a development build falls back to development, not to production.
    prefs.SetInt(Config::SERVER_TYPE_KEY, 9);
    EXPECT_EQ(Config::ChooseServer(prefs, true), Server::ServerType::Development);
}

TEST_F(ConfigTest, ServerTableAndPlainHttpRule)
{
    const auto servers = Config::Servers();
    EXPECT_EQ(servers.at(Server::ServerType::Production).Name(), "Production");
    EXPECT_EQ(servers.at(Server::ServerType::Development).Name(), "Development");
    EXPECT_EQ(servers.at(Server::ServerType::Local).Name(), "Local");

    // Https anywhere, plain http to this machine only, in every build.
    struct Case
    {
        const char* url;
        bool allowed;
    };
    // Scheme and host are compared without regard to case. The loopback name must be the whole
    // host: as the start of a longer name, before an "@" or after a "#" it does not count. A port
    // that is not a number, an unclosed bracket, another machine's address and an empty string are
    // refused too.
    for (const Case c : {Case{"https://prod/api/", true}, Case{"HTTPS://prod/api/", true},
                         Case{"http://127.0.0.1:3030/api/", true}, Case{"http://localhost/api/", true},
                         Case{"http://[::1]:3030/api/", true}, Case{"http://LocalHost:1/", true},
                         Case{"http://prod/api/", false}, Case{"http://127.0.0.1.evil.example/api/", false},
                         Case{"http://127.0.0.1@evil.example/api/", false},
                         Case{"http://evil.example#@127.0.0.1/", false}, Case{"http://127.0.0.1:80x/", false},
                         Case{"http://10.0.0.1:3030/api/", false}, Case{"http://[::1/", false},
                         Case{"file:///etc/", false}, Case{"ftp://127.0.0.1/", false}, Case{"", false}})
    {
        EXPECT_EQ(Config::IsAllowedBaseUrl(c.url), c.allowed) << c.url;
    }
}

TEST_F(ConfigTest, SettingsComeFromTheFileThenTheEnvironment)
{
    const auto file = folder / "backend.json";
    ASSERT_TRUE(Engine::Files::WriteAtomic(
        file,
        R"({"apiKey":"from-file","productionUrl":"https://p.example/api","localUrl":"http://127.0.0.1:9/api/",)"
        R"("surveyFormUrl":"https://forms.example/form?x=1"})"));
    ::unsetenv("OSTRIK_API_KEY");
    ::unsetenv("OSTRIK_SURVEY_URL");
    // The second argument is the development flag. The production address in the file has no final
    // slash and gains one; the local address already ends in one and is unchanged.
    auto settings = BackendSettings::Load(file, false);
    EXPECT_EQ(settings.apiKey, "from-file");
    EXPECT_EQ(settings.productionUrl, "https://p.example/api/");
    EXPECT_EQ(settings.localUrl, "http://127.0.0.1:9/api/");
    // The form's address is taken as it stands; without one the survey goes nowhere.
    EXPECT_EQ(settings.surveyFormUrl, "https://forms.example/form?x=1");
    EXPECT_TRUE(BackendSettings::Load(folder / "missing.json", false).surveyFormUrl.empty());
    ::setenv("OSTRIK_SURVEY_URL", "http://127.0.0.1:7/form", 1);
    // The environment wins over the file, which still holds its own survey address here.
    EXPECT_EQ(BackendSettings::Load(file, false).surveyFormUrl, "http://127.0.0.1:7/form");
    ::unsetenv("OSTRIK_SURVEY_URL");

    ::setenv("OSTRIK_API_KEY", "from-env", 1);
    EXPECT_EQ(BackendSettings::Load(file, false).apiKey, "from-env");
    ::unsetenv("OSTRIK_API_KEY");

    // Only development builds carry a built-in key.
    EXPECT_EQ(BackendSettings::Load(folder / "missing.json", true).apiKey.size(), 30u);
    EXPECT_TRUE(BackendSettings::Load(folder / "missing.json", false).apiKey.empty());

    // The closing brace is missing, so the file does not parse. Its key is not used: the defaults
    // apply, one error is logged, and the log must not repeat the file's contents.
    ASSERT_TRUE(Engine::Files::WriteAtomic(file, "{\"apiKey\":\"secret-value\""));
    Engine::ScopedLogCapture log;
    EXPECT_EQ(BackendSettings::Load(file, true).apiKey, BackendSettings::Defaults(true).apiKey);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_FALSE(LogContains(log, "secret-value"));
}

}  // namespace
