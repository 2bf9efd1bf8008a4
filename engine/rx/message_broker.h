#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/rx/subject.h"

namespace Engine
{

class World;

// Publish/subscribe keyed by message type. Delivery is synchronous, in subscription order,
// before Publish returns; nothing is kept, so a late subscriber sees only later messages.
// Subscribing or leaving from inside a handler is safe: the change applies from the next message.
class MessageBroker
{
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    // The broker of `world`, made on first use.
    static MessageBroker& Of(World& world);

    template <class T>
    void Publish(const T& message)
    {
        using M = std::decay_t<T>;
        auto it = _lists.find(std::type_index(typeid(M)));
        if (it == _lists.end())
        {
            return;
        }
        auto list = std::static_pointer_cast<detail::ObserverList<M>>(it->second);  // kept through delivery
        list->OnNext(message);
    }

    template <class T>
    Observable<T> Receive()
    {
        auto& slot = _lists[std::type_index(typeid(T))];
        if (!slot)
        {
            slot = std::make_shared<detail::ObserverList<T>>();
        }
        return detail::HotObservable(std::static_pointer_cast<detail::ObserverList<T>>(slot));
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _lists;
};

}  // namespace Engine
