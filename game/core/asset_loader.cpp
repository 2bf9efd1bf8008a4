/*
 * Counts the uses of each loaded address in static maps shared by the whole process. Release
 * lowers a count, and a failed load moves its count to ForgottenUses until DropForgottenUses
 * returns it to the engine.
 */
#include "game/core/asset_loader.h"

namespace Ostrik
{

std::map<std::string, AssetLoader::OperationHandleInfo, std::less<>>& AssetLoader::Handlers()
{
    static std::map<std::string, OperationHandleInfo, std::less<>> operationsHandlers;
    return operationsHandlers;
}

std::uint64_t& AssetLoader::NextGeneration()
{
    static std::uint64_t next = 0;
    return next;
}

bool AssetLoader::IsTypeMismatch(const std::string& error)
{
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return error.rfind("InvalidCastException", 0) == 0;
}

void AssetLoader::ForgetFailed(const std::string& address, std::uint64_t generation)
{
    auto& handlers = Handlers();
    const auto it = handlers.find(address);
    // A late failure must not remove an entry that a newer load has since made for the same
    // address.
    if (it == handlers.end() || it->second.generation != generation)
    {
        return;
    }
    // The engine's uses go back at the next load of the address: releasing them now would keep the
    // failure from reaching the callers still waiting on this load.
    ForgottenUses()[address] += it->second.UsesCount;
    handlers.erase(it);
}

std::map<std::string, int, std::less<>>& AssetLoader::ForgottenUses()
{
    static std::map<std::string, int, std::less<>> forgotten;
    return forgotten;
}

void AssetLoader::DropForgottenUses(const std::string& address)
{
    const auto it = ForgottenUses().find(address);
    if (it == ForgottenUses().end())
    {
        return;
    }
    // One engine release per use: a load that failed with 3 uses is released 3 times.
    for (int i = 0; i < it->second; ++i)
    {
        Engine::Assets::Release(address);
    }
    ForgottenUses().erase(it);
}

void AssetLoader::Release(std::string_view address)
{
    auto& handlers = Handlers();
    const auto it = handlers.find(address);
    if (address.empty() || it == handlers.end())
    {
        return;
    }
    Engine::Assets::Release(address);
    if (--it->second.UsesCount == 0)
    {
        handlers.erase(it);
    }
}

int AssetLoader::UsesCount(std::string_view address)
{
    const auto it = Handlers().find(address);
    return it == Handlers().end() ? 0 : it->second.UsesCount;
}

void AssetLoader::Reset()
{
    // Clears only the counts kept here; nothing is released in the engine.
    Handlers().clear();
    ForgottenUses().clear();
}

}  // namespace Ostrik
