#include "engine/io/folders.h"
#include "game/core/config.h"
#include "tools/dev-backend/dev_backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

void Usage()
{
    std::puts(
        "usage: ostrik-dev-backend [--port N] [--data GameData.gdjs] [--state users.json] [--seed N]"
        " [--data-dir DIR]");
}

}  // namespace

int main(int argc, char** argv)
{
    Engine::Folders::ParseArguments(argc, argv);
    Ostrik::DevBackend::Options options;
    options.dataFile = Engine::Folders::Content() / "GameData.gdjs";
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue)
        {
            options.port = std::atoi(argv[++i]);
        }
        else if (arg == "--data" && hasValue)
        {
            options.dataFile = argv[++i];
        }
        else if (arg == "--state" && hasValue)
        {
            options.stateFile = argv[++i];
        }
        else if (arg == "--seed" && hasValue)
        {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        }
        else if (arg == "--data-dir" && hasValue)
        {
            ++i;  // taken by Folders
        }
        else if (arg.rfind("--data-dir=", 0) == 0)
        {
        }
        else if (arg == "--help" || arg == "-h")
        {
            Usage();
            return 0;
        }
        else
        {
            Usage();
            return 2;
        }
    }
    // The same setting the game reads: backend.json in the data folder, OSTRIK_API_KEY over it.
    options.apiKey =
        Ostrik::BackendSettings::Load(Engine::Folders::Data() / Ostrik::Config::SettingsFileName, true)
            .apiKey;
    if (options.apiKey.empty())
    {
        std::fputs("ostrik-dev-backend: no API key configured\n", stderr);
        return 2;
    }

    Ostrik::DevBackend::Server server(options);
    if (server.Start() < 0)
    {
        std::fprintf(stderr, "ostrik-dev-backend: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::printf("ostrik-dev-backend: serving %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    server.Run();
    return 0;
}
