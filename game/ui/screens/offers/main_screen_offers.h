#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/tween/sequence.h"

namespace Engine
{
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Ostrik
{
class GameDataHelper;
class Offer;
class OfferInfo;
class ShopService;
}  // namespace Ostrik

namespace Ostrik::UI
{

class AsyncImage;
class IUiSound;
class LayoutFields;
class ModalsService;

// A paid hero on a small offer card: the hero's name in its rarity's colour and its full picture.
class HeroOfferSmallContent final : public Engine::Component, public Engine::Injectable<HeroOfferSmallContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }

    void Init(const Offer& offer);

    void Load(const LayoutFields& f);

private:
    Engine::Text* _name = nullptr;
    AsyncImage* _icon = nullptr;
    Engine::Image* _rarityBg = nullptr;
    Engine::SpritePtr _commonRarityBg;
    Engine::SpritePtr _chromaticRarityBg;
    Engine::Color _commonColor = Engine::Color::white();
    Engine::Color _rareColor = Engine::Color::white();
    Engine::Color _epicColor = Engine::Color::white();
    Engine::Color _legendaryColor = Engine::Color::white();
    GameDataHelper* _gameDataHelper = nullptr;
};

// A bundle on a small offer card: the offer's title and the picture of the box it brings.
class LevelUpOfferSmallContent final : public Engine::Component,
                                       public Engine::Injectable<LevelUpOfferSmallContent>
{
public:
    void Construct(GameDataHelper& gameDataHelper) { _gameDataHelper = &gameDataHelper; }

    void Init(const Offer& offer);

    void Load(const LayoutFields& f);

private:
    Engine::Text* _title = nullptr;
    AsyncImage* _icon = nullptr;
    GameDataHelper* _gameDataHelper = nullptr;
};

// The wheel card's picture: turning sectors and stars that twinkle around them.
class WheelOfLuckSmallContent final : public Engine::Component
{
public:
    void Init();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void Load(const LayoutFields& f);

private:
    Engine::Routine StarRoutine();

    Engine::Image* _bg = nullptr;
    Engine::SpritePtr _bgSprite;
    Engine::Transform* _sectors = nullptr;
    float _rotateSpeed = 30.0f;
    Engine::Transform* _starsParent = nullptr;
    std::shared_ptr<const Engine::Template> _star;
    Engine::RoutineHandle _starRoutine;
};

// One card of the home screen's carousel: a special offer of the shop, or the wheel of luck.
class SmallOfferView : public Engine::Component, public Engine::Injectable<SmallOfferView>
{
public:
    class Factory : public Engine::TemplateFactory<SmallOfferView>
    {
    public:
        using Engine::TemplateFactory<SmallOfferView>::TemplateFactory;
    };

    void Construct(IUiSound& audioService, ModalsService& modalsService);

    virtual void Init(std::shared_ptr<Offer> offer, int totalOffers, int currentIndex);
    void InitWheelOfLuck(int totalOffers, int currentIndex);
    void InitIndicators(int totalOffers, int currentIndex);
    void OnClick();

    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    const std::shared_ptr<Offer>& Shown() const { return _offer; }
    bool IsWheelOfLuckOffer() const { return _isWheelOfLuckOffer; }

    void Load(const LayoutFields& f);

private:
    void HideContents();

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    OfferInfo* _offerInfo = nullptr;
    HeroOfferSmallContent* _heroContent = nullptr;
    LevelUpOfferSmallContent* _levelUpContent = nullptr;
    WheelOfLuckSmallContent* _wheelOfLuckSmallContent = nullptr;
    Engine::GameObject* _discountBlock = nullptr;
    Engine::Text* _discountText = nullptr;
    Engine::Image* _bg = nullptr;
    Engine::SpritePtr _heroOfferBg;
    Engine::SpritePtr _levelUpOfferBg;
    std::vector<Engine::Image*> _indicators;

    std::shared_ptr<Offer> _offer;
    bool _isWheelOfLuckOffer = false;
    IUiSound* _audioService = nullptr;
    ModalsService* _modalsService = nullptr;
};

// The home screen's carousel: the wheel card while spins are left, then up to three offers, each
// sliding in for a while in turn, rebuilt whenever it is shown and whenever an offer is bought.
class MainScreenOffers final : public Engine::Component, public Engine::Injectable<MainScreenOffers>
{
public:
    static constexpr int MaxOffers = 3;

    void Construct(ShopService& shopService, SmallOfferView::Factory& smallOfferFactory);

    void SetOffers();
    void Clear();
    void ShopService_OnOfferRemoved();

    const std::vector<SmallOfferView*>& Cards() const { return _offers; }
    int CurrentOfferIndex() const { return _currentOfferIndex; }

    void OnEnable() override;
    void OnDisable() override;

    void Load(const LayoutFields& f);

private:
    Engine::Routine SwitchRoutine();
    void SwitchOffer();
    SmallOfferView* MakeCard();

    std::shared_ptr<const Engine::Template> _smallOfferTemplate;
    Engine::Transform* _offersParent = nullptr;
    float _switchTime = 5.0f;

    std::vector<SmallOfferView*> _offers;
    int _currentOfferIndex = -1;
    bool _hasWheelCard = false;
    Engine::RoutineHandle _switchRoutine;
    Engine::Sequence _sequence;
    Engine::EventConnection _offerRemoved;
    Engine::Disposables _attempts;
    ShopService* _shopService = nullptr;
    SmallOfferView::Factory* _smallOfferFactory = nullptr;
};

}  // namespace Ostrik::UI
