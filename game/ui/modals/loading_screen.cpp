/*
 * Drives the start-up loading screen and the banner for lighter errors, both fed by the world's
 * message broker. The loading screen takes its step texts and its stop signal from messages, while
 * its percentage comes from elapsed time alone and doesn't measure work done. Its info line is
 * rebuilt when the user state changes. The subscriptions capture this, so each component holds its
 * own and disposes them in OnDestroy.
 */
#include "game/ui/modals/loading_screen.h"

#include <algorithm>

#include "engine/io/preferences.h"
#include "engine/math/mathf.h"
#include "engine/rx/message_broker.h"
#include "engine/services/clipboard.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_format.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/api/config.h"
#include "game/core/shared/broker_messages.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

// --- ErrorNotification ---

void ErrorNotification::Awake()
{
    // These two types are the ones ModalsService::OnError shows no modal for, so the banner is
    // their visible sign.
    Engine::MessageBroker::Of(world())
        .Receive<ErrorMessage>()
        .Where([](const ErrorMessage& m)
               { return m.Type() == ErrorMessageType::Default || m.Type() == ErrorMessageType::Ads; })
        .Subscribe([this](const ErrorMessage&) { Slide(); })
        .AddTo(_subscription);
}

void ErrorNotification::Slide()
{
    if (_rect == nullptr)
        return;
    // A new error during a slide restarts it; without the kill, two sequences would write the same
    // position.
    _notificationTween.Kill(false);
    _rect->SetAnchoredPosition({0.0f, 100.0f});
    // Moves from 100 to -107 in 0.5 seconds, waits 2 seconds and goes back in 0.3, so one error
    // takes 2.8 seconds in all.
    _notificationTween =
        Engine::Tweens::Of(world())
            .CreateSequence()
            .Append(Engine::UiTweens::AnchorPosY(*_rect, -107.0f, 0.5f).SetEase(Engine::Ease::OutSine))
            .AppendInterval(2.0f)
            .Append(Engine::UiTweens::AnchorPosY(*_rect, 100.0f, 0.3f))
            .SetLink(gameObject());
}

void ErrorNotification::Load(const LayoutFields& f)
{
    // A layout without the field moves the banner's own rect.
    _rect = f.Has("_rect") ? f.Ref<Engine::RectTransform>("_rect") : &Engine::EnsureRect(gameObject());
}

// --- LoadingScreen ---

void LoadingScreen::Construct(IUiUser& userService, Engine::Preferences& preferences,
                              const UiSettings& settings, Engine::IClipboard& clipboard)
{
    _userService = &userService;
    _preferences = &preferences;
    _settings = &settings;
    _clipboard = &clipboard;
    // The value sent is ignored: it only signals that the user id may have changed, and
    // RefreshInfo reads the id anew.
    _userService->IsUserSet().Subscribe([this](bool) { RefreshInfo(); }).AddTo(_subscriptions);
}

void LoadingScreen::Awake()
{
    _progress = 0.0f;
    _stopped = false;
    auto& broker = Engine::MessageBroker::Of(world());
    broker.Receive<LoadingStepMessage>()
        .Subscribe(
            [this](const LoadingStepMessage& step)
            {
                if (_textField != nullptr)
                    _textField->SetText(step.Text());
            })
        .AddTo(_subscriptions);
    // An error of any type stops the percentage, the lighter ones included, and Awake is the only
    // place that clears the flag.
    broker.Receive<ErrorMessage>()
        .Subscribe([this](const ErrorMessage&) { _stopped = true; })
        .AddTo(_subscriptions);
    if (_copyIdArea != nullptr)
        _copyIdArea->onClick.Add([this] { CopyGameInfo(); });
    RefreshInfo();
}

void LoadingScreen::Update()
{
    if (_stopped)
        return;
    _progress += time().deltaTime();
    // With the default lifetime of 2 seconds, 0.5 seconds gives 25. At 3 seconds the result is
    // 150, and the clamp holds it at 99, so the screen doesn't claim to be finished by itself.
    const float rounded = Engine::Mathf::RoundHalfEven(_progress / _minLifetime * 100.0f);
    const int percents = static_cast<int>(std::clamp(rounded, 0.0f, 99.0f));
    if (_progressBar != nullptr)
        _progressBar->SetValues(percents, 100, false);
    if (_percentsText != nullptr)
        _percentsText->SetText(Engine::TextFormat::Format("{0}%", percents));
}

std::string LoadingScreen::GameInfo(const std::string& version, int serverType, const std::string& userId)
{
    std::string server;
    switch (static_cast<Server::ServerType>(serverType))
    {
        case Server::ServerType::Production:
            server = "Production";
            break;
        case Server::ServerType::Development:
            server = "Development";
            break;
        case Server::ServerType::Local:
            server = "Local";
            break;
        default:
            // A stored number outside the three named types is shown as it is.
            server = std::to_string(serverType);
    }
    return Engine::TextFormat::Format("Version: {0} | Server: {1} | User: {2}", version, server, userId);
}

void LoadingScreen::RefreshInfo()
{
    if (_gameInfoText == nullptr)
        return;
    const int serverType = _preferences != nullptr ? _preferences->GetInt(Config::SERVER_TYPE_KEY, 1) : 1;
    const std::string userId = _userService != nullptr ? _userService->UserId() : std::string();
    _gameInfoText->SetText(
        GameInfo(_settings != nullptr ? _settings->version : std::string(), serverType, userId));
}

void LoadingScreen::CopyGameInfo()
{
    // Copies the line as displayed, so the clipboard matches what the user sees.
    if (_clipboard != nullptr && _gameInfoText != nullptr)
        _clipboard->SetText(_gameInfoText->text());
}

void LoadingScreen::Load(const LayoutFields& f)
{
    _textField = f.Ref<Engine::Text>("_textField");
    _progressBar = f.Ref<ProgressBar>("_progressBar");
    _percentsText = f.Ref<Engine::Text>("_percentsText");
    _gameInfoText = f.Ref<Engine::Text>("_gameInfoText");
    _copyIdArea = f.Ref<Engine::Button>("_copyIdArea");
    _minLifetime = f.Float("_minLifetime", _minLifetime);
}

}  // namespace Ostrik::UI
