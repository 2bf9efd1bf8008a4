/*
 * Declares the service-backed implementation of the interface through which the battle end screen
 * reaches the rest of the game.
 */
#pragma once

#include <memory>

#include "game/ui/battle_result/win_screen.h"

namespace Engine
{
class IVibration;
}

namespace Ostrik
{
class IGameLoop;
class ScenesService;
class SettingsService;
class UserService;
namespace API
{
class BattleAPI;
}
namespace Assets::Scripts::Services
{
class RateRequestService;
}
}  // namespace Ostrik

namespace Ostrik::UI
{

class CoreBattleEnd final : public IUiBattleEnd
{
public:
    // The raw pointers are borrowed and must outlive the CoreBattleEnd built from them; only
    // battleApi shares ownership. The methods use their services without null checks, so fill in
    // each one before the method that needs it is called.
    struct Services
    {
        IGameLoop* gameLoop = nullptr;
        std::shared_ptr<const API::BattleAPI> battleApi;
        UserService* userService = nullptr;
        Assets::Scripts::Services::RateRequestService* rateRequest = nullptr;
        ScenesService* scenes = nullptr;
        SettingsService* settings = nullptr;
        Engine::IVibration* vibration = nullptr;
    };
    explicit CoreBattleEnd(Services services) : _services(std::move(services)) {}

    Engine::Observable<std::shared_ptr<const API::DoubleBattleReward>> DoubleBattleReward() override;
    void EnterMainMenu() override;
    void TryShowRateRequest() override;
    std::string UserName() const override;
    void Vibrate(int milliseconds) override;

private:
    Services _services;
};

}  // namespace Ostrik::UI
