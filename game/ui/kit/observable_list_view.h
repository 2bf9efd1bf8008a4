/*
 * Mirrors a reactive collection as scene objects under one parent. The constructor builds a view
 * for each present element and then subscribes to the five kinds of change, each handled by a
 * method of State. State owns the ordered pairs of element and view together with the factory and
 * callbacks, and the subscriptions share it, so mirroring goes on even after the
 * ObservableListView object is gone.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/rx/lifetime.h"
#include "engine/rx/reactive_collection.h"

namespace Ostrik
{

// One scene view per element of a reactive collection, kept in the collection's order under a
// parent: additions, removals, replacements, moves and resets are followed until the parent's
// object is destroyed.
template <class TItem, class TView>
class ObservableListView
{
public:
    using Callback = std::function<void(const TItem&, TView&)>;
    using Factory = std::function<TView*()>;

    // The factory and the callbacks live as long as the subscriptions, which are tied to the
    // parent's object, so whatever they capture has to last that long too.
    ObservableListView(Engine::Transform& parent, const Engine::ReadOnlyReactiveCollection<TItem>& items,
                       Factory factory)
        : _state(std::make_shared<State>())
    {
        _state->parent = &parent;
        _state->factory = std::move(factory);
        // No callback is set yet, so these first inserts are silent; OnAdd catches up on them
        // later.
        for (int i = 0; i < items.Count(); ++i)
            _state->Insert(i, items[i]);
        // The subscriptions keep the state: the views follow as long as the parent's object lives.
        const std::shared_ptr<State> state = _state;
        Engine::GameObject& owner = parent.gameObject();
        Engine::AddTo(items.ObserveAdd().Subscribe(
                          [state](const Engine::CollectionAddEvent<TItem>& e)
                          {
                              if (auto& s = state)
                                  s->Insert(e.Index, e.Value);
                          }),
                      owner);
        Engine::AddTo(items.ObserveRemove().Subscribe(
                          [state](const Engine::CollectionRemoveEvent<TItem>& e)
                          {
                              if (auto& s = state)
                                  s->RemoveAt(e.Index);
                          }),
                      owner);
        Engine::AddTo(items.ObserveReplace().Subscribe(
                          [state](const Engine::CollectionReplaceEvent<TItem>& e)
                          {
                              if (auto& s = state)
                              {
                                  // A replaced element gets a new view instead of a rebound one,
                                  // so onRemove runs for the old view and onAdd for the new one.
                                  s->RemoveAt(e.Index);
                                  s->Insert(e.Index, e.NewValue);
                              }
                          }),
                      owner);
        Engine::AddTo(items.ObserveMove().Subscribe(
                          [state](const Engine::CollectionMoveEvent<TItem>& e)
                          {
                              if (auto& s = state)
                                  s->Move(e.OldIndex, e.NewIndex);
                          }),
                      owner);
        Engine::AddTo(items.ObserveReset().Subscribe(
                          [state](const Engine::Unit&)
                          {
                              if (auto& s = state)
                                  s->Clear();
                          }),
                      owner);
    }

    // Stores the callback and runs it at once for every view there is, in order.
    ObservableListView& OnAdd(Callback callback)
    {
        _state->onAdd = std::move(callback);
        // Runs over a copy, because a callback may change the collection and so alter pairs during
        // the loop. Setting a second callback runs it for all living views again.
        for (auto& [item, view] : std::vector<Pair>(_state->pairs))
            if (TView* alive = view.Get())
                _state->onAdd(item, *alive);
        return *this;
    }
    // Unlike OnAdd this has nothing to catch up on: removals that happened before the call are not
    // reported.
    ObservableListView& OnRemove(Callback callback)
    {
        _state->onRemove = std::move(callback);
        return *this;
    }

    // Counts elements, including those whose view has been destroyed from elsewhere.
    int Count() const { return static_cast<int>(_state->pairs.size()); }
    // The view of the element at `index`, null once it is gone.
    TView* ViewAt(int index) const { return _state->pairs.at(static_cast<std::size_t>(index)).second.Get(); }

private:
    using Pair = std::pair<TItem, Engine::Ref<TView>>;

    struct State
    {
        Engine::Transform* parent = nullptr;
        Factory factory;
        Callback onAdd;
        Callback onRemove;
        // Kept in the collection's order; the position in this vector is the index that the events
        // refer to.
        std::vector<Pair> pairs;

        void Insert(int index, const TItem& item)
        {
            TView* view = factory();
            if (view == nullptr)
                return;
            Engine::Transform& t = view->transform();
            t.SetParent(parent, false);
            // Placed before the pair is stored, so pairs[index] is still the view that has to come
            // after the new one. Inserting at 1 into A, B puts the view in front of B.
            Place(t, index);
            t.SetLocalScale(Engine::Vector3::one());
            t.SetLocalPosition(Engine::Vector3::zero());
            const auto at =
                pairs.begin() + std::min<std::ptrdiff_t>(index, static_cast<std::ptrdiff_t>(pairs.size()));
            pairs.insert(at, Pair(item, Engine::Ref<TView>(view)));
            if (onAdd)
                onAdd(item, *view);
        }

        void RemoveAt(int index)
        {
            if (index < 0 || index >= static_cast<int>(pairs.size()))
                return;
            // The pair is copied out and erased before Drop, so onRemove already sees the list
            // without the element.
            Pair pair = pairs[static_cast<std::size_t>(index)];
            pairs.erase(pairs.begin() + index);
            Drop(pair);
        }

        void Move(int from, int to)
        {
            if (from < 0 || from >= static_cast<int>(pairs.size()) || to < 0 ||
                to >= static_cast<int>(pairs.size()))
                return;
            Pair pair = pairs[static_cast<std::size_t>(from)];
            pairs.erase(pairs.begin() + from);
            // `to` is the index after the removal: moving 0 to 2 in A, B, C first leaves B, C and
            // then gives B, C, A. The order changes even when the view is gone; only the placing
            // is skipped.
            pairs.insert(pairs.begin() + to, pair);
            if (TView* view = pair.second.Get())
                Place(view->transform(), to);
        }

        void Clear()
        {
            std::vector<Pair> old;
            // Emptying the list before the callbacks run means that Count() is 0 in each of them,
            // and anything they add goes into the new list and is not dropped here.
            old.swap(pairs);
            for (Pair& pair : old)
                Drop(pair);
        }

        void Drop(Pair& pair)
        {
            if (TView* view = pair.second.Get())
            {
                // The callback comes before Destroy so that it still gets a living view. A view
                // that is already gone causes no callback.
                if (onRemove)
                    onRemove(pair.first, *view);
                Engine::Destroy(&view->gameObject());
            }
        }

        // Views keep the order of their elements among the parent's children: before the view now
        // at `index`, else last.
        void Place(Engine::Transform& t, int index)
        {
            Engine::Transform* before = nullptr;
            // Destroyed views are passed over, and so is the view being placed, which Move has
            // already put into pairs at this index.
            for (std::size_t i = static_cast<std::size_t>(index < 0 ? 0 : index); i < pairs.size(); ++i)
                if (TView* v = pairs[i].second.Get(); v != nullptr && &v->transform() != &t)
                {
                    before = &v->transform();
                    break;
                }
            if (before == nullptr)
            {
                t.SetAsLastSibling();
                return;
            }
            const int target = before->GetSiblingIndex();
            const int own = t.GetSiblingIndex();
            // Taking the view out of its old place shifts later siblings down by one. With A, B,
            // C, placing A before C has own 0 and target 2, so it goes to 1 and gives B, A, C;
            // placing C before A uses target 0 as it is.
            t.SetSiblingIndex(own < target ? target - 1 : target);
        }
    };

    std::shared_ptr<State> _state;
};

}  // namespace Ostrik
