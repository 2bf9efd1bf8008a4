#pragma once

#include <optional>

#include "engine/di/lifecycle.h"
#include "engine/services/review.h"
#include "game/ui/modals/base_modal.h"

namespace Ostrik
{

class UserService;

namespace UI
{
class LayoutFields;
class MainMenuScreensService;
class ModalsService;
}  // namespace UI

// Asks the player to rate the game through the platform's in-app review.
class RateUsModal final : public BaseModal, public Engine::Injectable<RateUsModal>
{
public:
    void Construct(UserService& userService, Engine::IReviewManager& reviewManager);

    // Asks the platform for a review flow as it shows.
    Engine::Observable<bool> Show(Callback onClose = {}, Callback onCancel = {}) override;
    // Launches the flow; the user is marked rated only when it ran. Without a flow granted, it
    // closes and leaves the user unrated, so the request may come again.
    void Rate();

    void Load(const UI::LayoutFields& f) { LoadModal(f); }

private:
    enum class Request : int
    {
        Pending = 0,
        Granted = 1,
        Failed = 2,
    };

    UserService* _userService = nullptr;
    Engine::IReviewManager* _reviewManager = nullptr;
    Request _request = Request::Pending;
    std::optional<Engine::ReviewInfo> _reviewInfo;
};

}  // namespace Ostrik

namespace Ostrik::UI
{

// Invites the player to the survey; its button opens the survey screen in place of every modal.
class SurveyModal final : public BaseModal, public Engine::Injectable<SurveyModal>
{
public:
    void Construct(MainMenuScreensService& screensService, ModalsService& modalsService);
    void ShowWebPage();

    void Load(const LayoutFields& f) { LoadModal(f); }

private:
    MainMenuScreensService* _screensService = nullptr;
    ModalsService* _modalsService = nullptr;
};

}  // namespace Ostrik::UI
