#include "tools/dev-backend/routes/routes.h"

// The game data: its change number is the version, the download serves the file as read.
namespace Ostrik::DevBackend
{

namespace
{

Reply Version(Exchange& call)
{
    return {200, std::to_string(call.catalog.changeNumber)};
}

Reply Download(Exchange& call)
{
    const auto& file = call.catalog.file;
    return file == nullptr || file->empty() ? Reply{404, "no game data"} : Reply{200, *file};
}

constexpr Route Routes[] = {
    {"GET", "v1/game-data/version", false, false, Version},
    {"GET", "v1/game-data/download", false, false, Download},
};

}  // namespace

std::span<const Route> GameDataRoutes()
{
    return Routes;
}

}  // namespace Ostrik::DevBackend
