#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

using EventConnection = std::uint64_t;

// Multicast callback (`OnDeath`, `sceneLoaded`). Handlers run in the order they were added;
// one added during Invoke waits for the next call, one removed during Invoke is skipped.
// A handler may destroy the event it runs from; the handlers after it are then not called.
template <class... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event()
    {
        if (!_raise)
            return;
        // The running handler lives in a slot: hand the slots to the outermost raise to free.
        Raise* outer = _raise;
        for (Raise* r = _raise; r; r = r->outer)
        {
            r->destroyed = true;
            outer = r;
        }
        outer->orphans = std::move(_slots);
    }

    EventConnection Add(Handler handler)
    {
        // Slots sit behind pointers so a handler stays put while an Add grows the list.
        _slots.push_back(std::make_unique<Slot>(Slot{++_nextId, std::move(handler), true}));
        ++_live;
        return _slots.back()->id;
    }
    EventConnection operator+=(Handler handler) { return Add(std::move(handler)); }

    bool Remove(EventConnection connection)
    {
        const auto it = std::find_if(_slots.begin(), _slots.end(),
                                     [&](const auto& s) { return s->active && s->id == connection; });
        if (it == _slots.end())
            return false;
        (*it)->active = false;
        --_live;
        Compact();
        return true;
    }

    // Walks the list by index with no copy: removals only mark a slot until the outermost
    // raise ends, and the bound taken at entry keeps later additions for the next call.
    void Invoke(Args... args) const
    {
        Raise raise{*this};
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count && !raise.destroyed; ++i)
        {
            const Slot& slot = *_slots[i];
            if (slot.active)
                slot.handler(args...);
        }
    }

    void Clear()
    {
        for (auto& slot : _slots)
            slot->active = false;
        _live = 0;
        Compact();
    }
    std::size_t count() const { return _live; }
    bool empty() const { return _live == 0; }

private:
    struct Slot
    {
        EventConnection id;
        Handler handler;
        bool active;
    };
    using Slots = std::vector<std::unique_ptr<Slot>>;

    // One per Invoke on the stack, chained to the raise it is nested in.
    struct Raise
    {
        explicit Raise(const Event& e) : event(&e), outer(e._raise) { e._raise = this; }
        Raise(const Raise&) = delete;
        Raise& operator=(const Raise&) = delete;
        ~Raise()
        {
            if (destroyed)
                return;
            event->_raise = outer;
            event->Compact();
        }
        const Event* event;
        Raise* outer;
        bool destroyed = false;
        Slots orphans;
    };

    void Compact() const
    {
        if (_raise || _live == _slots.size())
            return;
        std::erase_if(_slots, [](const auto& s) { return !s->active; });
    }

    mutable Slots _slots;
    mutable Raise* _raise = nullptr;
    std::size_t _live = 0;
    EventConnection _nextId = 0;
};

}  // namespace Engine
