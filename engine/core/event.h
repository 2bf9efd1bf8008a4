#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

using EventConnection = std::uint64_t;

// Multicast callback (`OnDeath`, `sceneLoaded`). Handlers run in the order they were added;
// one added during Invoke waits for the next call, one removed during Invoke is skipped.
template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    EventConnection Add(Handler handler)
    {
        auto slot = std::make_shared<Slot>(Slot{++_nextId, std::move(handler), true});
        _slots.push_back(slot);
        return slot->id;
    }
    EventConnection operator+=(Handler handler) { return Add(std::move(handler)); }

    bool Remove(EventConnection connection)
    {
        const auto it = std::find_if(_slots.begin(), _slots.end(), [&](const auto& s) { return s->id == connection; });
        if (it == _slots.end())
            return false;
        (*it)->active = false;
        _slots.erase(it);
        return true;
    }

    void Invoke(Args... args) const
    {
        const auto snapshot = _slots;
        for (const auto& slot : snapshot)
            if (slot->active)
                slot->handler(args...);
    }

    void Clear()
    {
        for (auto& slot : _slots)
            slot->active = false;
        _slots.clear();
    }
    std::size_t count() const { return _slots.size(); }
    bool empty() const { return _slots.empty(); }

private:
    struct Slot
    {
        EventConnection id;
        Handler handler;
        bool active;
    };
    std::vector<std::shared_ptr<Slot>> _slots;
    EventConnection _nextId = 0;
};

}  // namespace Engine
