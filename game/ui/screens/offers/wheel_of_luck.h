#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/di/lifecycle.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tweens.h"
#include "game/core/api/records.h"
#include "game/ui/modals/base_modal.h"
#include "game/ui/screens/reward/reward_card.h"

namespace Engine
{
class GameObject;
class HorizontalLayoutGroup;
class Image;
class MessageBroker;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{
class GameDataHelper;
class OstrikButton;
class ShopService;
class UserService;
namespace Data
{
class GameData;
class ItemWithQuantity;
}  // namespace Data
namespace Assets::Scripts::Services::Ads
{
class IAdsService;
}
}  // namespace Ostrik

namespace Ostrik::UI
{
class IUiGameData;
class IUiSound;
class LayoutFields;
class ModalsService;
}  // namespace Ostrik::UI

namespace Ostrik::UI::Shop
{

// "Views left: {0}", or nothing once no spin is left.
std::string AttemptsText(int attempts);

// A won spin's grant: handed to the reward screen and merged into the user exactly once, when the
// reel stops or, should the wheel go away before that, when it goes.
class WheelSpinReward
{
public:
    WheelSpinReward(API::WheelOfLuckDto answer, Engine::MessageBroker& broker, UserService& userService)
        : _answer(std::move(answer)), _broker(&broker), _userService(&userService)
    {
    }

    void Apply();
    bool Applied() const { return _applied; }
    const API::WheelOfLuckDto& Answer() const { return _answer; }

private:
    API::WheelOfLuckDto _answer;
    Engine::MessageBroker* _broker;
    UserService* _userService;
    bool _applied = false;
};

// The wheel of luck: a reel of the wheel's rewards, laid out twice in a row, spun after a rewarded
// advert until the reward the backend drew stops under the pointer.
class WheelOfLuckModal final : public BaseModal, public Engine::Injectable<WheelOfLuckModal>
{
public:
    enum class State : int
    {
        Ready = 0,
        Advert = 1,
        Request = 2,
        Spinning = 3,
    };

    void Construct(UserService& userService, ShopService& shopService, IUiSound& audioService,
                   IUiGameData& gameDataService, RewardCard::Factory& rewardCardFactory,
                   Assets::Scripts::Services::Ads::IAdsService& adsService, Engine::MessageBroker& broker);

    void ShowAd();
    void AnimateRewards(const std::string& rewardId, std::function<void()> callback);

    // The reel's left padding after `progress` (0..1) of a spin from `startOffset` that stops on the
    // reward at `rewardIndex` (-1 when the drawn reward is not on the wheel).
    static float RewardsOffset(float startOffset, float rewardsWidth, float progress, int rewardIndex);

    State CurrentState() const { return _state; }
    float CurrentRewardsOffset() const { return _rewardsOffset; }

    void Start() override;
    void OnDestroy() override;

    void Load(const LayoutFields& f);

private:
    void OnAnswer(const API::WheelOfLuckDto& answer);
    void BackToReady();
    void FollowAttempts(int attempts);

    Engine::Text* _attemptsText = nullptr;
    OstrikButton* _button = nullptr;
    std::shared_ptr<const Engine::Template> _rewardTemplate;
    Engine::Transform* _rewardsParent = nullptr;
    Engine::GameObject* _rewardPointer = nullptr;
    Engine::HorizontalLayoutGroup* _rewardsLayout = nullptr;
    Engine::RectTransform* _rewardsWrapper = nullptr;
    float _animationLength = 3.0f;
    float _rewardsWidth = 1477.0f;
    float _rewardsOffset = -156.0f;
    float _rewardScale = 0.43f;

    State _state = State::Ready;
    int _attempts = 0;
    std::shared_ptr<WheelSpinReward> _reward;
    Engine::Tween _reel;
    Engine::Disposables _subscriptions;
    Engine::Disposables _advert;

    UserService* _userService = nullptr;
    ShopService* _shopService = nullptr;
    IUiSound* _audioService = nullptr;
    IUiGameData* _gameDataService = nullptr;
    RewardCard::Factory* _rewardCardFactory = nullptr;
    Assets::Scripts::Services::Ads::IAdsService* _adsService = nullptr;
    // The one the core publishes rewards on, which the menu answers with the reward screen.
    Engine::MessageBroker* _broker = nullptr;
};

// One reward on the wheel picture: its quantity and the icon of its kind.
class WheelItem final : public Engine::Component, public Engine::Injectable<WheelItem>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }

    void Init(const Data::ItemWithQuantity& reward);

    void Load(const LayoutFields& f);

private:
    Engine::Image* _icon = nullptr;
    Engine::Text* _value = nullptr;
    Engine::SpritePtr _softIcon;
    Engine::SpritePtr _hardIcon;
    Engine::SpritePtr _cardsIcon;
    GameDataHelper* _gameDataHelper = nullptr;
};

// The wheel picture: a turning inner circle with one item per reward and an arrow that wobbles.
class WheelOfLuck final : public Engine::Component, public Engine::Injectable<WheelOfLuck>
{
public:
    void Construct(IUiGameData& gameDataService) { _gameDataService = &gameDataService; }

    void Start() override;
    void Update() override;

    void Load(const LayoutFields& f);

private:
    Engine::Transform* _innerCircle = nullptr;
    float _rotateSpeed = 20.0f;
    Engine::Transform* _arrow = nullptr;
    std::vector<WheelItem*> _items;
    IUiGameData* _gameDataService = nullptr;
};

// The shop's wheel banner: shown while spins are left, with their number; it opens the wheel.
class WheelOfLuckBigOffer final : public Engine::Component, public Engine::Injectable<WheelOfLuckBigOffer>
{
public:
    void Construct(ShopService& shopService, ModalsService& modalsService);

    void OpenModal();

    void Start() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

    void Load(const LayoutFields& f);

private:
    Engine::Text* _attemptsText = nullptr;
    Engine::Disposables _subscriptions;
    ShopService* _shopService = nullptr;
    ModalsService* _modalsService = nullptr;
};

}  // namespace Ostrik::UI::Shop
