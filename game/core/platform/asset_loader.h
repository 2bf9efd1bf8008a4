#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/exceptions.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/io/assets.h"
#include "engine/render/sprite.h"
#include "engine/rx/observable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ostrik
{

// Assets by address, counted per address within one World: every Load adds a use and shares the
// one engine load, every Release drops one, and the last Release lets the asset go. A load that
// fails is forgotten, so the next Load of that address tries again; the release its caller still
// makes counts against that failed load alone.
class AssetLoader
{
public:
    struct OperationHandleInfo
    {
        int UsesCount = 0;
        std::uint64_t generation = 0;
    };

    // Yields the asset once on a later frame; fails with InvalidCastException when the asset at the
    // address is of another type, and with the load's error when it cannot be loaded.
    template <typename T>
    static Engine::Observable<std::shared_ptr<T>> Load(Engine::World& world, const std::string& address)
    {
        State& state = StateOf(world);
        OperationHandleInfo& info = state.operationsHandlers[address];
        if (info.UsesCount == 0)
        {
            info.generation = ++state.nextGeneration;
        }
        ++info.UsesCount;
        const std::uint64_t generation = info.generation;
        DropForgottenUses(world, address);
        const auto request = Engine::Assets::Of(world).Load<T>(address);
        // Watches the load whether or not anyone subscribes, so a failure is always forgotten.
        request.Then({},
                     [weak = std::weak_ptr<State>(world.Facility<State>()), address,
                      generation](const std::string& error)
                     {
                         const auto alive = weak.lock();
                         if (alive && !IsTypeMismatch(error))
                         {
                             ForgetFailed(*alive, address, generation);
                         }
                     });
        return Engine::Observable<std::shared_ptr<T>>(
            [request](Engine::Subscriber<std::shared_ptr<T>> down)
            {
                request.Then(
                    [down](std::shared_ptr<T> asset)
                    {
                        down.OnNext(asset);
                        down.OnCompleted();
                    },
                    [down](const std::string& error)
                    {
                        if (IsTypeMismatch(error))
                        {
                            down.OnError(std::make_exception_ptr(Engine::InvalidCastException(error)));
                        }
                        else
                        {
                            down.OnError(std::make_exception_ptr(Engine::InvalidOperationException(error)));
                        }
                    },
                    [down] { return !down.IsStopped(); });
                return Engine::Disposable();
            });
    }

    static Engine::Observable<Engine::SpritePtr> LoadSprite(Engine::World& world, const std::string& address)
    {
        return Load<Engine::Sprite>(world, address)
            .Select([](const std::shared_ptr<Engine::Sprite>& sprite) { return Engine::SpritePtr(sprite); });
    }

    static Engine::Observable<Engine::AudioClipPtr> LoadAudio(Engine::World& world,
                                                              const std::string& address)
    {
        return Load<Engine::AudioClip>(world, address)
            .Select([](const std::shared_ptr<Engine::AudioClip>& clip)
                    { return Engine::AudioClipPtr(clip); });
    }

    // The object template at the address, whose root carries the component T. A template is a builder,
    // so T is taken from what it builds: ObjectPool::Spawn<T> or Instantiate then GetComponent<T>.
    template <typename T>
    static Engine::Observable<std::shared_ptr<const Engine::Template>> LoadPrefab(Engine::World& world,
                                                                                  const std::string& address)
    {
        static_assert(std::is_base_of_v<Engine::Component, T>,
                      "a template is loaded for one of its components");
        return Load<Engine::Template>(world, address)
            .Select([](const std::shared_ptr<Engine::Template>& objectTemplate)
                    { return std::shared_ptr<const Engine::Template>(objectTemplate); });
    }

    // Drops one use; an empty address or one without a load does nothing.
    static void Release(Engine::World& world, std::string_view address);
    static int UsesCount(Engine::World& world, std::string_view address);
    // Forgets every entry (tests).
    static void Reset(Engine::World& world);

    // The counts of one World.
    struct State
    {
        std::map<std::string, OperationHandleInfo, std::less<>> operationsHandlers;
        std::uint64_t nextGeneration = 0;
        // Engine uses of forgotten failed loads, given back at the next load of the address.
        std::map<std::string, int, std::less<>> forgottenUses;
        // Releases still owed by the callers of forgotten failed loads: each settles one of these
        // rather than a use of a later load of the address.
        std::map<std::string, int, std::less<>> owedReleases;
    };

private:
    static State& StateOf(Engine::World& world) { return *world.Facility<State>(); }
    static bool IsTypeMismatch(const std::string& error);
    static void ForgetFailed(State& state, const std::string& address, std::uint64_t generation);
    // Gives back the engine uses of a forgotten failed load, so the engine loads the address anew.
    static void DropForgottenUses(Engine::World& world, const std::string& address);
};

}  // namespace Ostrik
