#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tweens.h"

namespace Engine
{
class Button;
class IClipboard;
class Preferences;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ostrik
{
class ProgressBar;
}

namespace Ostrik::UI
{

class IUiUser;
class LayoutFields;
struct UiSettings;

// A banner that slides down for the lighter errors (default and advert ones) and up again.
class ErrorNotification final : public Engine::Component
{
public:
    void Awake() override;
    void OnDestroy() override { _subscription.Dispose(); }

    void Load(const LayoutFields& f);

private:
    void Slide();

    Engine::RectTransform* _rect = nullptr;
    Engine::Tween _notificationTween;
    Engine::Disposables _subscription;
};

// The start-up loading screen: the current step, a percentage that reaches 99 over its minimum
// lifetime and freezes on an error, and a line with version, server and user.
class LoadingScreen final : public Engine::Component
{
public:
    void Construct(IUiUser& userService, Engine::Preferences& preferences, const UiSettings& settings,
                   Engine::IClipboard& clipboard);
    void CopyGameInfo();
    bool Stopped() const { return _stopped; }
    // The info line of a version, a stored server type and a user id.
    static std::string GameInfo(const std::string& version, int serverType, const std::string& userId);

    void Awake() override;
    void Update() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

    void Load(const LayoutFields& f);

private:
    void RefreshInfo();

    Engine::Text* _textField = nullptr;
    ProgressBar* _progressBar = nullptr;
    Engine::Text* _percentsText = nullptr;
    Engine::Text* _gameInfoText = nullptr;
    Engine::Button* _copyIdArea = nullptr;
    float _progress = 0.0f;
    float _minLifetime = 2.0f;
    bool _stopped = false;
    IUiUser* _userService = nullptr;
    Engine::Preferences* _preferences = nullptr;
    const UiSettings* _settings = nullptr;
    Engine::IClipboard* _clipboard = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik::UI
