#pragma once

#include "engine/core/component.h"
#include "engine/rx/disposable.h"

namespace Engine
{

// Holds what must end with its game object; added on demand by AddTo.
class DisposeOnDestroy final : public Component
{
public:
    Disposables& disposables() { return _disposables; }
    void OnDestroy() override { _disposables.Dispose(); }

private:
    Disposables _disposables;
};

// Ends the handle when the owner's game object is destroyed. A component destroyed on its own
// keeps an `Engine::Disposables` member instead, which ends with it.
Disposable AddTo(Disposable handle, GameObject& owner);
Disposable AddTo(Disposable handle, Component& owner);

}  // namespace Engine
