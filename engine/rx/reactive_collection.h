/*
 * A list that reports its changes through a separate stream for each kind of change. The read-only
 * base holds the items and the observer lists in one shared State, and ReactiveCollection adds the
 * methods that change them. Each of those checks its indexes, changes the items, and then notifies
 * the matching list, followed by the count list if the size changed. Handlers run inside the
 * changing call, so they see the new contents and may change the collection again or destroy it.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "engine/rx/subject.h"

namespace Engine
{

template <class T>
struct CollectionAddEvent
{
    int Index;
    T Value;
};

template <class T>
struct CollectionRemoveEvent
{
    int Index;
    T Value;
};

template <class T>
struct CollectionReplaceEvent
{
    int Index;
    T OldValue;
    T NewValue;
};

template <class T>
struct CollectionMoveEvent
{
    int OldIndex;
    int NewIndex;
    T Value;
};

// A list others follow. Each change is made first and then told: add, remove, replace,
// move, reset (Clear), and the count after any change of the count.
template <class T>
class ReadOnlyReactiveCollection
{
public:
    // A copy would share _state, so a change to one collection would show up in the other.
    ReadOnlyReactiveCollection(const ReadOnlyReactiveCollection&) = delete;
    ReadOnlyReactiveCollection& operator=(const ReadOnlyReactiveCollection&) = delete;

    int Count() const { return static_cast<int>(_state->items.size()); }
    // The reference points into the vector, so a later insert, removal or move can leave it
    // dangling or showing another item. The same goes for iterators, also when a handler makes the
    // change.
    const T& operator[](int index) const
    {
        CheckIndex(index, Count());
        return _state->items[static_cast<std::size_t>(index)];
    }
    auto begin() const { return _state->items.cbegin(); }
    auto end() const { return _state->items.cend(); }

    // Finds the first equal item, or gives -1 when there is none. T needs operator==.
    int IndexOf(const T& value) const
    {
        auto it = std::find(_state->items.begin(), _state->items.end(), value);
        return it == _state->items.end() ? -1 : static_cast<int>(it - _state->items.begin());
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return detail::HotObservable(_state->add); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const
    {
        return detail::HotObservable(_state->remove);
    }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const
    {
        return detail::HotObservable(_state->replace);
    }
    Observable<CollectionMoveEvent<T>> ObserveMove() const { return detail::HotObservable(_state->move); }
    Observable<Unit> ObserveReset() const { return detail::HotObservable(_state->reset); }

    // With notifyCurrentCount a subscriber first gets the count as it is.
    Observable<int> ObserveCountChanged(bool notifyCurrentCount = false) const
    {
        auto changes = detail::HotObservable(_state->count);
        if (!notifyCurrentCount)
        {
            return changes;
        }
        // Held weakly so that this stream alone doesn't keep the items alive. Once the State is
        // gone, the opening count is left out.
        std::weak_ptr<State> weak = _state;
        return Observable<int>(
            [weak, changes](Subscriber<int> down)
            {
                if (auto s = weak.lock())
                {
                    down.OnNext(static_cast<int>(s->items.size()));
                }
                return changes.Subscribe([down](int n) { down.OnNext(n); });
            });
    }

protected:
    template <class E>
    using List = std::shared_ptr<detail::ObserverList<E>>;

    template <class E>
    static List<E> MakeList()
    {
        return std::make_shared<detail::ObserverList<E>>();
    }

    struct State
    {
        std::vector<T> items;
        List<CollectionAddEvent<T>> add = MakeList<CollectionAddEvent<T>>();
        List<CollectionRemoveEvent<T>> remove = MakeList<CollectionRemoveEvent<T>>();
        List<CollectionReplaceEvent<T>> replace = MakeList<CollectionReplaceEvent<T>>();
        List<CollectionMoveEvent<T>> move = MakeList<CollectionMoveEvent<T>>();
        List<Unit> reset = MakeList<Unit>();
        List<int> count = MakeList<int>();
    };

    ReadOnlyReactiveCollection() : _state(std::make_shared<State>()) {}

    // The limit is exclusive: with three items, 0 to 2 pass while -1 and 3 throw. Callers check
    // before touching the items, so a bad index changes nothing and notifies nobody.
    static void CheckIndex(int index, int limit)
    {
        if (index < 0 || index >= limit)
        {
            throw ArgumentOutOfRangeException("index",
                                              "Index was out of range: " + std::to_string(index) + ".");
        }
    }

    std::shared_ptr<State> _state;
};

template <class T>
class ReactiveCollection : public ReadOnlyReactiveCollection<T>
{
    using Base = ReadOnlyReactiveCollection<T>;

public:
    ReactiveCollection() = default;
    // Fills the list silently, as nobody can have subscribed yet.
    explicit ReactiveCollection(std::vector<T> items) { this->_state->items = std::move(items); }

    void Add(T value) { Insert(this->Count(), std::move(value)); }

    void Insert(int index, T value)
    {
        // An index equal to the count is allowed and appends, which is how Add works.
        if (index != this->Count())
        {
            Base::CheckIndex(index, this->Count());
        }
        // This copy of the pointer keeps the items and observer lists alive if a handler destroys
        // the collection.
        auto s = this->_state;
        s->items.insert(s->items.begin() + index, value);
        s->add->OnNext(CollectionAddEvent<T>{index, std::move(value)});
        // Reads the size again after the add handlers ran. If one of them added another item to a
        // list of 3, its own call reports 4 and this one reports 4 again.
        s->count->OnNext(static_cast<int>(s->items.size()));  // `this` may be gone by now
    }

    // Removes the first equal item only. The argument may refer to an item of this very list,
    // since it isn't read after the search.
    bool Remove(const T& value)
    {
        const int index = this->IndexOf(value);
        if (index < 0)
        {
            return false;
        }
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int index)
    {
        Base::CheckIndex(index, this->Count());
        auto s = this->_state;
        // Taken out before the erase so that the event can carry the item. Its Index is the
        // position the item had before removal.
        T removed = std::move(s->items[static_cast<std::size_t>(index)]);
        s->items.erase(s->items.begin() + index);
        s->remove->OnNext(CollectionRemoveEvent<T>{index, std::move(removed)});
        s->count->OnNext(static_cast<int>(s->items.size()));  // `this` may be gone by now
    }

    // Replaces the item at index.
    void SetItem(int index, T value)
    {
        Base::CheckIndex(index, this->Count());
        auto s = this->_state;
        // The new value is copied into the slot because the event needs it too. Equal values are
        // not filtered out, and the count isn't reported because the size stays the same.
        T old = std::exchange(s->items[static_cast<std::size_t>(index)], value);
        s->replace->OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }

    void Move(int oldIndex, int newIndex)
    {
        Base::CheckIndex(oldIndex, this->Count());
        Base::CheckIndex(newIndex, this->Count());
        auto s = this->_state;
        T item = std::move(s->items[static_cast<std::size_t>(oldIndex)]);
        s->items.erase(s->items.begin() + oldIndex);
        // newIndex is the final position, counted after the item was taken out. Move(0, 2) on A,
        // B, C, D first leaves B, C, D and then gives B, C, A, D. Equal indexes leave the order as
        // it was but are still reported.
        s->items.insert(s->items.begin() + newIndex, item);
        s->move->OnNext(CollectionMoveEvent<T>{oldIndex, newIndex, std::move(item)});
    }

    void Clear()
    {
        auto s = this->_state;
        // Read before the items go. Clearing an empty list still reports a reset, but no count,
        // since that didn't change.
        const bool hadItems = !s->items.empty();
        s->items.clear();
        s->reset->OnNext(Unit{});
        if (hadItems)
        {
            s->count->OnNext(0);
        }
    }
};

}  // namespace Engine
