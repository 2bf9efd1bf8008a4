// What keeping the stand-in's users on disk costs per change, against how many users there are:
// a journal line per change (with a snapshot every thousand), and the whole-file snapshot that
// every change used to write.
#include "tools/dev-backend/dev_backend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using Ostrik::DevBackend::Options;
using Ostrik::DevBackend::Server;
using Ostrik::DevBackend::StateStore;

std::filesystem::path Folder(const char* name)
{
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

Options StandIn(const std::filesystem::path& folder)
{
    Options options;
    options.apiKey = "bench";
    options.dataFile = OSTRIK_SHIPPED_DATA;
    options.stateFile = folder / "users.json";
    return options;
}

std::vector<std::string> AddUsers(Server& server, int count)
{
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
    {
        const auto reply = server.Serve("POST", "v1/users/my", "", "{}");
        ids.push_back(nlohmann::json::parse(reply.body)["id"]);
    }
    return ids;
}

// One change of one user, saved before it is answered.
void BM_StandInChangeSaved(benchmark::State& state)
{
    const auto folder = Folder("ostrik_bench_stand_in_change");
    Server server(StandIn(folder));
    const auto ids = AddUsers(server, static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state)
    {
        const auto reply =
            server.Serve("POST", "v1/users/name", ids[next++ % ids.size()], R"({"name":"Bench"})");
        benchmark::DoNotOptimize(reply.status);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StandInChangeSaved)->Arg(10)->Arg(100)->Arg(500)->Arg(2000);

// The whole state written atomically: what each change cost before the journal.
void BM_StandInWholeSnapshot(benchmark::State& state)
{
    const auto folder = Folder("ostrik_bench_stand_in_snapshot");
    {
        Server server(StandIn(folder));
        AddUsers(server, static_cast<int>(state.range(0)));
    }
    // The records as stored, standing included.
    const StateStore::Users users = StateStore(folder / "users.json").Load().users;
    StateStore store(folder / "snapshot.json");
    std::string error;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(store.Compact(users, 1, &error));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StandInWholeSnapshot)->Arg(10)->Arg(100)->Arg(500)->Arg(2000);

}  // namespace
