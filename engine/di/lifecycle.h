#pragma once

namespace Engine
{

class Container;

// Hooks a context calls on the services it holds: Initialize once after the context is
// built (in binding order), Tick once per frame, Dispose when the context ends (in reverse).
class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable
{
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Lets a context inject an object it only knows by a base pointer (a component of a scene
// or of a template copy): derive from `Injectable<YourType>` to have your `Construct` called.
class IInjectable
{
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(Container& container) = 0;
};

template <class Self>
class Injectable : public IInjectable
{
public:
    void InjectFrom(Container& container) final;
};

}  // namespace Engine
