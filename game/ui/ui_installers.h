#pragma once

#include <filesystem>
#include <memory>

#include "game/core/loop/composition.h"
#include "game/ui/ui_services.h"

namespace Engine
{
class Container;
class Template;
}  // namespace Engine

namespace Ostrik
{

class ContentReader;

namespace UI
{

// The templates the installers are made from, as content/installers.json names them.
struct InstallerReferences
{
    ProjectReferences project;
    std::shared_ptr<const Engine::Template> globalUi;
    std::shared_ptr<const Engine::Template> modalsService;
    std::shared_ptr<const Engine::Template> menuModalsService;

    // Reads the names and finds each template in the asset catalog; a name that names no
    // template is an error that says which.
    static InstallerReferences Load(const std::filesystem::path& file);
    // The installers file as read once for the whole game.
    static InstallerReferences Load(const ContentReader& installers);
};

// The interface's part of the project-wide set: the UI root, the modals service, the modal
// factory, and the core's services behind the interface's seams.
InterfaceBindings ProjectInterface(const InstallerReferences& references, UiSettings settings = {});

// `ModalFactory` as `IModalFactory`, building through the container it is bound in.
void BindModalFactory(Engine::Container& container);
// `RewardCard.Factory` and `RewardPage.Factory`, likewise.
void BindRewardCardFactory(Engine::Container& container);
void BindRewardPageFactory(Engine::Container& container);

// The interface's part of every battle scene's set: the reward-page and reward-card factories.
void BattleInterface(Engine::Container& container);

}  // namespace UI

// The main-menu scene's set: the displayed hero, the scene's screen service, and a modals service
// and modal factory of its own that serve everything in the scene.
class MainMenuInstaller
{
public:
    static void InstallBindings(Engine::Container& container, const UI::InstallerReferences& references);
};

}  // namespace Ostrik
