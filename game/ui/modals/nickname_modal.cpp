/*
 * Keeps a name field to the characters and length a name may have, and sends a submitted name to
 * the backend. Edits pass through Filter, which either sets the OK button by CanSubmit or writes
 * the longest typeable beginning back into the field. Show prepares the field and buttons before
 * the base modal opens; from there Submit goes to the user API and waits for its answer, while
 * Later renames through the user service and closes at once.
 */
#include "game/ui/modals/nickname_modal.h"

#include <regex>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/ui/button.h"
#include "game/core/api/user_api.h"
#include "game/core/meta/user_service.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

namespace
{

const std::regex& CheckPattern()
{
    // Built on the first call and kept, because compiling a std::regex costs far more than
    // matching a short name. The std::string is needed because std::regex has no constructor from
    // a string_view.
    static const std::regex pattern(std::string(NicknameModal::REGULAR_EXPRESSION_CHECK_PATTERN));
    return pattern;
}

// The check pattern open at its end: its greedy match is the longest beginning that passes it.
const std::regex& CheckPrefix()
{
    // Dropping the last character removes the closing `$`, so this holds only while the check
    // pattern ends with it.
    static const std::regex pattern(std::string(NicknameModal::REGULAR_EXPRESSION_CHECK_PATTERN.substr(
        0, NicknameModal::REGULAR_EXPRESSION_CHECK_PATTERN.size() - 1)));
    return pattern;
}

const std::regex& SubmitPattern()
{
    static const std::regex pattern(std::string(NicknameModal::REGULAR_EXPRESSION_PATTERN));
    return pattern;
}

bool Matches(std::string_view text, const std::regex& pattern)
{
    // regex_match takes the whole text or nothing, so one bad character anywhere fails it.
    return std::regex_match(text.begin(), text.end(), pattern);
}

}  // namespace

void NicknameModal::Construct(UserService& userService, API::UserAPI& userApi)
{
    _userService = &userService;
    _userApi = &userApi;
}

// "Max_Power" gives "Max", a fifteen-letter text gives its first twelve letters, and "_x" gives an
// empty string.
std::string NicknameModal::Typeable(std::string_view text)
{
    if (Matches(text, CheckPattern()))
        return std::string(text);
    std::match_results<std::string_view::const_iterator> prefix;
    if (!std::regex_search(text.begin(), text.end(), prefix, CheckPrefix()))
        return std::string();
    return prefix.str(0);
}

bool NicknameModal::CanSubmit(std::string_view name)
{
    return Matches(name, SubmitPattern());
}

void NicknameModal::Awake()
{
    if (_inputField != nullptr)
        _inputField->onValueChanged.Add([this](const std::string& text) { Filter(text); });
}

void NicknameModal::Filter(const std::string& text)
{
    if (Matches(text, CheckPattern()))
    {
        // Typeable text can still be too short to submit: "Al" leaves OK disabled, "Ali" enables
        // it.
        if (_okButton != nullptr)
            _okButton->SetDisabled(!CanSubmit(text));
        return;
    }
    // Cut in one pass; putting it back runs the filter again, on a text that fits.
    if (_inputField != nullptr)
        _inputField->SetText(Typeable(text));
}

Engine::Observable<bool> NicknameModal::Show(bool canClose, const std::string& defaultName)
{
    if (_closeButton != nullptr && !canClose)
        _closeButton->gameObject().SetActive(false);
    _defaultName = defaultName;
    // Later stands in for the close button: one of the two ways to leave is offered, depending on
    // canClose.
    if (_laterButton != nullptr)
        _laterButton->gameObject().SetActive(!canClose);
    if (_okButton != nullptr)
        _okButton->SetDisabled(true);
    const std::string current = _userService != nullptr && _userService->User()
                                    ? _userService->User()->Name().Value()
                                    : std::string();
    if (_inputField != nullptr)
    {
        // Set without the event, so the filter runs once, by the call below; that call also
        // enables OK when the current name already fits.
        _inputField->SetTextWithoutNotify(current);
        Filter(_inputField->text());
    }
    return BaseModal::Show();
}

Engine::Observable<bool> NicknameModal::Show(Callback onClose, Callback onCancel)
{
    (void)onClose;
    (void)onCancel;
    return Show(true, std::string());
}

void NicknameModal::Submit()
{
    ChangeName(_inputField != nullptr ? _inputField->text() : std::string());
}

void NicknameModal::EnableButtons(bool enabled)
{
    if (_okButton != nullptr)
        _okButton->SetDisabled(!enabled);
    if (_laterButton != nullptr)
        _laterButton->SetDisabled(!enabled);
}

void NicknameModal::ChangeName(const std::string& name)
{
    // Disabled before the request goes out, so a second press cannot send another rename while the
    // first is waiting.
    EnableButtons(false);
    if (!CanSubmit(name) || _userApi == nullptr)
    {
        EnableButtons(true);
        // EnableButtons(true) has just enabled OK as well, so it is set again from the name: a
        // two-letter name leaves Later enabled and OK disabled.
        if (_okButton != nullptr)
            _okButton->SetDisabled(!CanSubmit(name));
        Engine::Debug::Log("Nickname does not fit");
        return;
    }
    Engine::Debug::Log("Good nickname!");
    // The user's name changes only when the backend takes it; otherwise the modal stays to try again.
    _userApi->ChangeName(name)
        .Subscribe(
            [this](bool accepted)
            {
                EnableButtons(true);
                if (accepted)
                    Close();
            })
        .AddTo(_subscriptions);
}

void NicknameModal::Later()
{
    if (_userService != nullptr)
        _userService->ChangeUserName(_defaultName);
    Close();
}

void NicknameModal::Load(const UI::LayoutFields& f)
{
    LoadModal(f);
    _inputField = f.Ref<Engine::InputField>("_inputField");
    _okButton = f.Ref<OstrikButton>("_okButton");
    _laterButton = f.Ref<OstrikButton>("_laterButton");
    // The layout's default name is only a starting value; Show replaces it with its own argument.
    _defaultName = f.String("_defaultName", _defaultName);
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::NicknameModal>;
