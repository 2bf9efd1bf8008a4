#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Engine
{
class Preferences;
}

namespace Ostrik
{

class Server
{
public:
    enum class ServerType : int
    {
        Production = 1,
        Development = 2,
        Local = 3,
    };

    Server(std::string name, std::string url) : _name(std::move(name)), _url(std::move(url)) {}
    const std::string& Name() const noexcept { return _name; }
    const std::string& Url() const noexcept { return _url; }

private:
    std::string _name;
    std::string _url;
};

// Where the backend is and how to talk to it. The addresses and the API key are settings, never
// code: "backend.json" in the writable data folder ({"apiKey", "productionUrl", "developmentUrl",
// "localUrl", "surveyFormUrl"}), each overridden by its environment variable (OSTRIK_API_KEY,
// OSTRIK_PRODUCTION_URL, OSTRIK_DEVELOPMENT_URL, OSTRIK_LOCAL_URL, OSTRIK_SURVEY_URL). Every backend
// address ends with "/".
struct BackendSettings
{
    std::string apiKey;
    std::string productionUrl;
    std::string developmentUrl;
    std::string localUrl;
    // Where the player survey's form is posted; empty (the default): the survey is sent nowhere.
    std::string surveyFormUrl;

    // Built-in values: placeholders for the remote servers, the stand-in on this machine as "Local",
    // and, in development builds only, the stand-in's development key.
    static BackendSettings Defaults(bool developmentBuild);
    // The defaults, then the file when it exists and parses, then the environment.
    static BackendSettings Load(const std::filesystem::path& file, bool developmentBuild);
};

class Config
{
public:
    static constexpr std::string_view USER_ID_KEY = "userid";
    static constexpr std::string_view SERVER_TYPE_KEY = "server_type";
    static constexpr std::string_view USE_LOCAL_GAMEDATA = "use_local_gamedata";
    static constexpr std::string_view SKIP_TUTORIAL = "skip_tutorial";
    static constexpr std::string_view API_KEY = "apikey";
    static constexpr std::string_view SETTING_MUSIC = "setting_music";
    static constexpr std::string_view SETTING_SOUND = "setting_sound";
    static constexpr std::string_view SETTING_VIBRATION = "setting_vibration";
    static constexpr std::string_view SETTING_FRAME_RATE = "setting_frame_rate";
    static constexpr std::string_view SETTING_GRAPHICS = "setting_graphics";
    static constexpr std::string_view RATE_US_WINS_LEFT = "rate_us_wins_left";
    static constexpr std::string_view RATE_US_WINS_VIEWS = "rate_us_wins_views";

    static constexpr std::string_view SettingsFileName = "backend.json";

    static constexpr bool IsDevelopmentBuild()
    {
#ifdef OSTRIK_DEVELOPMENT
        return true;
#else
        return false;
#endif
    }

    // The settings of this run, loaded on first use from the data folder and the environment.
    static const BackendSettings& Settings();
    // Replaces the settings of this run and forgets the chosen base address (tests, tools).
    static void SetSettings(BackendSettings settings);

    // The value of the "apikey" header. Never log it.
    static const std::string& API_KEY_VALUE();
    static std::map<Server::ServerType, Server> Servers();

    // The backend's base address, chosen once per run from "server_type" (see ChooseServer).
    static const std::string& BaseUrl();
    static const std::string& BaseUrl(Engine::Preferences& preferences, bool developmentBuild);
    // Forgets the chosen base address, as a new run would.
    static void ResetBaseUrl();

    // A release build always talks to production; a development build takes the stored choice
    // (Development or Local; Production too), storing its own default when there is none.
    static Server::ServerType ChooseServer(Engine::Preferences& preferences, bool developmentBuild);

    // Https anywhere; plain http only to this machine (the stand-in), in every build, so the key
    // never leaves the machine in clear. A release build reaches the stand-in through its
    // configured production address.
    static bool IsAllowedBaseUrl(std::string_view url);
};

}  // namespace Ostrik
