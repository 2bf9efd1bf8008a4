#include "engine/io/assets.h"

#include "engine/core/debug.h"

#include <map>

namespace Engine
{
namespace
{
using AssetDetail::Operation;

struct AssetState
{
    std::map<std::string, std::shared_ptr<Operation>, std::less<>> loads;
    // Loads to complete or whose continuations wait, in the order they were asked for.
    std::vector<std::shared_ptr<Operation>> pending;
    long frame = 0;
};

AssetState& State()
{
    static AssetState state;
    return state;
}

void Finish(Operation& load)
{
    const AssetCatalog::Entry* entry = AssetCatalog::Find(load.address);
    if (entry == nullptr)
    {
        load.state = Operation::State::Failed;
        load.error = "no asset at address '" + load.address + "'";
        return;
    }
    try
    {
        load.asset = entry->loader();
        if (!load.asset)
        {
            throw std::runtime_error("the loader gave nothing");
        }
        load.type = entry->type;
        load.state = Operation::State::Loaded;
    }
    catch (const std::exception& error)
    {
        load.state = Operation::State::Failed;
        load.error = "loading '" + load.address + "' failed: " + error.what();
    }
}
}  // namespace

void AssetDetail::Schedule(const std::shared_ptr<Operation>& load)
{
    if (!load->scheduled && load->state != Operation::State::Released)
    {
        load->scheduled = true;
        State().pending.push_back(load);
    }
}

std::shared_ptr<Operation> Assets::Acquire(std::string_view address)
{
    AssetState& state = State();
    auto it = state.loads.find(address);
    if (it == state.loads.end())
    {
        auto load = std::make_shared<Operation>();
        load->address = std::string(address);
        load->startedAt = state.frame;
        it = state.loads.emplace(load->address, load).first;
    }
    ++it->second->uses;
    if (it->second->state == Operation::State::Loading)
    {
        AssetDetail::Schedule(it->second);
    }
    return it->second;
}

void Assets::Release(std::string_view address)
{
    AssetState& state = State();
    const auto it = state.loads.find(address);
    if (address.empty() || it == state.loads.end())
    {
        return;
    }
    if (--it->second->uses > 0)
    {
        return;
    }
    Operation& load = *it->second;
    load.state = Operation::State::Released;
    load.error = "'" + load.address + "' was released before it loaded";
    load.asset.reset();
    load.waiting.clear();
    state.loads.erase(it);
}

int Assets::UseCount(std::string_view address)
{
    const auto& loads = State().loads;
    const auto it = loads.find(address);
    return it == loads.end() ? 0 : it->second->uses;
}

void Assets::Update()
{
    AssetState& state = State();
    ++state.frame;
    // Continuations may start new loads; those wait for the next frame.
    std::vector<std::shared_ptr<Operation>> now;
    now.swap(state.pending);
    for (const auto& load : now)
    {
        load->scheduled = false;
        if (load->state == Operation::State::Released)
        {
            continue;
        }
        if (load->state == Operation::State::Loading && load->startedAt >= state.frame)
        {
            AssetDetail::Schedule(load);
            continue;
        }
        if (load->state == Operation::State::Loading)
        {
            Finish(*load);
        }
        auto waiting = std::move(load->waiting);
        load->waiting.clear();
        for (auto& continuation : waiting)
        {
            try
            {
                continuation();
            }
            catch (const std::exception& error)
            {
                Debug::LogError("asset continuation for '" + load->address + "' failed: " + error.what());
            }
        }
    }
}

World::SystemId Assets::Attach(World& world)
{
    return world.AddSystem(FramePhase::Input, [] { Update(); });
}

void Assets::Reset()
{
    AssetState& state = State();
    state.loads.clear();
    state.pending.clear();
}

}  // namespace Engine
