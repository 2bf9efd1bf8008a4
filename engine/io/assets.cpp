/*
 * Loads assets by address over frames and shares one Operation among the owners of an address.
 * Acquire counts a use and queues the load, Update finishes queued loads through the catalog and
 * runs their continuations, and Release drops the load at its last use. Operations can outlive
 * their place in the store because requests hold them too, so their state tells those requests
 * what happened.
 */
#include "engine/io/assets.h"

#include "engine/core/debug.h"

#include <map>

namespace Engine
{
namespace
{
using AssetDetail::Operation;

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
        // A null asset is thrown into the handler below, so it ends as Failed just like a loader
        // that throws.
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
    if (load->scheduled || load->state == Operation::State::Released)
    {
        return;
    }
    // The lock fails once the store is gone; the load is then left alone.
    if (const auto queue = load->queue.lock())
    {
        load->scheduled = true;
        queue->push_back(load);
    }
}

Assets& Assets::Of(World& world)
{
    return *world.Facility<Assets>(
        [](World& w)
        {
            auto store = std::make_shared<Assets>();
            w.AddSystem(FramePhase::Input, [assets = store.get()] { assets->Update(); });
            return store;
        });
}

Assets::~Assets()
{
    for (const auto& [address, load] : _loads)
    {
        load->waiting.clear();
    }
    // A continuation may hold a request that holds its own load, a cycle that would keep both
    // alive. Pending loads are cleared as well, since Release may already have taken them out of
    // `_loads`.
    for (const auto& load : *_pending)
    {
        load->waiting.clear();
    }
}

std::shared_ptr<Operation> Assets::Acquire(std::string_view address)
{
    auto it = _loads.find(address);
    if (it == _loads.end())
    {
        auto load = std::make_shared<Operation>();
        load->address = std::string(address);
        load->startedAt = _frame;
        load->queue = _pending;
        it = _loads.emplace(load->address, load).first;
    }
    ++it->second->uses;
    // A finished load needs no update for a further use; AssetRequest::Then schedules it when
    // there is something to run.
    if (it->second->state == Operation::State::Loading)
    {
        AssetDetail::Schedule(it->second);
    }
    return it->second;
}

void Assets::Release(std::string_view address)
{
    const auto it = _loads.find(address);
    if (address.empty() || it == _loads.end())
    {
        return;
    }
    if (--it->second->uses > 0)
    {
        return;
    }
    // With uses going from 2 to 1 the load stays; from 1 to 0 it ends here. The erase comes last
    // because `load` refers to the Operation that the map entry may be the last to own.
    Operation& load = *it->second;
    load.state = Operation::State::Released;
    load.error = "'" + load.address + "' was released before it loaded";
    load.asset.reset();
    load.waiting.clear();
    _loads.erase(it);
}

int Assets::UseCount(std::string_view address) const
{
    const auto it = _loads.find(address);
    return it == _loads.end() ? 0 : it->second->uses;
}

void Assets::Update()
{
    ++_frame;
    // Continuations may start new loads; those wait for the next frame.
    std::vector<std::shared_ptr<Operation>> now;
    // Swapping leaves an empty list for whatever the continuations schedule, so this loop never
    // walks a vector that is growing.
    now.swap(*_pending);
    for (const auto& load : now)
    {
        // Cleared before the continuations run, so that they can schedule this same load again.
        load->scheduled = false;
        if (load->state == Operation::State::Released)
        {
            continue;
        }
        if (load->state == Operation::State::Loading && load->startedAt >= _frame)
        {
            AssetDetail::Schedule(load);
            continue;
        }
        if (load->state == Operation::State::Loading)
        {
            Finish(*load);
        }
        // Moved out first because a continuation may add to or clear `load->waiting` while the
        // loop runs; an added one runs on the next update.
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

void Assets::Reset()
{
    _loads.clear();
    _pending->clear();
}

}  // namespace Engine
