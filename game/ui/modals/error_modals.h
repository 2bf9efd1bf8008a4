#pragma once

#include <string>

#include "engine/di/lifecycle.h"
#include "game/ui/modals/base_modal.h"

namespace Engine
{
class LinkOpener;
class Preferences;
class Text;
}  // namespace Engine

namespace Ostrik::UI
{

class IUiGameData;
class IUiGameLoop;
class LayoutFields;
struct UiSettings;

// A modal whose retry starts start-up again from the game-data step and then closes it.
class RetryModal : public BaseModal
{
public:
    void Construct(IUiGameLoop& gameLoop) { _gameLoop = &gameLoop; }
    void Retry();

protected:
    IUiGameLoop* _gameLoop = nullptr;
};

class NoConnectionModal final : public RetryModal, public Engine::Injectable<NoConnectionModal>
{
};

class ServerMaintenanceModal final : public RetryModal, public Engine::Injectable<ServerMaintenanceModal>
{
};

// Start-up failed: the retry, and how to reach support with the user's id.
class LaunchErrorModal final : public RetryModal, public Engine::Injectable<LaunchErrorModal>
{
public:
    void Construct(IUiGameLoop& gameLoop, const UiSettings& settings, Engine::Preferences& preferences);
    Engine::Observable<bool> Show(Callback onClose = {}, Callback onCancel = {}) override;

    // The text written into the description.
    static std::string Description(const std::string& supportMail, const std::string& userId);

    void Load(const LayoutFields& f);

private:
    Engine::Text* _description = nullptr;
    const UiSettings* _settings = nullptr;
    Engine::Preferences* _preferences = nullptr;
};

// The game data is newer than this build can read: the way to the store page.
class UpdateVersionModal final : public BaseModal, public Engine::Injectable<UpdateVersionModal>
{
public:
    void Construct(Engine::LinkOpener& links, const UiSettings& settings);
    void GoToStore();

private:
    Engine::LinkOpener* _links = nullptr;
    const UiSettings* _settings = nullptr;
};

// Links to the terms of use and the privacy policy of the game data's project document.
class TermsModal final : public BaseModal, public Engine::Injectable<TermsModal>
{
public:
    void Construct(IUiGameData& gameDataService, Engine::LinkOpener& links);
    void OpenTerms();
    void OpenPrivacy();

private:
    void Open(bool terms);

    IUiGameData* _gameDataService = nullptr;
    Engine::LinkOpener* _links = nullptr;
};

}  // namespace Ostrik::UI
