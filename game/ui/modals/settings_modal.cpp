/*
 * Connects the settings window to the services behind it. The gameplay page links switchers and
 * settings in both directions, with two separate lifetimes: settings move switchers from the first
 * enable until destruction, and switchers change settings only between OnEnable and OnDisable. The
 * profile page shows the user's name and opens modals, support mail and web pages, the last
 * through one check of the address. The modal itself shows and copies the player's id.
 */
#include "game/ui/modals/settings_modal.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/di/container.h"
#include "engine/io/http/http_client.h"
#include "engine/services/clipboard.h"
#include "engine/services/links.h"
#include "engine/ui/graphic.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/settings_service.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/switcher.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik
{

namespace
{

// The switchers' connections, each dropped when the page is disabled.
struct SwitchConnection
{
    // A checked reference, not a plain pointer, because the switcher may be gone by the time the
    // connection is dropped.
    Engine::Ref<Switcher> switcher;
    Engine::EventConnection connection = 0;
};

}  // namespace

void GameplayPage::Construct(SettingsService& settingsService)
{
    _settingsService = &settingsService;
}

// Runs once in the page's life, guarded by _following; a second run would subscribe every switcher
// twice.
void GameplayPage::FollowSettings()
{
    // The isOn function turns a setting's value into a switch position, so the same code serves
    // the bool settings and the two enum ones.
    const auto follow = [this](Switcher* switcher, auto& property, auto isOn)
    {
        if (switcher == nullptr)
            return;
        // The subscription lasts as long as the page, so it holds a checked reference; a setting
        // that changes after its switcher is destroyed is ignored.
        Engine::Ref<Switcher> target(switcher);
        property
            .Subscribe(
                [target, isOn](const auto& value)
                {
                    if (Switcher* alive = target.Get())
                        alive->SetValue(isOn(value));
                })
            .AddTo(_followed);
    };
    const auto flag = [](bool value) { return value; };
    follow(_soundSwitcher, _settingsService->SoundEnabled(), flag);
    follow(_musicSwitcher, _settingsService->MusicEnabled(), flag);
    follow(_damageHapticSwitcher, _settingsService->VibrationEnabled(), flag);
    // High shows as on and any other value as off; the handlers in OnEnable map back the same way,
    // so the two must change together.
    follow(_frameRateSwitcher, _settingsService->FrameRateConfig(),
           [](FrameRateType type) { return type == FrameRateType::High; });
    follow(_graphicsSwitcher, _settingsService->GraphicConfig(),
           [](GraphicType type) { return type == GraphicType::High; });
}

// Settings are followed before the switchers are connected, so each switcher already shows its
// setting when it begins to drive it.
void GameplayPage::OnEnable()
{
    if (_settingsService == nullptr)
        return;
    // Following a setting shows its value at once, without an event.
    if (!_following)
    {
        _following = true;
        FollowSettings();
    }
    // The handlers capture the service pointer alone, so they do not depend on the page.
    SettingsService* settings = _settingsService;
    // Shared, because the disposable below keeps the list after this method returns, while the
    // drive lambda only borrows it during the call.
    auto connections = std::make_shared<std::vector<SwitchConnection>>();
    const auto drive = [&connections](Switcher* switcher, std::function<void(bool)> change)
    {
        if (switcher != nullptr)
            connections->push_back(
                {Engine::Ref<Switcher>(switcher), switcher->OnValueChanged.Add(std::move(change))});
    };
    drive(_soundSwitcher, [settings](bool on) { settings->ChangeSoundEnable(on); });
    drive(_musicSwitcher, [settings](bool on) { settings->ChangeMusicEnable(on); });
    drive(_damageHapticSwitcher, [settings](bool on) { settings->ChangeVibration(on); });
    drive(_frameRateSwitcher,
          [settings](bool on) { settings->ChangeFrameRate(on ? FrameRateType::High : FrameRateType::Low); });
    drive(_graphicsSwitcher,
          [settings](bool on) { settings->ChangeGraphic(on ? GraphicType::High : GraphicType::Low); });
    // One disposable removes this enable's whole set of handlers. Left in place, they would pile
    // up: after a second enable, one flip would change its setting twice.
    _switches.Add(Engine::Disposable(
        [connections]
        {
            for (const SwitchConnection& entry : *connections)
                if (Switcher* alive = entry.switcher.Get())
                    alive->OnValueChanged.Remove(entry.connection);
        }));
}

void GameplayPage::OnDisable()
{
    // Cleared and not disposed, because the next OnEnable adds to _switches again. _followed is
    // left alone, so a disabled page's switchers still keep up with their settings.
    _switches.Clear();
}

void GameplayPage::OnDestroy()
{
    _switches.Dispose();
    _followed.Dispose();
}

void GameplayPage::Load(const UI::LayoutFields& f)
{
    _soundSwitcher = f.Ref<Switcher>("_soundSwitcher");
    _musicSwitcher = f.Ref<Switcher>("_musicSwitcher");
    _frameRateSwitcher = f.Ref<Switcher>("_frameRateSwitcher");
    _damageHapticSwitcher = f.Ref<Switcher>("_damageHapticSwitcher");
    _graphicsSwitcher = f.Ref<Switcher>("_graphicsSwitcher");
}

}  // namespace Ostrik

namespace Ostrik::UI
{

// --- ProfilePage ---

void ProfilePage::Construct(UserService& userService, ModalsService& modalsService,
                            IUiGameData& gameDataService, Engine::LinkOpener& links,
                            const UiSettings& settings)
{
    _userService = &userService;
    _modalsService = &modalsService;
    _gameDataService = &gameDataService;
    _links = &links;
    _settings = &settings;
}

void ProfilePage::Start()
{
    // Without a user at this moment the text keeps what the layout gave it; nothing here tries
    // again later.
    if (_userService == nullptr || !_userService->User() || _nicknameText == nullptr)
        return;
    Engine::Text* text = _nicknameText;
    // Follows the name instead of reading it once, so a rename made while the page exists shows up
    // here. OnDestroy ends the subscription.
    _userService->User()
        ->Name()
        .Subscribe([text](const std::string& name) { text->SetText(name); })
        .AddTo(_subscriptions);
}

void ProfilePage::ShowNicknameModal()
{
    if (_modalsService != nullptr)
        _modalsService->ShowNicknameInput(true, std::string()).Subscribe();
}

void ProfilePage::ShowSurveyModal()
{
    if (_modalsService != nullptr)
        _modalsService->ShowSurvey().Subscribe();
}

std::string ProfilePage::MailLink(const std::string& supportMail, const std::string& userId)
{
    // Only the subject is encoded, since its text contains spaces and a colon; the mail address
    // goes in as given.
    return "mailto:" + supportMail + "?subject=" + Engine::PercentEncode("Player ID: " + userId);
}

void ProfilePage::SendMail()
{
    if (_links == nullptr || _settings == nullptr)
        return;
    // A missing user does not stop the mail; its subject then ends after "Player ID: ".
    const std::string userId =
        _userService != nullptr && _userService->User() ? _userService->User()->Id() : std::string();
    // Opened directly and not through OpenWebPage, which accepts only web links, while this is a
    // mailto link.
    _links->OpenURL(MailLink(_settings->supportMail, userId));
}

void ProfilePage::OpenWebPage(const std::string& url)
{
    // Only web pages: an address from the data or the content cannot start another program.
    if (_links == nullptr)
        return;
    // A refused address is logged and dropped; no other page opens in its place.
    if (!Engine::IsWebLink(url))
    {
        Engine::Debug::LogWarning("not a web page, not opened: " + url);
        return;
    }
    _links->OpenURL(url);
}

void ProfilePage::ShowTerms()
{
    // The game data sits in an observable value that can be empty, so it is tested before it is
    // read.
    if (_gameDataService == nullptr || !_gameDataService->GD().Value())
        return;
    // The link is optional in the data; without one the button does nothing.
    if (const auto& link = _gameDataService->GD().Value()->ProjectData().termsOfUseLink)
        OpenWebPage(*link);
}

void ProfilePage::ShowPrivacy()
{
    if (_gameDataService == nullptr || !_gameDataService->GD().Value())
        return;
    if (const auto& link = _gameDataService->GD().Value()->ProjectData().privacyPolicyLink)
        OpenWebPage(*link);
}

void ProfilePage::ShowWebViewPage(const std::string& url)
{
    // Takes the same check as the terms and privacy links, whatever address the caller passes.
    OpenWebPage(url);
}

void ProfilePage::Load(const LayoutFields& f)
{
    _nicknameText = f.Ref<Engine::Text>("_nicknameText");
}

// --- SettingsModal ---

void SettingsModal::Construct(UserService& userService, Engine::IClipboard& clipboard)
{
    _userService = &userService;
    _clipboard = &clipboard;
}

// Empty without a user. The label and the clipboard both read it here, so they agree on the id.
std::string SettingsModal::UserId() const
{
    return _userService != nullptr && _userService->User() ? _userService->User()->Id() : std::string();
}

Engine::Observable<bool> SettingsModal::Show(Callback onClose, Callback onCancel)
{
    // Filled on each Show, before the modal opens, so the text carries the id of the user present
    // at that time.
    if (_playerIdText != nullptr)
        _playerIdText->SetText("Player ID: " + UserId());
    return BaseModal::Show(std::move(onClose), std::move(onCancel));
}

void SettingsModal::CopyPlayerId()
{
    // Copies the bare id, without the "Player ID: " that the label puts before it.
    if (_clipboard != nullptr)
        _clipboard->SetText(UserId());
    Engine::Debug::Log("Player ID copied");
}

void SettingsModal::Load(const LayoutFields& f)
{
    LoadModal(f);
    _profilePage = f.Ref<ProfilePage>("_profilePage");
    _gameplayPage = f.Ref<GameplayPage>("_gameplayPage");
    _playerIdText = f.Ref<Engine::Text>("_playerIdText");
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::GameplayPage>;
template class Engine::Injectable<Ostrik::UI::ProfilePage>;
template class Engine::Injectable<Ostrik::UI::SettingsModal>;
