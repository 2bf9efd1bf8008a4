#pragma once

#include "game/core/loop/composition.h"

namespace Engine
{
class Container;
}

namespace Ostrik::Tutorial
{

// The tutorial's part of the project-wide set: the service, as start-up, the user fetch and the
// result screen know it, and its states' factory.
void InstallProjectTutorial(Engine::Container& container);

// The project-wide set with the tutorial in it.
InterfaceBindings WithTutorial(InterfaceBindings bindings);

}  // namespace Ostrik::Tutorial
