#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"

namespace Engine
{

template <class T>
struct Observer
{
    std::function<void(const T&)> onNext;
    // An observer without an error handler rethrows: the failure reaches the frame loop.
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onCompleted;
};

namespace detail
{

// One subscription's end of a stream. Stops at the first terminal call or dispose; the
// handlers are released only when no delivery is under way, so a handler may end its own
// subscription (or the whole chain above it) while it runs.
template <class T>
class Sink
{
public:
    explicit Sink(Observer<T> observer) : _observer(std::move(observer)) {}

    bool IsStopped() const { return _stopped; }

    void OnNext(const T& value)
    {
        if (_stopped || !_observer.onNext)
        {
            return;
        }
        Busy busy(*this);
        _observer.onNext(value);
    }

    void OnError(std::exception_ptr error)
    {
        if (_stopped)
        {
            return;
        }
        _stopped = true;
        _upstream.Dispose();
        Busy busy(*this);
        if (!_observer.onError)
        {
            std::rethrow_exception(error);
        }
        _observer.onError(error);
    }

    void OnCompleted()
    {
        if (_stopped)
        {
            return;
        }
        _stopped = true;
        _upstream.Dispose();
        Busy busy(*this);
        if (_observer.onCompleted)
        {
            _observer.onCompleted();
        }
    }

    void Dispose()
    {
        if (_stopped)
        {
            ReleaseIfIdle();
            return;
        }
        _stopped = true;
        _upstream.Dispose();
        ReleaseIfIdle();
    }

    void SetUpstream(Disposable upstream)
    {
        if (_stopped)
        {
            upstream.Dispose();
            return;
        }
        _upstream = std::move(upstream);
    }

private:
    struct Busy
    {
        explicit Busy(Sink& sink) : _sink(sink) { ++_sink._busy; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        ~Busy()
        {
            --_sink._busy;
            _sink.ReleaseIfIdle();
        }
        Sink& _sink;
    };

    void ReleaseIfIdle()
    {
        if (_stopped && _busy == 0)
        {
            // Breaks reference cycles between the stages of a chain.
            _observer = {};
        }
    }

    Observer<T> _observer;
    Disposable _upstream;
    int _busy = 0;
    bool _stopped = false;
};

}  // namespace detail

// What a stream's producer talks to: pushes values and the end to one subscriber.
// Calls after the end or after the subscriber left are ignored.
template <class T>
class Subscriber
{
public:
    explicit Subscriber(std::shared_ptr<detail::Sink<T>> sink) : _sink(std::move(sink)) {}

    void OnNext(const T& value) const
    {
        auto keep = _sink;  // the handler may drop every other reference
        keep->OnNext(value);
    }
    void OnError(std::exception_ptr error) const
    {
        auto keep = _sink;
        keep->OnError(std::move(error));
    }
    void OnCompleted() const
    {
        auto keep = _sink;
        keep->OnCompleted();
    }
    bool IsStopped() const { return _sink->IsStopped(); }
    // Ends the subscription without a terminal call.
    void Dispose() const { _sink->Dispose(); }

    const detail::Sink<T>* Id() const { return _sink.get(); }

private:
    std::shared_ptr<detail::Sink<T>> _sink;
};

namespace detail
{

// A list that stays valid while it is walked: entries added during a walk wait for the
// next one, entries removed during a walk are skipped and erased when the outermost walk ends.
template <class Entry>
class SafeList
{
public:
    void Add(Entry entry) { _entries.push_back(std::move(entry)); }

    template <class Match>
    void RemoveIf(Match match)
    {
        for (auto& entry : _entries)
        {
            if (entry.live && match(entry))
            {
                entry.live = false;
                _dirty = true;
            }
        }
        Compact();
    }

    template <class Visit>
    void ForEach(Visit visit)
    {
        Walk walk(*this);
        const std::size_t count = _entries.size();
        const std::uint64_t generation = _generation;
        for (std::size_t i = 0; i < count && generation == _generation; ++i)
        {
            if (_entries[i].live)
            {
                auto entry = _entries[i];  // the vector may grow during the call
                visit(entry);
            }
        }
    }

    template <class Visit>
    void ForEachLive(Visit visit) const
    {
        for (const auto& entry : _entries)
        {
            if (entry.live)
            {
                visit(entry);
            }
        }
    }

    std::size_t Count() const
    {
        std::size_t n = 0;
        ForEachLive([&n](const Entry&) { ++n; });
        return n;
    }

    // Empties the list; a walk under way stops.
    std::vector<Entry> TakeAll()
    {
        auto all = std::move(_entries);
        _entries.clear();
        _dirty = false;
        ++_generation;
        return all;
    }

private:
    struct Walk
    {
        explicit Walk(SafeList& list) : _list(list) { ++_list._depth; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk()
        {
            --_list._depth;
            _list.Compact();
        }
        SafeList& _list;
    };

    void Compact()
    {
        if (_depth > 0 || !_dirty)
        {
            return;
        }
        std::erase_if(_entries, [](const Entry& entry) { return !entry.live; });
        _dirty = false;
    }

    std::vector<Entry> _entries;
    std::uint64_t _generation = 0;
    int _depth = 0;
    bool _dirty = false;
};

// The subscribers of a hot source. `since` lets a source skip subscribers that already saw
// a value (a property's current value given at subscribe).
template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>>
{
public:
    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList()
    {
        // Ends the subscriptions left open so their chains are freed.
        for (auto& entry : _list.TakeAll())
        {
            entry.subscriber.Dispose();
        }
    }

    Disposable Add(const Subscriber<T>& subscriber, std::uint64_t since = 0)
    {
        _list.Add(Entry{subscriber, since, true});
        std::weak_ptr<ObserverList> weak = this->weak_from_this();
        const auto* id = subscriber.Id();
        return Disposable(
            [weak, id]
            {
                if (auto self = weak.lock())
                {
                    self->_list.RemoveIf([id](const Entry& entry) { return entry.subscriber.Id() == id; });
                }
            });
    }

    void OnNext(const T& value, std::uint64_t version = 1)
    {
        // A handler may free the source that owns this list (a step's command ending the step).
        const auto keep = this->shared_from_this();
        _list.ForEach(
            [&](const Entry& entry)
            {
                if (entry.since < version)
                {
                    entry.subscriber.OnNext(value);
                }
            });
    }

    void OnError(std::exception_ptr error)
    {
        for (auto& entry : _list.TakeAll())
        {
            if (entry.live)
            {
                entry.subscriber.OnError(error);
            }
        }
    }

    void OnCompleted()
    {
        for (auto& entry : _list.TakeAll())
        {
            if (entry.live)
            {
                entry.subscriber.OnCompleted();
            }
        }
    }

    std::size_t Count() const { return _list.Count(); }

private:
    struct Entry
    {
        Subscriber<T> subscriber;
        std::uint64_t since;
        bool live;
    };
    SafeList<Entry> _list;
};

}  // namespace detail
}  // namespace Engine
