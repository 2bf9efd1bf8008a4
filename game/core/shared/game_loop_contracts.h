#pragma once

#include "engine/rx/observable.h"
#include "game/core/api/api_dependencies.h"

namespace Ostrik
{

// What start-up needs of the first-run tutorial.
class ITutorialService : public API::ITutorialService
{
public:
    // True from the tutorial's initialisation until the backend confirms it passed.
    virtual bool IsActive() const = 0;
    // Starts the tutorial for the open scene; it enters the menu itself when it resumes there.
    virtual void Start() = 0;
};

// What the menu entry needs of the shop: the store's initialisation and the shop fetch.
class IShopService
{
public:
    virtual ~IShopService() = default;
    virtual Engine::Observable<bool> Init() = 0;
};

}  // namespace Ostrik
