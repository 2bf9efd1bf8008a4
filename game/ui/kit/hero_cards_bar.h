/*
 * Declares a component that shows a hero's card progress and can spend common cards. Services come
 * in through Construct and widgets through Load, and both should be in place before SetHero,
 * because Subscribe checks the bar and the user service only at that moment. The hero is shared
 * with the caller and held until Unsubscribe, a disable or another SetHero.
 */
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"

namespace Engine
{
class Button;
class Image;
}  // namespace Engine

namespace Ostrik
{
class ProgressBar;
}

namespace Ostrik::UI
{

class IUiCardsApi;
class IUiGameData;
class IUiHero;
class IUiSound;
class IUiUser;
class LayoutFields;

// Follows one hero's cards towards its next evolution, with an optional button that spends the
// user's common cards on it.
class HeroCardsBar final : public Engine::Component
{
public:
    void Construct(IUiUser& userService, IUiCardsApi& userApi, IUiGameData& gameDataService,
                   IUiSound& audioService);
    void SetHero(std::shared_ptr<IUiHero> hero);
    void Unsubscribe();
    void UseCards();
    bool SpendButtonEnabled() const;

    void OnEnable() override;
    void OnDisable() override;

    void Load(const LayoutFields& f);

private:
    void Subscribe(std::shared_ptr<IUiHero> hero);
    void RefreshSpendButton();

    ProgressBar* _progressBar = nullptr;
    Engine::Image* _fillBar = nullptr;
    Engine::Color _maxLvlBarColor = Engine::Color::white();
    Engine::Image* _spendCardsIcon = nullptr;
    Engine::Button* _spendCardsButton = nullptr;
    Engine::SpritePtr _spendCardsEnabledSprite;
    Engine::SpritePtr _spendCardsDisabledSprite;
    bool _spendButtonEnabled = false;
    // Declared before _disposable, so it is destroyed after it: the callbacks stored there refer
    // to this hero.
    std::shared_ptr<IUiHero> _hero;
    bool _initiialized = false;
    Engine::Disposables _disposable;
    // Spend requests are kept apart from _disposable so that changing or dropping the hero does
    // not cancel an answer still on its way.
    Engine::Disposables _calls;
    IUiUser* _userService = nullptr;
    IUiCardsApi* _userAPI = nullptr;
    IUiGameData* _gameDataService = nullptr;
    IUiSound* _audioService = nullptr;
};

}  // namespace Ostrik::UI
