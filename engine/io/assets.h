#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine
{

namespace AssetDetail
{
// One load of one address, shared by every owner that asked for it.
struct Operation
{
    enum class State : int
    {
        Loading,
        Loaded,
        Failed,
        Released,
    };

    std::string address;
    State state = State::Loading;
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
    std::string error;
    int uses = 0;
    long startedAt = 0;
    bool scheduled = false;
    std::vector<std::function<void()>> waiting;
    // The update list of the store that made it; gone with its World.
    std::weak_ptr<std::vector<std::shared_ptr<Operation>>> queue;
};

// Puts the load on its store's next frame update list (once).
void Schedule(const std::shared_ptr<Operation>& load);
}  // namespace AssetDetail

// The result of Assets::Load: done on a later frame, with the asset or an error.
template <typename T>
class AssetRequest
{
public:
    AssetRequest() = default;
    explicit AssetRequest(std::shared_ptr<AssetDetail::Operation> load) : _load(std::move(load)) {}

    const std::string& Address() const { return _load->address; }
    // Loaded, failed, or released by every owner before it loaded.
    bool IsDone() const { return _load && _load->state != AssetDetail::Operation::State::Loading; }
    bool Succeeded() const { return Result() != nullptr; }
    // The asset, or null while loading, after a failure, or when it is of another type.
    std::shared_ptr<T> Result() const
    {
        if (!_load || _load->state != AssetDetail::Operation::State::Loaded || _load->type != typeid(T))
        {
            return nullptr;
        }
        return std::static_pointer_cast<T>(_load->asset);
    }
    // Why it failed; empty while loading or after success.
    std::string Error() const
    {
        if (!_load)
        {
            return "no load";
        }
        switch (_load->state)
        {
            case AssetDetail::Operation::State::Loading:
                return {};
            case AssetDetail::Operation::State::Loaded:
                return _load->type == typeid(T)
                           ? std::string()
                           : "InvalidCastException: the asset at '" + _load->address + "' is of another type";
            default:
                return _load->error;
        }
    }

    // Runs one of the two on the first frame update after the load is done (a later frame, also
    // when it is done already), unless `ownerAlive` then says false. Nothing runs for a load that
    // was released by all its owners before it finished.
    const AssetRequest& Then(std::function<void(std::shared_ptr<T>)> onLoaded,
                             std::function<void(const std::string&)> onFailed = {},
                             std::function<bool()> ownerAlive = {}) const
    {
        if (!_load)
        {
            return *this;
        }
        // The load keeps its continuations: they must not keep the load.
        _load->waiting.push_back(
            [load = std::weak_ptr<AssetDetail::Operation>(_load), onLoaded = std::move(onLoaded),
             onFailed = std::move(onFailed), ownerAlive = std::move(ownerAlive)]
            {
                const AssetRequest request(load.lock());
                if (!request._load || request._load->state == AssetDetail::Operation::State::Released ||
                    (ownerAlive && !ownerAlive()))
                {
                    return;
                }
                if (auto asset = request.Result())
                {
                    if (onLoaded)
                    {
                        onLoaded(std::move(asset));
                    }
                }
                else if (onFailed)
                {
                    onFailed(request.Error());
                }
            });
        AssetDetail::Schedule(_load);
        return *this;
    }

    // The same, skipped once `owner` is destroyed.
    const AssetRequest& Then(Component& owner, std::function<void(std::shared_ptr<T>)> onLoaded,
                             std::function<void(const std::string&)> onFailed = {}) const
    {
        return Then(std::move(onLoaded), std::move(onFailed),
                    [ref = Ref<Component>(&owner)] { return ref.Get() != nullptr; });
    }

private:
    std::shared_ptr<AssetDetail::Operation> _load;
};

// One World's assets by address from the AssetCatalog (`Assets::Of(world)`), loaded
// asynchronously and counted: every Load of an address adds one use and shares one load, every
// Release drops one; the last Release unloads it. A failed load stays (with its count) and later
// loads of the address get the same failure. The world's frame loop completes the loads, first
// thing in each frame.
class Assets
{
public:
    Assets() = default;
    // Loads still waiting drop their continuations, which may hold the requests of their owners.
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // The store of `world`, made (and hooked into its frame loop) on first use.
    static Assets& Of(World& world);

    template <typename T>
    AssetRequest<T> Load(std::string_view address)
    {
        return AssetRequest<T>(Acquire(address));
    }
    // Drops one use; an empty or unknown address is ignored.
    void Release(std::string_view address);
    // Uses of the address (0 when not loaded).
    int UseCount(std::string_view address) const;

    // Completes the loads started before this frame and runs the waiting continuations; the frame
    // loop calls it once per frame.
    void Update();
    // Forgets every load (tests).
    void Reset();

private:
    std::shared_ptr<AssetDetail::Operation> Acquire(std::string_view address);

    std::map<std::string, std::shared_ptr<AssetDetail::Operation>, std::less<>> _loads;
    // Loads to complete or whose continuations wait, in the order they were asked for.
    std::shared_ptr<std::vector<std::shared_ptr<AssetDetail::Operation>>> _pending =
        std::make_shared<std::vector<std::shared_ptr<AssetDetail::Operation>>>();
    long _frame = 0;
};

}  // namespace Engine
