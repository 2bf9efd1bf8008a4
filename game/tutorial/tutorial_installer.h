#pragma once

#include <memory>

#include "game/core/loop/composition.h"

namespace Engine
{
class Container;
class Template;
}  // namespace Engine

namespace Ostrik
{
class ContentReader;
}

namespace Ostrik::Tutorial
{

// The tutorial's part of the project-wide set: the service, as start-up, the user fetch and the
// result screen know it, and its states' factory.
void InstallProjectTutorial(Engine::Container& container);

// The project-wide set with the tutorial in it.
InterfaceBindings WithTutorial(InterfaceBindings bindings);

// The component types of the tutorial's layouts, once.
void RegisterTutorialLayoutTypes();

// The component types of the tutorial's scenes (the objects of its course and the first
// battle's step logic), once; before the scenes are
// registered.
void RegisterTutorialSceneTypes();
// The first battle's step logic (battle/first_battle_scene_types.cpp).
void AddFirstBattleSceneTypes();

// The main-menu scene's tutorial overlay, made from its template: its talking head, blocker and
// hand are the scene's, and its step logic starts only while the tutorial runs.
void InstallMenuTutorial(Engine::Container& container, const Engine::Template& overlay);

// The overlay's template, as content/installers.json names it.
std::shared_ptr<const Engine::Template> MenuTutorialTemplate(const ContentReader& installers);

}  // namespace Ostrik::Tutorial
