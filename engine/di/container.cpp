/*
 * Finds, makes and keeps the service instances of one container. A request climbs from the asking
 * container through its parents, and the first with a matching binding makes the instance and
 * stores it on that binding. Making may resolve further services, re-entering the same path.
 * Dispose sets a flag that blocks new instances and ends ticking.
 */
#include "engine/di/container.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

#include "engine/core/debug.h"

namespace Engine
{
namespace detail
{

std::string TypeName(std::type_index type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace detail

Container::Container(Container* parent) : _parent(parent) {}

Container::~Container()
{
    Dispose();
}

detail::Binding& Container::AddBinding()
{
    if (_disposed)
    {
        throw InvalidOperationException("Cannot bind into a disposed container.");
    }
    // Held by pointer so that the reference given to a BindingBuilder stays valid when the vector
    // grows.
    _bindings.push_back(std::make_unique<detail::Binding>());
    return *_bindings.back();
}

// A binding conditioned on the requesting type beats a plain one, and the first such binding wins.
// Two plain ones throw even then, because the scan runs to the end.
const detail::Binding* Container::Find(std::type_index contract, std::type_index into) const
{
    const detail::Binding* conditional = nullptr;
    const detail::Binding* plain = nullptr;
    for (const auto& binding : _bindings)
    {
        for (const auto& c : binding->contracts)
        {
            if (c.type != contract)
            {
                continue;
            }
            if (binding->whenInjectedInto == typeid(void))
            {
                if (plain != nullptr)
                {
                    throw InvalidOperationException("Found more than one binding of '" +
                                                    detail::TypeName(contract) + "'.");
                }
                plain = binding.get();
            }
            else if (binding->whenInjectedInto == into && conditional == nullptr)
            {
                conditional = binding.get();
            }
        }
    }
    return conditional != nullptr ? conditional : plain;
}

std::shared_ptr<void> Container::ResolveErased(std::type_index contract, std::type_index into)
{
    for (Container* at = this; at != nullptr; at = at->_parent)
    {
        if (const auto* found = at->Find(contract, into))
        {
            auto& binding = const_cast<detail::Binding&>(*found);
            // Made by the container holding the binding, so a parent's service takes its
            // dependencies from the parent upwards, not from the child that asked.
            auto instance = at->InstanceOf(binding);
            for (const auto& c : binding.contracts)
            {
                if (c.type == contract)
                {
                    // The stored pointer addresses the bound class; the cast shifts it to the
                    // contract's base, which can lie at another address under multiple
                    // inheritance.
                    return c.cast(instance);
                }
            }
        }
    }
    return nullptr;
}

std::shared_ptr<void> Container::InstanceOf(detail::Binding& binding)
{
    // Checked before the disposed flag, so services can still reach instances already made while
    // Dispose runs.
    if (binding.instance)
    {
        return binding.instance;
    }
    if (_disposed)
    {
        throw InvalidOperationException("Cannot make '" + binding.name + "': its context has ended.");
    }
    // If A needs B and B needs A, the second request for A finds its flag still set and throws;
    // unwinding then clears both flags.
    if (binding.making)
    {
        throw InvalidOperationException("Circular dependency while making '" + binding.name + "'.");
    }
    binding.making = true;
    try
    {
        auto made = binding.make(*this);
        binding.making = false;
        binding.instance = made;
        _made.push_back(made);
        _madeOrder.push_back(binding.name);
        return made;
    }
    catch (...)
    {
        binding.making = false;
        throw;
    }
}

void Container::MakeEager()
{
    // By index: making one may bind nothing new, but stay safe if it does.
    for (std::size_t i = 0; i < _bindings.size(); ++i)
    {
        auto& binding = *_bindings[i];
        if (binding.eager || binding.startable)
        {
            InstanceOf(binding);
        }
    }
}

void Container::InitializeStartables()
{
    for (std::size_t i = 0; i < _bindings.size(); ++i)
    {
        auto& binding = *_bindings[i];
        if (binding.asInitializable != nullptr && !binding.initialized)
        {
            // Set before the call, so neither a re-entrant pass nor a throwing Initialize leads to
            // a second call.
            binding.initialized = true;
            binding.asInitializable(InstanceOf(binding).get())->Initialize();
        }
    }
}

std::vector<Container::BindingInfo> Container::Describe() const
{
    std::vector<BindingInfo> bindings;
    for (const auto& binding : _bindings)
    {
        bindings.push_back({binding->name, binding->eager, binding->startable, binding->asTickable != nullptr,
                            binding->asDisposable != nullptr});
    }
    return bindings;
}

void Container::Tick()
{
    for (std::size_t i = 0; i < _bindings.size() && !_disposed; ++i)
    {
        auto& binding = *_bindings[i];
        if (binding.asTickable != nullptr && binding.instance)
        {
            // A Tick may dispose this container and drop the binding's reference; this copy keeps
            // an owned service alive until the call returns.
            auto keep = binding.instance;
            // One failing service must not stop the others this frame.
            try
            {
                binding.asTickable(keep.get())->Tick();
            }
            catch (const std::exception& error)
            {
                Debug::LogException(error);
            }
        }
    }
}

void Container::Dispose()
{
    if (_disposed)
    {
        return;
    }
    _disposed = true;
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it)
    {
        auto& binding = **it;
        if (binding.asDisposable != nullptr && binding.instance)
        {
            binding.asDisposable(binding.instance.get())->Dispose();
        }
    }
    for (auto& binding : _bindings)
    {
        binding->instance.reset();
        // The function may itself hold the instance, as FromInstance does with a shared one, so it
        // is dropped too.
        binding->make = nullptr;
    }
    // Dependencies finish first, so if A needed a new B, the list holds B, A; popping from the
    // back releases A while B is still held.
    while (!_made.empty())
    {
        _made.pop_back();
    }
}

}  // namespace Engine
