#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"

namespace Engine
{

class Container;

template <class T>
class BindingBuilder;

namespace detail
{

std::string TypeName(std::type_index type);

// Builds a template copy (under parent, or in the container's scene) and injects every
// component of it before any of them wakes. A copy made for the project context is kept
// across scene loads.
GameObject& BuildInjected(Container& container, const Template& objectTemplate, Transform* parent);
// A new empty object in the container's scene, likewise kept for the project context.
GameObject& NewInjectedObject(Container& container, const std::string& name);
// Injects every injectable component of the object and its children.
void InjectTree(Container& container, GameObject& root);

template <class T>
T& ComponentOf(GameObject& object)
{
    T* found = object.GetComponent<T>();
    if (found == nullptr)
    {
        throw InvalidOperationException("'" + object.name() + "' carries no '" + TypeName(typeid(T)) + "'.");
    }
    return *found;
}

template <class X>
struct IsSharedPtr : std::false_type
{
};
template <class X>
struct IsSharedPtr<std::shared_ptr<X>> : std::true_type
{
};

// How one declared parameter is filled: `T&` a required service, `std::shared_ptr<T>` the
// same service shared, `T*` an optional one (null when nothing binds it), `Container&` the
// container doing the injection.
// A value parameter is a copy of the bound service (small value types such as layer masks).
template <class P>
struct ArgOf
{
    static P Get(Container& c, std::type_index into);
};

template <class U>
struct ArgOf<U&>
{
    static U& Get(Container& c, std::type_index into);
};
template <class U>
struct ArgOf<std::shared_ptr<U>>
{
    static std::shared_ptr<U> Get(Container& c, std::type_index into);
};
template <class U>
struct ArgOf<const std::shared_ptr<U>&> : ArgOf<std::shared_ptr<U>>
{
};
template <class U>
struct ArgOf<U*>
{
    static U* Get(Container& c, std::type_index into);
};

// Stands for one constructor parameter that the container fills, whatever its type.
template <class Owner>
struct AutoArg
{
    Container* container;

    template <class U>
    requires(!std::is_same_v<std::remove_cv_t<U>, Owner>) operator U&() const
    {
        static_assert(!IsSharedPtr<std::remove_cv_t<U>>::value, "take std::shared_ptr parameters by value");
        return ArgOf<U&>::Get(*container, typeid(Owner));
    }
    template <class U>
    operator std::shared_ptr<U>() const
    {
        return ArgOf<std::shared_ptr<U>>::Get(*container, typeid(Owner));
    }
    template <class U>
    operator U*() const
    {
        return ArgOf<U*>::Get(*container, typeid(Owner));
    }
};

template <class Owner, std::size_t>
using AutoArgAt = AutoArg<Owner>;

template <class T, class Extras, class Seq>
struct ConstructibleWith;
template <class T, class... Extras, std::size_t... I>
struct ConstructibleWith<T, std::tuple<Extras...>, std::index_sequence<I...>>
    : std::is_constructible<T, Extras..., AutoArgAt<T, I>...>
{
};

constexpr std::size_t MaxInjectedParameters = 12;

// The fewest container-filled parameters after the given ones that make T constructible.
template <class T, class Extras, std::size_t N = 0>
constexpr std::size_t InjectedArity()
{
    if constexpr (N > MaxInjectedParameters)
    {
        return N;
    }
    else if constexpr (ConstructibleWith<T, Extras, std::make_index_sequence<N>>::value)
    {
        return N;
    }
    else
    {
        return InjectedArity<T, Extras, N + 1>();
    }
}

template <class T>
concept HasConstruct = requires
{
    &T::Construct;
};
template <class T>
concept HasConstuct = requires
{
    &T::Constuct;
};
template <class T>
concept HasCosntruct = requires
{
    &T::Cosntruct;
};

// The game spells its injection method three ways.
template <class T>
constexpr auto InjectionMethod()
{
    if constexpr (HasConstruct<T>)
    {
        return &T::Construct;
    }
    else if constexpr (HasConstuct<T>)
    {
        return &T::Constuct;
    }
    else if constexpr (HasCosntruct<T>)
    {
        return &T::Cosntruct;
    }
    else
    {
        return nullptr;
    }
}

struct Binding
{
    using Caster = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
    struct Contract
    {
        std::type_index type;
        Caster cast;
    };

    std::string name;
    std::vector<Contract> contracts;
    std::function<std::shared_ptr<void>(Container&)> make;
    std::type_index whenInjectedInto = typeid(void);
    bool eager = false;
    bool startable = false;

    IInitializable* (*asInitializable)(void*) = nullptr;
    ITickable* (*asTickable)(void*) = nullptr;
    IDisposable* (*asDisposable)(void*) = nullptr;

    std::shared_ptr<void> instance;
    bool making = false;
    bool initialized = false;
};

}  // namespace detail

// A dependency-injection context. Bindings are single instances per container, made in
// binding order (eager ones at Start, the rest at first request). A child container sees
// its parent's bindings; its own binding of a type shadows the parent's.
class Container
{
public:
    explicit Container(Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return _parent; }

    // The scene a scene context serves; null for the project context.
    Scene* scene() const { return _scene; }
    void SetScene(Scene* scene) { _scene = scene; }

    // Binds T as itself, made with its constructor; see BindingBuilder for the other choices.
    template <class T>
    BindingBuilder<T> Bind();

    template <class T>
    T& Resolve(std::type_index into = typeid(void))
    {
        return *ResolveShared<T>(into);
    }

    template <class T>
    std::shared_ptr<T> ResolveShared(std::type_index into = typeid(void))
    {
        auto found = TryResolveShared<T>(into);
        if (!found)
        {
            throw InvalidOperationException(
                "Unable to resolve '" + detail::TypeName(typeid(T)) + "'" +
                (into == typeid(void) ? "" : " while injecting into '" + detail::TypeName(into) + "'") + ".");
        }
        return found;
    }

    template <class T>
    T* TryResolve(std::type_index into = typeid(void))
    {
        return TryResolveShared<T>(into).get();
    }

    template <class T>
    std::shared_ptr<T> TryResolveShared(std::type_index into = typeid(void))
    {
        return std::static_pointer_cast<T>(ResolveErased(typeid(T), into));
    }

    // A new T: the given arguments first, then as many container-filled parameters as its
    // shortest usable constructor needs; then its injection method, if any.
    template <class T, class... Extras>
    std::shared_ptr<T> Instantiate(Extras&&... extras)
    {
        constexpr std::size_t n = detail::InjectedArity<T, std::tuple<Extras&&...>>();
        static_assert(n <= detail::MaxInjectedParameters, "no constructor the container can fill");
        auto made = Make<T>(std::make_index_sequence<n>(), std::forward<Extras>(extras)...);
        Inject(*made);
        return made;
    }

    // Calls the object's `Construct` (or `Constuct`, `Cosntruct`) with services.
    template <class T>
    void Inject(T& object)
    {
        constexpr auto method = detail::InjectionMethod<T>();
        // Compared by type: GCC does not take a member pointer of a polymorphic class as constant.
        if constexpr (!std::is_same_v<std::remove_cv_t<decltype(method)>, std::nullptr_t>)
        {
            Call(object, method);
        }
    }

    // Makes the eager and startable bindings, in binding order.
    void MakeEager();
    // Initialize() of the startable services, in binding order, once.
    void InitializeStartables();
    void Start()
    {
        MakeEager();
        InitializeStartables();
    }
    void Tick();

    // One binding as the context holds it, for checks of a context's composition.
    struct BindingInfo
    {
        std::string name;  // the bound class
        bool eager = false;
        bool startable = false;
        bool tickable = false;
        bool disposable = false;
        bool operator==(const BindingInfo&) const = default;
    };
    // This context's own bindings, in binding order.
    std::vector<BindingInfo> Describe() const;
    // The bound classes of the instances made so far, in the order made.
    const std::vector<std::string>& MadeOrder() const noexcept { return _madeOrder; }

    // Dispose() of the disposable services in reverse binding order, then lets go of every
    // instance, the latest made first. Also run by the destructor.
    void Dispose();

private:
    template <class T>
    friend class BindingBuilder;

    template <class T, std::size_t... I, class... Extras>
    std::shared_ptr<T> Make(std::index_sequence<I...>, Extras&&... extras)
    {
        return std::make_shared<T>(std::forward<Extras>(extras)..., detail::AutoArgAt<T, I>{this}...);
    }

    template <class T, class C, class R, class... Args>
    void Call(T& object, R (C::*method)(Args...))
    {
        (object.*method)(detail::ArgOf<Args>::Get(*this, typeid(T))...);
    }

    detail::Binding& AddBinding();
    std::shared_ptr<void> ResolveErased(std::type_index contract, std::type_index into);
    const detail::Binding* Find(std::type_index contract, std::type_index into) const;
    std::shared_ptr<void> InstanceOf(detail::Binding& binding);

    Container* _parent;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<detail::Binding>> _bindings;
    std::vector<std::shared_ptr<void>> _made;  // in the order made
    std::vector<std::string> _madeOrder;
    bool _disposed = false;
};

// Chosen after Bind<T>(): contracts, source, eagerness and condition.
template <class T>
class BindingBuilder
{
public:
    BindingBuilder(Container& container, detail::Binding& binding) : _container(container), _binding(binding)
    {
    }

    // Binds T only through these types (list T too to keep it bound as itself).
    template <class... Contracts>
    BindingBuilder& As()
    {
        _binding.contracts.clear();
        (AddContract<Contracts>(), ...);
        return *this;
    }

    // A scene object, bound unchanged and not owned; the scene's context injects it with the
    // rest of the scene.
    BindingBuilder& FromInstance(T& instance)
    {
        std::shared_ptr<T> unowned(std::shared_ptr<T>(), &instance);
        _binding.make = [unowned](Container&) { return std::static_pointer_cast<void>(unowned); };
        return *this;
    }

    // An object made elsewhere (a configured asset), shared and injected when first requested.
    BindingBuilder& FromInstance(std::shared_ptr<T> instance)
    {
        _binding.make = [instance](Container& c)
        {
            c.Inject(*instance);
            return std::static_pointer_cast<void>(instance);
        };
        return *this;
    }

    // Made by a method of the container (a builder, a template, a scene object).
    BindingBuilder& FromMethod(std::function<std::shared_ptr<T>(Container&)> method)
    {
        _binding.make = [method = std::move(method)](Container& c)
        {
            auto made = method(c);
            if (!made)
            {
                throw InvalidOperationException("The method bound for '" + detail::TypeName(typeid(T)) +
                                                "' made nothing.");
            }
            c.Inject(*made);
            return std::static_pointer_cast<void>(made);
        };
        return *this;
    }

    // The component T of a new copy of the template; every component of the copy is injected.
    BindingBuilder& FromTemplate(Template objectTemplate)
    {
        _binding.make = [objectTemplate = std::move(objectTemplate)](Container& c)
        {
            T& component = detail::ComponentOf<T>(detail::BuildInjected(c, objectTemplate, nullptr));
            return std::static_pointer_cast<void>(std::shared_ptr<T>(std::shared_ptr<T>(), &component));
        };
        return *this;
    }

    // A new empty scene object carrying a new T, injected.
    BindingBuilder& FromNewGameObject()
    {
        _binding.make = [](Container& c)
        {
            GameObject& object = detail::NewInjectedObject(c, detail::TypeName(typeid(T)));
            T* component = object.AddComponent<T>();
            c.Inject(*component);
            return std::static_pointer_cast<void>(std::shared_ptr<T>(std::shared_ptr<T>(), component));
        };
        return *this;
    }

    // Made while the context is built instead of at the first request.
    BindingBuilder& NonLazy()
    {
        _binding.eager = true;
        return *this;
    }

    // Used only when injecting into Target; other requests fall through to other bindings.
    template <class Target>
    BindingBuilder& WhenInjectedInto()
    {
        _binding.whenInjectedInto = typeid(Target);
        return *this;
    }

private:
    friend class Container;

    template <class Contract>
    void AddContract()
    {
        static_assert(std::is_base_of_v<Contract, T> || std::is_same_v<Contract, T>,
                      "T must derive from the contract");
        _binding.contracts.push_back(
            {typeid(Contract), [](const std::shared_ptr<void>& p)
             {
                 return std::static_pointer_cast<void>(
                     std::static_pointer_cast<Contract>(std::static_pointer_cast<T>(p)));
             }});
    }

    Container& _container;
    detail::Binding& _binding;
};

template <class T>
BindingBuilder<T> Container::Bind()
{
    auto& binding = AddBinding();
    binding.name = detail::TypeName(typeid(T));
    BindingBuilder<T> builder(*this, binding);
    builder.template AddContract<T>();
    if constexpr (detail::InjectedArity<T, std::tuple<>>() <= detail::MaxInjectedParameters)
    {
        binding.make = [](Container& c) { return std::static_pointer_cast<void>(c.Instantiate<T>()); };
    }
    else
    {
        binding.make = [](Container&) -> std::shared_ptr<void>
        {
            throw InvalidOperationException(
                "'" + detail::TypeName(typeid(T)) +
                "' has no constructor the container can fill; bind it from an instance or a method.");
        };
    }
    if constexpr (std::is_base_of_v<IInitializable, T>)
    {
        binding.startable = true;
        binding.asInitializable = [](void* p) -> IInitializable* { return static_cast<T*>(p); };
    }
    if constexpr (std::is_base_of_v<ITickable, T>)
    {
        binding.asTickable = [](void* p) -> ITickable* { return static_cast<T*>(p); };
    }
    if constexpr (std::is_base_of_v<IDisposable, T>)
    {
        binding.asDisposable = [](void* p) -> IDisposable* { return static_cast<T*>(p); };
    }
    return builder;
}

namespace detail
{

template <class U>
U& ArgOf<U&>::Get(Container& c, std::type_index into)
{
    if constexpr (std::is_same_v<std::remove_cv_t<U>, Container>)
    {
        (void)into;
        return c;
    }
    else
    {
        return c.Resolve<std::remove_cv_t<U>>(into);
    }
}

template <class P>
P ArgOf<P>::Get(Container& c, std::type_index into)
{
    return c.Resolve<std::remove_cv_t<P>>(into);
}

template <class U>
std::shared_ptr<U> ArgOf<std::shared_ptr<U>>::Get(Container& c, std::type_index into)
{
    return c.ResolveShared<std::remove_cv_t<U>>(into);
}

template <class U>
U* ArgOf<U*>::Get(Container& c, std::type_index into)
{
    return c.TryResolve<std::remove_cv_t<U>>(into);
}

}  // namespace detail

template <class Self>
void Injectable<Self>::InjectFrom(Container& container)
{
    container.Inject(static_cast<Self&>(*this));
}

// A parameter factory (`RangeWeapon::Factory`): Create(arguments) makes a new T from the
// arguments followed by services of the context the factory is bound in.
//   class Factory : public Engine::Factory<RangeWeapon, const Data::RangeWeapon&> { using
//   Engine::Factory<RangeWeapon, const Data::RangeWeapon&>::Factory; };
template <class T, class... Params>
class Factory
{
public:
    explicit Factory(Container& container) : _container(container) {}

    std::shared_ptr<T> Create(Params... params)
    {
        return _container.Instantiate<T>(std::forward<Params>(params)...);
    }

protected:
    Container& _container;
};

// A template factory (`RewardCard.Factory`): Create(template, parent) builds a copy, injects
// every component of it from the factory's context and returns the root's T.
template <class T>
class TemplateFactory
{
public:
    explicit TemplateFactory(Container& container) : _container(container) {}

    T* Create(const Template& objectTemplate, Transform* parent = nullptr)
    {
        return &detail::ComponentOf<T>(detail::BuildInjected(_container, objectTemplate, parent));
    }

protected:
    Container& _container;
};

}  // namespace Engine
