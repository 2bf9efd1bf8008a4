/*
 * Runs the wheel of luck from a rewarded advert to a granted reward, and draws the wheel picture
 * and the banner that lead to it. The modal moves from Ready through Advert and Request to
 * Spinning, and a refused advert, a failed request or an answer without a user returns it to
 * Ready. The backend picks the reward before the reel moves, so the animation only steers towards
 * a known result. The grant sits in a WheelSpinReward, which can be applied from the reel's end,
 * from the modal's destruction or straight from the answer. The modal and the banner both follow
 * the attempts stream of the shop service.
 */
#include "game/ui/screens/offers/wheel_of_luck.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/rx/message_broker.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_format.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/shop_service.h"
#include "game/core/meta/user_service.h"
#include "game/core/platform/ads_service.h"
#include "game/core/shared/broker_messages.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/reward/reward_card.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI::Shop
{

std::string AttemptsText(int attempts)
{
    // 3 gives "Views left: 3", while 0 gives an empty string, which blanks the modal's label
    // instead of showing a zero.
    return attempts == 0 ? std::string() : Engine::TextFormat::Format("Views left: {0}", attempts);
}

void WheelSpinReward::Apply()
{
    // A finished reel applies the reward and closes the modal, whose OnDestroy then applies it
    // again; this check turns the second call into a no-op. The flag is set before publishing, so
    // a call made from within a message handler is stopped too.
    if (_applied)
        return;
    _applied = true;
    // The reward screen is asked for before the record that pays for it is merged.
    _broker->Publish(RewardItemsMessage(_answer.items.value_or(std::vector<API::ItemInfoDto>{})));
    // The user record is optional in the answer; without it the items are still announced but
    // nothing is merged.
    if (_answer.user)
        _userService->UpdateUser(*_answer.user, "ad");
}

// --- WheelOfLuckModal ---

void WheelOfLuckModal::Construct(UserService& userService, ShopService& shopService, IUiSound& audioService,
                                 IUiGameData& gameDataService, RewardCard::Factory& rewardCardFactory,
                                 Assets::Scripts::Services::Ads::IAdsService& adsService,
                                 Engine::MessageBroker& broker)
{
    // Only addresses are kept, so the services must outlive the modal. Until this has run the
    // pointers are null, which is why the other methods test them.
    _broker = &broker;
    _userService = &userService;
    _shopService = &shopService;
    _audioService = &audioService;
    _gameDataService = &gameDataService;
    _rewardCardFactory = &rewardCardFactory;
    _adsService = &adsService;
}

void WheelOfLuckModal::Start()
{
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Window_luck);
    // This comes before the early return below, so the label and button follow the attempts even
    // when the reel cannot be built.
    if (_shopService != nullptr)
        _shopService->WheelOfLuckAttempts()
            .Subscribe([this](int attempts) { FollowAttempts(attempts); })
            .AddTo(_subscriptions);

    const std::shared_ptr<const Data::GameData> gd =
        _gameDataService != nullptr ? _gameDataService->GD().Value() : nullptr;
    if (gd == nullptr || _rewardCardFactory == nullptr || _rewardTemplate == nullptr ||
        _rewardsParent == nullptr)
        return;
    const auto& rewards = gd->WheelOfLuck().rewards;
    // Two copies in a row, so the reel wraps without a seam.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& reward : rewards)
        {
            // A missing reward, or one without an item, gets no card in either copy.
            const Data::Item* item = reward != nullptr ? reward->Item() : nullptr;
            if (item == nullptr)
                continue;
            RewardCard* card = _rewardCardFactory->Create(*_rewardTemplate, _rewardsParent);
            if (card == nullptr)
                continue;
            // The factory's card is shrunk to fit the reel; the scale is a field default that Load
            // does not read from the layout.
            card->transform().SetLocalScale(Engine::Vector3(_rewardScale, _rewardScale, _rewardScale));
            (void)card->Init(API::ItemInfoDto(item->id.value_or(""), item->type, reward->quantity));
        }
}

void WheelOfLuckModal::FollowAttempts(int attempts)
{
    // The count is stored in every state, but the button is touched only in Ready. If it drops to
    // 0 during an advert, the button stays disabled as ShowAd left it, and BackToReady later
    // decides from this stored value.
    _attempts = attempts;
    if (_attemptsText != nullptr)
        _attemptsText->SetText(AttemptsText(attempts));
    // The backend refuses a spin without attempts: no advert is offered for one.
    if (_state == State::Ready && _button != nullptr)
        _button->SetDisabled(attempts <= 0);
}

void WheelOfLuckModal::ShowAd()
{
    // The state test makes a second click during an advert, a request or a spin do nothing. The
    // services are checked up front so that the callbacks below can use them without further
    // tests.
    if (_state != State::Ready || _attempts <= 0 || _adsService == nullptr || _shopService == nullptr ||
        _broker == nullptr || _userService == nullptr)
        return;
    _state = State::Advert;
    if (_button != nullptr)
        _button->SetDisabled(true);
    // This subscription goes into _advert because its callbacks capture a raw this; OnDestroy
    // disposes it, so they cannot reach a destroyed modal.
    _adsService->ShowRewardedAd(false)
        .First()
        .Subscribe(
            [this](bool earned)
            {
                if (!earned)
                {
                    // An advert that was not watched to its reward costs nothing here: no spin is
                    // requested and the button is enabled again if attempts remain.
                    BackToReady();
                    return;
                }
                _state = State::Request;
                // From the spin on the wheel cannot be closed: the backend is drawing a reward.
                if (_closeButton != nullptr)
                    _closeButton->gameObject().SetActive(false);
                // The answer outlives the modal: a drawn reward is granted whatever became of it.
                const Engine::Ref<WheelOfLuckModal> self(this);
                // Broker and user service are copied out of the modal because the answer may
                // arrive when its fields no longer exist. For the same reason this inner
                // subscription is deliberately not added to _advert, whose disposal would drop the
                // answer.
                Engine::MessageBroker* broker = _broker;
                UserService* users = _userService;
                _shopService->SpinWheelOfLuck().First().Subscribe(
                    [self, broker, users](const API::WheelOfLuckDto& answer)
                    {
                        WheelOfLuckModal* modal = self.Get();
                        // The modal may be gone, on its way out, or closed but not yet destroyed;
                        // in each case there is no point in starting a reel.
                        const bool open =
                            modal != nullptr && !modal->gameObject().IsDestroying() && !modal->IsClosed();
                        // An answer without a user record counts as no spin: nothing is granted,
                        // and an open modal becomes usable again.
                        if (!answer.user)
                        {
                            if (open)
                                modal->BackToReady();
                            return;
                        }
                        // An open modal grants when its reel ends; otherwise a temporary reward
                        // grants at once, with no animation.
                        if (open)
                            modal->OnAnswer(answer);
                        else
                            WheelSpinReward(answer, *broker, *users).Apply();
                    },
                    [self](std::exception_ptr error)
                    {
                        // An exception_ptr cannot be read directly, so it is rethrown to be caught
                        // as a std::exception and logged.
                        try
                        {
                            std::rethrow_exception(error);
                        }
                        catch (const std::exception& e)
                        {
                            Engine::Debug::LogException(e);
                        }
                        // Without this the close button hidden before the request would stay
                        // hidden after a failure.
                        if (WheelOfLuckModal* modal = self.Get())
                            modal->BackToReady();
                    });
            },
            [this](std::exception_ptr) { BackToReady(); })
        .AddTo(_advert);
}

// Undoes what ShowAd changed, whichever step failed. It may run before the close button was
// hidden, in which case showing it changes nothing. The button is enabled by the latest attempts
// count, not unconditionally.
void WheelOfLuckModal::BackToReady()
{
    _state = State::Ready;
    if (_closeButton != nullptr)
        _closeButton->gameObject().SetActive(true);
    if (_button != nullptr)
        _button->SetDisabled(_attempts <= 0);
}

void WheelOfLuckModal::OnAnswer(const API::WheelOfLuckDto& answer)
{
    _state = State::Spinning;
    // The reward is stored before the reel starts, so that OnDestroy can still grant it if the
    // modal goes mid-spin.
    _reward = std::make_shared<WheelSpinReward>(answer, *_broker, *_userService);
    if (_button != nullptr)
        _button->SetActive(false);
    if (_closeButton != nullptr)
        _closeButton->gameObject().SetActive(false);
    if (_rewardPointer != nullptr)
        _rewardPointer->SetActive(true);
    AnimateRewards(answer.rewardId.value_or(""),
                   [this]
                   {
                       // Granting comes before closing, so the reward does not depend on what
                       // closing does to the modal.
                       _reward->Apply();
                       Close();
                   });
}

// With start -156, width 1477 and index 3, k is 1 and the full spin covers 17 pitches of 184.625,
// or 3138.625 to the left. That gives -3294.625, which fmod reduces to -340.625. Index 2 covers
// exactly two widths and ends back at -156. fmod keeps the sign of its first argument, so a
// negative offset stays between -width and 0.
float WheelOfLuckModal::RewardsOffset(float startOffset, float rewardsWidth, float progress, int rewardIndex)
{
    const int k = rewardIndex - 2;
    // One eighth of the width is one card's pitch: two whole widths and k pitches in all.
    return std::fmod(startOffset + progress * (rewardsWidth * -0.125f) * static_cast<float>(k + 16),
                     rewardsWidth);
}

void WheelOfLuckModal::AnimateRewards(const std::string& rewardId, std::function<void()> callback)
{
    // The position in the same rewards list that Start lays out tells the reel where to stop; the
    // first matching id wins.
    int index = -1;
    const std::shared_ptr<const Data::GameData> gd =
        _gameDataService != nullptr ? _gameDataService->GD().Value() : nullptr;
    if (gd != nullptr)
    {
        const auto& rewards = gd->WheelOfLuck().rewards;
        for (int i = 0; i < rewards.Count(); ++i)
            if (rewards[static_cast<std::size_t>(i)] != nullptr &&
                rewards[static_cast<std::size_t>(i)]->id.value_or("") == rewardId)
            {
                index = i;
                break;
            }
    }
    // An unknown id only logs. The reel still runs with index -1, which makes 13 pitches, and the
    // callback still fires, so the reward is granted all the same.
    if (index < 0)
        Engine::Debug::LogWarning("wheel of luck: the drawn reward " + rewardId + " is not on the wheel");
    // The start is copied because each step overwrites _rewardsOffset; reading the field there
    // would add the distance onto itself.
    const float start = _rewardsOffset;
    const float width = _rewardsWidth;
    const float length = _animationLength;
    _reel = Engine::Tweens::Of(world())
                .To<float>(0.0f, length, length,
                           [this, start, width, length, index](float x)
                           {
                               // The tween's value runs from 0 to length over length seconds, so
                               // this is the eased fraction of the spin. A zero length counts as
                               // finished and avoids a division by zero.
                               const float progress = length > 0.0f ? x / length : 1.0f;
                               _rewardsOffset = RewardsOffset(start, width, progress, index);
                               if (_rewardsWrapper != nullptr)
                                   Engine::LayoutRebuilder::MarkLayoutForRebuild(*_rewardsWrapper);
                               // The padding takes whole numbers, so rounding happens only on
                               // writing it, -340.625 becoming -341, while _rewardsOffset keeps
                               // the exact value.
                               if (_rewardsLayout != nullptr)
                                   _rewardsLayout->padding().left =
                                       static_cast<int>(Engine::Mathf::RoundHalfEven(_rewardsOffset));
                           })
                .SetEase(Engine::Ease::OutCirc)
                .OnComplete(std::move(callback))
                .SetLink(*this);
}

void WheelOfLuckModal::OnDestroy()
{
    // Both groups hold callbacks with a raw this and are cut first. A spin request already sent is
    // in neither, so its answer still arrives and grants the reward.
    _advert.Dispose();
    _subscriptions.Dispose();
    // The reel is only the show: a won reward is granted even when the wheel goes before it stops.
    if (_reward != nullptr)
        _reward->Apply();
}

void WheelOfLuckModal::Load(const LayoutFields& f)
{
    // The close button is not bound here, since it belongs to the base modal.
    LoadModal(f);
    _attemptsText = f.Ref<Engine::Text>("_attemptsText");
    _button = f.Ref<OstrikButton>("_button");
    _rewardTemplate = f.Template("_rewardTemplate");
    if (Engine::GameObject* parent = f.Object("_rewardsParent"))
        _rewardsParent = &parent->transform();
    _rewardPointer = f.Object("_rewardPointer");
    _rewardsLayout = f.Ref<Engine::HorizontalLayoutGroup>("_rewardsLayout");
    _rewardsWrapper = f.Ref<Engine::RectTransform>("_rewardsWrapper");
    // The current field value is passed as the fallback, so a layout without these entries keeps
    // the header's 3 seconds and 1477 width.
    _animationLength = f.Float("_animationLength", _animationLength);
    _rewardsWidth = f.Float("_rewardsWidth", _rewardsWidth);
}

// --- WheelItem ---

void WheelItem::Init(const Data::ItemWithQuantity& reward)
{
    // The quantity is shown before the item is looked at, so it appears even when no icon can be
    // chosen.
    if (_value != nullptr)
        _value->SetText(std::to_string(reward.quantity));
    const Data::Item* item = reward.Item();
    if (item == nullptr || _icon == nullptr)
        return;
    // Every card reward shares one icon, whichever card it is.
    if (item->type == Data::ItemType::Card)
    {
        _icon->SetSprite(_cardsIcon);
    }
    else if (item->type == Data::ItemType::Currency && _gameDataHelper != nullptr)
    {
        const Data::Currency* currency = _gameDataHelper->CurrencyFromItemId(item->id.value_or(""));
        // An item with no matching currency becomes None and, like any other unhandled kind,
        // leaves the sprite as it was.
        const Data::CurrencyType type =
            currency != nullptr ? currency->currencyType : Data::CurrencyType::None;
        if (type == Data::CurrencyType::Hard)
            _icon->SetSprite(_hardIcon);
        else if (type == Data::CurrencyType::Soft)
            _icon->SetSprite(_softIcon);
    }
}

void WheelItem::Load(const LayoutFields& f)
{
    _icon = f.Ref<Engine::Image>("_icon");
    _value = f.Ref<Engine::Text>("_value");
    _softIcon = f.Sprite("_softIcon");
    _hardIcon = f.Sprite("_hardIcon");
    _cardsIcon = f.Sprite("_cardsIcon");
}

// --- WheelOfLuck ---

void WheelOfLuck::Start()
{
    const std::shared_ptr<const Data::GameData> gd =
        _gameDataService != nullptr ? _gameDataService->GD().Value() : nullptr;
    if (gd != nullptr)
    {
        const auto& rewards = gd->WheelOfLuck().rewards;
        // The picture has a fixed set of items while the rewards come from game data. With 8
        // rewards and 6 items the first 6 are filled and the mismatch is logged; surplus items are
        // left untouched.
        if (static_cast<int>(_items.size()) < rewards.Count())
            Engine::Debug::LogWarning(Engine::TextFormat::Format(
                "wheel of luck: {0} rewards but {1} items on the picture", rewards.Count(), _items.size()));
        for (int j = 0; j < rewards.Count() && j < static_cast<int>(_items.size()); ++j)
            if (_items[static_cast<std::size_t>(j)] != nullptr &&
                rewards[static_cast<std::size_t>(j)] != nullptr)
                _items[static_cast<std::size_t>(j)]->Init(*rewards[static_cast<std::size_t>(j)]);
    }
    // One cycle lasts 2.4 seconds: 2 of rest, 0.1 to tilt and 0.3 to bounce back. It loops without
    // end, so the link to the game object is what stops it.
    if (_arrow != nullptr)
        Engine::Tweens::Of(world())
            .CreateSequence()
            .AppendInterval(2.0f)
            .Append(Engine::Tweens::RotateLocal(*_arrow, Engine::Quaternion::Euler(0.0f, 0.0f, 10.0f), 0.1f))
            .Append(Engine::Tweens::RotateLocal(*_arrow, Engine::Quaternion::identity(), 0.3f)
                        .SetEase(Engine::Ease::OutBounce))
            .SetLoops(-1)
            .SetLink(gameObject());
}

void WheelOfLuck::Update()
{
    // Scaling by the frame time keeps the speed independent of the frame rate: at speed 20, a
    // frame of 0.1 seconds turns the circle by -2.
    if (_innerCircle != nullptr)
        _innerCircle->Rotate(Engine::Vector3(0.0f, 0.0f, -_rotateSpeed * world().time().deltaTime()));
}

void WheelOfLuck::Load(const LayoutFields& f)
{
    if (Engine::GameObject* circle = f.Object("_innerCircle"))
        _innerCircle = &circle->transform();
    _rotateSpeed = f.Float("_rotateSpeed", _rotateSpeed);
    if (Engine::GameObject* arrow = f.Object("_arrow"))
        _arrow = &arrow->transform();
    _items = f.Refs<WheelItem>("_items");
}

// --- WheelOfLuckBigOffer ---

void WheelOfLuckBigOffer::Construct(ShopService& shopService, ModalsService& modalsService)
{
    _shopService = &shopService;
    _modalsService = &modalsService;
}

void WheelOfLuckBigOffer::Start()
{
    if (_shopService == nullptr)
        return;
    _shopService->WheelOfLuckAttempts()
        .Subscribe(
            [this](int attempts)
            {
                // The banner hides by deactivating its own object, yet the subscription lives
                // until OnDestroy, so a later non-zero count shows it again. At zero the text is
                // left alone, as it is not visible.
                gameObject().SetActive(attempts != 0);
                if (attempts != 0 && _attemptsText != nullptr)
                    _attemptsText->SetText(AttemptsText(attempts));
            })
        .AddTo(_subscriptions);
}

void WheelOfLuckBigOffer::OpenModal()
{
    // No handler is passed, because nothing here depends on how the modal ends; the banner learns
    // of a used spin through the attempts stream.
    if (_modalsService != nullptr)
        _modalsService->ShowWheelOfLuckModal().Subscribe();
}

void WheelOfLuckBigOffer::Load(const LayoutFields& f)
{
    _attemptsText = f.Ref<Engine::Text>("_attemptsText");
}

}  // namespace Ostrik::UI::Shop

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::Shop::WheelOfLuckModal>;
template class Engine::Injectable<Ostrik::UI::Shop::WheelItem>;
template class Engine::Injectable<Ostrik::UI::Shop::WheelOfLuck>;
template class Engine::Injectable<Ostrik::UI::Shop::WheelOfLuckBigOffer>;
