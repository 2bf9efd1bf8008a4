#pragma once

#include <filesystem>
#include <memory>

namespace Engine
{
class Container;
class Template;
}  // namespace Engine

namespace Ostrik
{
class ContentReader;
}

namespace Ostrik::UI
{

// The HUD's template, as content/installers.json names it.
struct HudReferences
{
    std::shared_ptr<const Engine::Template> gameUi;

    // A missing file, member or template is an error that names it.
    static HudReferences Load(const std::filesystem::path& installersFile);
    // The installers file as read once for the whole game.
    static HudReferences Load(const ContentReader& installers);
};

// The interface's part of a battle scene's set: the scene's HUD, made from its template, as the
// battle's input, unit panels and pickup labels, and the camera as the HUD reads it.
class BattleHudInstaller
{
public:
    static void InstallBindings(Engine::Container& container, const HudReferences& references);
};

}  // namespace Ostrik::UI
