#pragma once

#include <memory>

#include "engine/rx/subject.h"

namespace Engine
{

// A notification its owner raises with Execute; subscribers get each execution made after
// they subscribed, in subscription order. `ReactiveCommand<>` carries no payload.
template <class T = Unit>
class ReactiveCommand : public Observable<T>
{
public:
    ReactiveCommand() : ReactiveCommand(std::make_shared<detail::ObserverList<T>>()) {}
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;

    void Execute(const T& parameter) { _list->OnNext(parameter); }

    void Execute() requires std::same_as<T, Unit> { _list->OnNext(Unit{}); }

private:
    explicit ReactiveCommand(std::shared_ptr<detail::ObserverList<T>> list)
        : Observable<T>(detail::HotObservable(list)), _list(std::move(list))
    {
    }

    std::shared_ptr<detail::ObserverList<T>> _list;
};

}  // namespace Engine
