/*
 * Works out where the backend is and which key goes with it, then keeps the answer until it is
 * reset or replaced. Settings are layered from built-in values, a file and the environment, and
 * loaded on first use; the base address is then picked from them by server type. Both results live
 * in one shared RunState, so replacing the settings must also clear the address derived from them.
 */
#include "game/core/api/config.h"

#include "engine/core/debug.h"
#include "engine/io/files.h"
#include "engine/io/folders.h"
#include "engine/io/http/http_client.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"

#include <cstdlib>
#include <optional>

namespace Ostrik
{

namespace
{

struct RunState
{
    std::optional<BackendSettings> settings;
    // An empty string means not chosen yet, so clearing it makes the next BaseUrl call choose
    // again.
    std::string baseUrl;
};

RunState& Run()
{
    static RunState state;
    return state;
}

std::string WithTrailingSlash(std::string url)
{
    if (!url.empty() && url.back() != '/')
    {
        url.push_back('/');
    }
    return url;
}

// An unset or empty variable leaves the field alone, so the environment can replace a value but
// cannot blank it.
void Override(std::string& field, const char* variable)
{
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0')
    {
        field = value;
    }
}

}  // namespace

BackendSettings BackendSettings::Defaults(bool developmentBuild)
{
    BackendSettings settings;
    // Matches the stand-in's own default, so a development build talks to it out of the box.
    settings.apiKey = developmentBuild ? "ostrik-dev-backend-local-key-0" : "";
    settings.productionUrl = "https://api.ostrik.invalid/api/";
    settings.developmentUrl = "https://dev-api.ostrik.invalid/api/";
    settings.localUrl = "http://127.0.0.1:3030/api/";
    return settings;
}

BackendSettings BackendSettings::Load(const std::filesystem::path& file, bool developmentBuild)
{
    BackendSettings settings = Defaults(developmentBuild);
    if (const auto bytes = Engine::Files::ReadAll(file))
    {
        // Parsing comes before the first take, so a broken file changes no field and the
        // environment still applies.
        try
        {
            const auto json = Engine::Json::Parse(*bytes);
            const auto take = [&json](const char* key, std::string& field)
            {
                // A missing key or a non-string value keeps the default, but an empty string in
                // the file does replace it.
                if (const Engine::Json* value = json.Find(key); value != nullptr && value->IsString())
                {
                    field = value->Text();
                }
            };
            take("apiKey", settings.apiKey);
            take("productionUrl", settings.productionUrl);
            take("developmentUrl", settings.developmentUrl);
            take("localUrl", settings.localUrl);
            take("surveyFormUrl", settings.surveyFormUrl);
        }
        catch (const Engine::JsonException&)
        {
            // Only the file's name: it holds the key.
            Engine::Debug::LogError("backend settings " + file.string() + " do not parse and were ignored");
        }
    }
    Override(settings.apiKey, "OSTRIK_API_KEY");
    Override(settings.productionUrl, "OSTRIK_PRODUCTION_URL");
    Override(settings.developmentUrl, "OSTRIK_DEVELOPMENT_URL");
    Override(settings.localUrl, "OSTRIK_LOCAL_URL");
    Override(settings.surveyFormUrl, "OSTRIK_SURVEY_URL");
    // Done after the file and the environment, so an address from either gets its slash;
    // surveyFormUrl stays as given.
    settings.productionUrl = WithTrailingSlash(settings.productionUrl);
    settings.developmentUrl = WithTrailingSlash(settings.developmentUrl);
    settings.localUrl = WithTrailingSlash(settings.localUrl);
    return settings;
}

const BackendSettings& Config::Settings()
{
    auto& run = Run();
    if (!run.settings)
    {
        run.settings =
            BackendSettings::Load(Engine::Folders::Data() / SettingsFileName, IsDevelopmentBuild());
    }
    return *run.settings;
}

void Config::SetSettings(BackendSettings settings)
{
    Run().settings = std::move(settings);
    Run().baseUrl.clear();
}

const std::string& Config::API_KEY_VALUE()
{
    return Settings().apiKey;
}

std::map<Server::ServerType, Server> Config::Servers()
{
    const BackendSettings& settings = Settings();
    return {
        {Server::ServerType::Production, Server("Production", settings.productionUrl)},
        {Server::ServerType::Development, Server("Development", settings.developmentUrl)},
        {Server::ServerType::Local, Server("Local", settings.localUrl)},
    };
}

Server::ServerType Config::ChooseServer(Engine::Preferences& preferences, bool developmentBuild)
{
    if (!developmentBuild)
    {
        // The fallback 0 matches no server, so a missing key is written as Production too; a value
        // already right is not written again.
        if (preferences.GetInt(SERVER_TYPE_KEY, 0) != static_cast<int>(Server::ServerType::Production))
        {
            preferences.SetInt(SERVER_TYPE_KEY, static_cast<int>(Server::ServerType::Production));
        }
        return Server::ServerType::Production;
    }
    if (preferences.HasKey(SERVER_TYPE_KEY))
    {
        const int stored = preferences.GetInt(SERVER_TYPE_KEY, 0);
        // The range mirrors ServerType, so a new server needs this bound raised. A stored 7 falls
        // through and is replaced by Development, 2.
        if (stored >= 1 && stored <= 3)
        {
            return static_cast<Server::ServerType>(stored);
        }
    }
    // No choice yet, or one that names no server.
    preferences.SetInt(SERVER_TYPE_KEY, static_cast<int>(Server::ServerType::Development));
    return Server::ServerType::Development;
}

const std::string& Config::BaseUrl()
{
    return BaseUrl(Engine::Preferences::Shared(), IsDevelopmentBuild());
}

const std::string& Config::BaseUrl(Engine::Preferences& preferences, bool developmentBuild)
{
    auto& run = Run();
    if (run.baseUrl.empty())
    {
        const Server::ServerType choice = ChooseServer(preferences, developmentBuild);
        // Servers returns a temporary map, so the address is copied into the run state before the
        // map goes away.
        run.baseUrl = Servers().at(choice).Url();
    }
    return run.baseUrl;
}

void Config::ResetBaseUrl()
{
    Run().baseUrl.clear();
}

bool Config::IsAllowedBaseUrl(std::string_view url)
{
    return Engine::IsHttpsUrl(url) || Engine::IsLoopbackHttpUrl(url);
}

}  // namespace Ostrik
