/*
 * Resolves the command line and the API key, builds the server from them, then listens and serves
 * until Run returns. Each stage must succeed before the next begins. The exit code tells a calling
 * script where it stopped: 2 for arguments, settings or server state that could not be taken, 1
 * for an address that cannot be listened on, 0 after the usage text or a finished run.
 */
#include "engine/io/folders.h"
#include "game/core/api/config.h"
#include "tools/dev-backend/command_line.h"
#include "tools/dev-backend/dev_backend.h"

#include <cstdio>
#include <exception>
#include <optional>

int main(int argc, char** argv)
{
    Ostrik::DevBackend::Options options;
    try
    {
        Engine::Folders::ParseArguments(argc, argv);
        const auto line =
            Ostrik::DevBackend::ParseCommandLine(argc, argv, Engine::Folders::Content() / "GameData.gdjs");
        if (line.help)
        {
            std::puts(Ostrik::DevBackend::Usage);
            return 0;
        }
        options = line.options;
        // The same setting the game reads: backend.json in the data folder, OSTRIK_API_KEY over it.
        options.apiKey =
            Ostrik::BackendSettings::Load(Engine::Folders::Data() / Ostrik::Config::SettingsFileName, true)
                .apiKey;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "ostrik-dev-backend: %s\n%s\n", error.what(), Ostrik::DevBackend::Usage);
        return 2;
    }
    // A missing key ends the start here, before any state is loaded or a port opened.
    if (options.apiKey.empty())
    {
        std::fputs("ostrik-dev-backend: no API key configured\n", stderr);
        return 2;
    }

    // The optional is declared outside the try block so that the server outlives it, while a
    // throwing constructor is still caught.
    std::optional<Ostrik::DevBackend::Server> loaded;
    try
    {
        loaded.emplace(options);
    }
    catch (const std::exception& error)
    {
        // A state file it cannot take: said plainly, and left as it is for the one who edited it.
        std::fprintf(stderr, "ostrik-dev-backend: %s\n", error.what());
        return 2;
    }
    Ostrik::DevBackend::Server& server = *loaded;
    if (server.Start() < 0)
    {
        std::fprintf(stderr, "ostrik-dev-backend: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::printf("ostrik-dev-backend: serving %s\n", server.BaseUrl().c_str());
    // Run holds the process from here on, and output to a pipe is buffered, so without the flush a
    // script waiting for this line might not see it.
    std::fflush(stdout);
    server.Run();
    return 0;
}
