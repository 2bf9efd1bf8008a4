#include "game/core/platform/asset_loader.h"

namespace Ostrik
{

bool AssetLoader::IsTypeMismatch(const std::string& error)
{
    return error.rfind("InvalidCastException", 0) == 0;
}

void AssetLoader::ForgetFailed(State& state, const std::string& address, std::uint64_t generation)
{
    auto& handlers = state.operationsHandlers;
    const auto it = handlers.find(address);
    if (it == handlers.end() || it->second.generation != generation)
    {
        return;
    }
    // The engine's uses go back at the next load of the address: releasing them now would keep the
    // failure from reaching the callers still waiting on this load.
    state.forgottenUses[address] += it->second.UsesCount;
    state.owedReleases[address] += it->second.UsesCount;
    handlers.erase(it);
}

void AssetLoader::DropForgottenUses(Engine::World& world, const std::string& address)
{
    auto& forgotten = StateOf(world).forgottenUses;
    const auto it = forgotten.find(address);
    if (it == forgotten.end())
    {
        return;
    }
    auto& assets = Engine::Assets::Of(world);
    for (int i = 0; i < it->second; ++i)
    {
        assets.Release(address);
    }
    forgotten.erase(it);
}

void AssetLoader::Release(Engine::World& world, std::string_view address)
{
    auto& owed = StateOf(world).owedReleases;
    if (const auto debt = owed.find(address); debt != owed.end())
    {
        // Its engine use is given back with the forgotten ones; a live load keeps all of its own.
        if (--debt->second == 0)
        {
            owed.erase(debt);
        }
        return;
    }
    auto& handlers = StateOf(world).operationsHandlers;
    const auto it = handlers.find(address);
    if (address.empty() || it == handlers.end())
    {
        return;
    }
    Engine::Assets::Of(world).Release(address);
    if (--it->second.UsesCount == 0)
    {
        handlers.erase(it);
    }
}

int AssetLoader::UsesCount(Engine::World& world, std::string_view address)
{
    const auto& handlers = StateOf(world).operationsHandlers;
    const auto it = handlers.find(address);
    return it == handlers.end() ? 0 : it->second.UsesCount;
}

void AssetLoader::Reset(Engine::World& world)
{
    StateOf(world) = State{};
}

}  // namespace Ostrik
