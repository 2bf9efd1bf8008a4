#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/ui/modals/base_modal.h"

namespace Engine
{
class IClipboard;
class LinkOpener;
class Text;
}  // namespace Engine

namespace Ostrik
{

class SettingsService;
class Switcher;
class UserService;

namespace UI
{
class IUiGameData;
class LayoutFields;
class ModalsService;
struct UiSettings;
}  // namespace UI

// The gameplay settings: each switcher shows its setting and, while the page is enabled, changes it.
class GameplayPage final : public Engine::Component, public Engine::Injectable<GameplayPage>
{
public:
    void Construct(SettingsService& settingsService);

    Switcher* SoundSwitcher() const { return _soundSwitcher; }
    Switcher* MusicSwitcher() const { return _musicSwitcher; }
    Switcher* FrameRateSwitcher() const { return _frameRateSwitcher; }
    Switcher* DamageHapticSwitcher() const { return _damageHapticSwitcher; }
    Switcher* GraphicsSwitcher() const { return _graphicsSwitcher; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Load(const UI::LayoutFields& f);

private:
    void FollowSettings();

    Switcher* _soundSwitcher = nullptr;
    Switcher* _musicSwitcher = nullptr;
    Switcher* _frameRateSwitcher = nullptr;
    Switcher* _damageHapticSwitcher = nullptr;
    Switcher* _graphicsSwitcher = nullptr;
    SettingsService* _settingsService = nullptr;
    // The switchers drive the settings while the page is enabled; the settings move the switchers
    // while it exists.
    Engine::Disposables _switches;
    Engine::Disposables _followed;
    bool _following = false;
};

}  // namespace Ostrik

namespace Ostrik::UI
{

// The player's name and the ways to reach the game's people: the survey, support mail, the terms.
class ProfilePage final : public Engine::Component, public Engine::Injectable<ProfilePage>
{
public:
    void Construct(UserService& userService, ModalsService& modalsService, IUiGameData& gameDataService,
                   Engine::LinkOpener& links, const UiSettings& settings);

    void ShowNicknameModal();
    void ShowSurveyModal();
    void SendMail();
    void ShowTerms();
    void ShowPrivacy();
    void ShowWebViewPage(const std::string& url);
    // Purchases are restored by the store on its own; the button does nothing.
    void RestorePurchase() {}

    // The support mail's link, its subject carrying the user's id.
    static std::string MailLink(const std::string& supportMail, const std::string& userId);

    void Start() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

    void Load(const LayoutFields& f);

private:
    void OpenWebPage(const std::string& url);

    Engine::Text* _nicknameText = nullptr;
    UserService* _userService = nullptr;
    ModalsService* _modalsService = nullptr;
    IUiGameData* _gameDataService = nullptr;
    Engine::LinkOpener* _links = nullptr;
    const UiSettings* _settings = nullptr;
    Engine::Disposables _subscriptions;
};

// The settings: the player's id and the profile and gameplay pages under their tabs.
class SettingsModal final : public BaseModal, public Engine::Injectable<SettingsModal>
{
public:
    void Construct(UserService& userService, Engine::IClipboard& clipboard);

    Engine::Observable<bool> Show(Callback onClose = {}, Callback onCancel = {}) override;
    void CopyPlayerId();

    void Load(const LayoutFields& f);

private:
    std::string UserId() const;

    ProfilePage* _profilePage = nullptr;
    GameplayPage* _gameplayPage = nullptr;
    Engine::Text* _playerIdText = nullptr;
    UserService* _userService = nullptr;
    Engine::IClipboard* _clipboard = nullptr;
};

}  // namespace Ostrik::UI
