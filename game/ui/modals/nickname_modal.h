#pragma once

#include <string>
#include <string_view>

#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "game/ui/modals/base_modal.h"

namespace Engine
{
class InputField;
}

namespace Ostrik
{

class OstrikButton;
class UserService;

namespace API
{
class UserAPI;
}

namespace UI
{
class LayoutFields;
}

// Asks for the player's name, filtering what is typed as it comes, and renames the user at the
// backend on OK.
class NicknameModal final : public BaseModal, public Engine::Injectable<NicknameModal>
{
public:
    // What may be typed at all, and what may be submitted.
    static constexpr std::string_view REGULAR_EXPRESSION_CHECK_PATTERN = "^[a-zA-Z0-9 #]{0,12}$";
    static constexpr std::string_view REGULAR_EXPRESSION_PATTERN = "^[a-zA-Z0-9 #]{3,12}$";

    void Construct(UserService& userService, API::UserAPI& userApi);

    // Not closable: no close button, and Later applies `defaultName` locally.
    Engine::Observable<bool> Show(bool canClose, const std::string& defaultName);
    Engine::Observable<bool> Show(Callback onClose = {}, Callback onCancel = {}) override;
    void Submit();
    void Later();
    void ChangeName(const std::string& name);

    // The longest beginning of `text` that may be typed: a paste is cut at its first character
    // that may not be, and at the length limit.
    static std::string Typeable(std::string_view text);
    static bool CanSubmit(std::string_view name);

    Engine::InputField* InputField() const { return _inputField; }
    OstrikButton* OkButton() const { return _okButton; }
    OstrikButton* LaterButton() const { return _laterButton; }

    void Awake() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

    void Load(const UI::LayoutFields& f);

private:
    void Filter(const std::string& text);
    void EnableButtons(bool enabled);

    Engine::InputField* _inputField = nullptr;
    OstrikButton* _okButton = nullptr;
    OstrikButton* _laterButton = nullptr;
    std::string _defaultName;
    UserService* _userService = nullptr;
    API::UserAPI* _userApi = nullptr;
    Engine::Disposables _subscriptions;
};

}  // namespace Ostrik
