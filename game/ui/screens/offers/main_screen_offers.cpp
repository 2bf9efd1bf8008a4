/*
 * Fills and runs the home screen's offer cards. When the carousel is enabled it creates cards from
 * a template, gives each one an offer or the wheel, and hides them all. A single card is then
 * simply shown, while two or more are handed to a routine that slides them in and out one at a
 * time. Each card picks the content block for its offer's category, and that block looks up the
 * hero or box behind the offer's first item. Every rebuild must clear the old cards before making
 * new ones, because the switching index refers to positions in the card list.
 */
#include "game/ui/screens/offers/main_screen_offers.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/object_pool.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector2.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_format.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/meta/game_data_helper.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/shop_item.h"
#include "game/core/meta/shop_service.h"
#include "game/core/platform/analytics.h"
#include "game/data/registry/game_data.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/reward/reward_card.h"
#include "game/ui/screens/shop/offer_info.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

namespace
{

// How far to the side, in anchored units, a card starts when it comes in and ends when it leaves.
// A full change takes two slides one after the other, so 1 second at 0.5 seconds each.
constexpr float SlideDistance = 100.0f;
constexpr float SlideDuration = 0.5f;

// The id of the offer's first item, which says what the offer is about.
std::string FirstItemId(const Offer& offer)
{
    const auto& items = offer.Data().items;
    // An empty list, a null entry, a null item and a missing id all end as an empty string. The
    // callers do not test for that; they judge by whether the lookup made with the id finds
    // something.
    if (items.Count() == 0 || items[0] == nullptr || items[0]->Item() == nullptr)
        return {};
    return items[0]->Item()->id.value_or("");
}

}  // namespace

// --- HeroOfferSmallContent ---

void HeroOfferSmallContent::Init(const Offer& offer)
{
    if (_gameDataHelper == nullptr)
        return;
    const Data::Hero* heroData = _gameDataHelper->HeroDataFromItemId(FirstItemId(offer));
    const std::shared_ptr<Hero> hero = _gameDataHelper->HeroFromHeroData(heroData);
    // Returning here leaves the name, background and picture as they were, so the card shows
    // whatever its template holds.
    if (hero == nullptr)
    {
        Engine::Debug::LogWarning("offer " + offer.Data().id.value_or("") + ": no hero of the user to show");
        return;
    }
    if (_name != nullptr)
        _name->SetText(hero->Name());
    if (_rarityBg != nullptr)
    {
        // The rarity tints the background image; the colour of the name's text is not changed
        // here.
        const Rarity rarity = hero->Rarity().Value();
        // By rarity, in its order; a chromatic hero has a background of its own, untinted.
        const Engine::Color colours[] = {_commonColor, _rareColor, _epicColor, _legendaryColor,
                                         Engine::Color::white()};
        // The rarity's number is the index into the colours, so the enum must count from 0 in the
        // order of the array. A value of 2 takes the epic colour on the shared background, and
        // Chromatic takes the white entry, which leaves its own picture unchanged. A new rarity
        // needs an entry here as well.
        _rarityBg->SetSprite(rarity == Rarity::Chromatic ? _chromaticRarityBg : _commonRarityBg);
        _rarityBg->SetColor(colours[static_cast<int>(rarity)]);
    }
    if (_icon != nullptr)
        (void)_icon->SetImage(AddressOf(heroData->FullHeightImage()));
}

void HeroOfferSmallContent::Load(const LayoutFields& f)
{
    _name = f.Ref<Engine::Text>("_name");
    _icon = f.Ref<AsyncImage>("_icon");
    _rarityBg = f.Ref<Engine::Image>("_rarityBg");
    _commonRarityBg = f.Sprite("_commonRarityBg");
    _chromaticRarityBg = f.Sprite("_chromaticRarityBg");
    _commonColor = f.ColorOf("_commonColor", _commonColor);
    _rareColor = f.ColorOf("_rareColor", _rareColor);
    _epicColor = f.ColorOf("_epicColor", _epicColor);
    _legendaryColor = f.ColorOf("_legendaryColor", _legendaryColor);
}

// --- LevelUpOfferSmallContent ---

void LevelUpOfferSmallContent::Init(const Offer& offer)
{
    // The title is set before the box is looked up, so an offer whose box cannot be found still
    // shows its name.
    if (_title != nullptr)
        _title->SetText(offer.Data().Title().value_or(""));
    const Data::Box* box =
        _gameDataHelper != nullptr ? _gameDataHelper->BoxFromItemId(FirstItemId(offer)) : nullptr;
    // A missing helper also ends here, with the same warning as a first item that is not a box.
    if (box == nullptr)
    {
        Engine::Debug::LogWarning("offer " + offer.Data().id.value_or("") + ": its first item is no box");
        return;
    }
    if (_icon != nullptr)
        (void)_icon->SetImage(AddressOf(box->Icon()));
}

void LevelUpOfferSmallContent::Load(const LayoutFields& f)
{
    _title = f.Ref<Engine::Text>("_title");
    _icon = f.Ref<AsyncImage>("_icon");
}

// --- WheelOfLuckSmallContent ---

void WheelOfLuckSmallContent::Init()
{
    // Without a sprite in the layout the background keeps the one it already has.
    if (_bg != nullptr && _bgSprite)
        _bg->SetSprite(_bgSprite);
}

void WheelOfLuckSmallContent::Update()
{
    // Multiplying by the frame time keeps the speed the same at any frame rate. With a speed of 30
    // and a frame of 0.02 seconds, the sectors turn by -0.6 around z.
    if (_sectors != nullptr)
        _sectors->Rotate(Engine::Vector3(0.0f, 0.0f, -_rotateSpeed * world().time().deltaTime()));
}

void WheelOfLuckSmallContent::OnEnable()
{
    // The routine never ends by itself, so each start here is paired with the stop in OnDisable.
    // Otherwise hiding and showing the card could leave two of them making stars.
    _starRoutine = StartRoutine(StarRoutine());
}

void WheelOfLuckSmallContent::OnDisable()
{
    if (_starRoutine)
        StopRoutine(_starRoutine);
    // An empty handle marks that no routine is running, so a later call has nothing to stop.
    _starRoutine = {};
}

Engine::Routine WheelOfLuckSmallContent::StarRoutine()
{
    for (;;)
    {
        if (_star != nullptr && _starsParent != nullptr)
            if (Engine::GameObject* star = Engine::ObjectPool::Spawn(*_star, *_starsParent))
            {
                Engine::Random& random = world().random();
                const float x = random.Range(-1.0f, 1.0f);
                const float y = random.Range(-1.0f, 1.0f);
                // Normalising drops the random length and keeps the direction, so stars appear on
                // a circle of radius 60 and not inside it. For example, (0.3, -0.4) becomes (0.6,
                // -0.8) and the star is placed at (36, -48).
                const Engine::Vector2 direction = Engine::Vector2(x, y).normalized();
                Engine::EnsureRect(*star).SetAnchoredPosition(direction * 60.0f);
                // The star grows for 0.7 seconds, shrinks to nothing for another 0.7, and then
                // goes back to the pool, from which a later pass can take it again.
                Engine::Tweens::Of(world())
                    .CreateSequence()
                    .Append(Engine::Tweens::Scale(star->transform(), 1.0f, 0.7f))
                    .Append(Engine::Tweens::Scale(star->transform(), 0.0f, 0.7f))
                    .AppendCallback([star] { Engine::ObjectPool::Despawn(star); })
                    .SetLink(gameObject());
            }
        // The wait stands outside the checks above, so the loop also pauses when there is no star
        // to make; without it the loop would spin without end. Since a wait can be shorter than a
        // star's 1.4 seconds, two stars may be visible together.
        co_await Engine::Wait(world().random().Range(1.0f, 2.0f));
    }
}

void WheelOfLuckSmallContent::Load(const LayoutFields& f)
{
    _bg = f.Ref<Engine::Image>("_bg");
    _bgSprite = f.Sprite("_bgSprite");
    if (Engine::GameObject* sectors = f.Object("_sectors"))
        _sectors = &sectors->transform();
    _rotateSpeed = f.Float("_rotateSpeed", _rotateSpeed);
    if (Engine::GameObject* stars = f.Object("_starsParent"))
        _starsParent = &stars->transform();
    _star = f.Template("_star");
}

// --- SmallOfferView ---

void SmallOfferView::Construct(IUiSound& audioService, ModalsService& modalsService)
{
    _audioService = &audioService;
    _modalsService = &modalsService;
}

void SmallOfferView::HideContents()
{
    // The casts give the three unrelated pointer types a common base, which the list needs. Hiding
    // every block first lets the caller turn on just the one it wants.
    for (Engine::Component* content :
         {static_cast<Engine::Component*>(_heroContent), static_cast<Engine::Component*>(_levelUpContent),
          static_cast<Engine::Component*>(_wheelOfLuckSmallContent)})
        if (content != nullptr)
            content->gameObject().SetActive(false);
}

void SmallOfferView::Init(std::shared_ptr<Offer> offer, int totalOffers, int currentIndex)
{
    // The contents are hidden and the indicators set before the offer is tested, so a null offer
    // gives a card with its indicators right and no content.
    HideContents();
    InitIndicators(totalOffers, currentIndex);
    _offer = std::move(offer);
    if (!_offer)
        return;
    if (_offerInfo != nullptr)
        _offerInfo->Init(_offer->TimeLeft());

    const int fakeSale = _offer->Product().fakeSale;
    // A sale of 0 means no discount and hides the block, while the text keeps its old value. A
    // sale of 30 shows "30%".
    if (_discountBlock != nullptr)
        _discountBlock->SetActive(fakeSale != 0);
    if (fakeSale != 0 && _discountText != nullptr)
        _discountText->SetText(Engine::TextFormat::Format("{0}%", fakeSale));

    // The category decides both the content and the background. A category not listed here keeps
    // the template's background and shows no content, though the timer and discount set above
    // still apply.
    switch (_offer->Data().offerCategory)
    {
        case Data::OfferCategory::LevelUp:
            if (_levelUpContent != nullptr)
            {
                _levelUpContent->Init(*_offer);
                _levelUpContent->gameObject().SetActive(true);
            }
            if (_bg != nullptr)
                _bg->SetSprite(_levelUpOfferBg);
            break;
        case Data::OfferCategory::PaidCharacter:
            if (_heroContent != nullptr)
            {
                _heroContent->Init(*_offer);
                _heroContent->gameObject().SetActive(true);
            }
            if (_bg != nullptr)
                _bg->SetSprite(_heroOfferBg);
            break;
        default:
            break;
    }
}

void SmallOfferView::InitWheelOfLuck(int totalOffers, int currentIndex)
{
    HideContents();
    if (_wheelOfLuckSmallContent != nullptr)
        _wheelOfLuckSmallContent->gameObject().SetActive(true);
    if (_discountBlock != nullptr)
        _discountBlock->SetActive(false);
    if (_offerInfo != nullptr)
        _offerInfo->gameObject().SetActive(false);
    // OnClick reads this flag before it looks at the offer, as a wheel card has no offer and would
    // otherwise ignore the click.
    _isWheelOfLuckOffer = true;
    if (_wheelOfLuckSmallContent != nullptr)
        _wheelOfLuckSmallContent->Init();
    InitIndicators(totalOffers, currentIndex);
}

void SmallOfferView::InitIndicators(int totalOffers, int currentIndex)
{
    // Too few indicators is only reported; the cards beyond them still take their turn but have no
    // mark of their own.
    if (totalOffers > static_cast<int>(_indicators.size()))
        Engine::Debug::LogWarning(Engine::TextFormat::Format("offer card: {0} cards but {1} indicators",
                                                             totalOffers, _indicators.size()));
    for (std::size_t i = 0; i < _indicators.size(); ++i)
    {
        Engine::Image* indicator = _indicators[i];
        if (indicator == nullptr)
            continue;
        const int index = static_cast<int>(i);
        // A lone card needs no indicators, so all are hidden when the total is 1. With 3 cards, 5
        // indicators and index 1, the first three show at alpha 0.5, 1 and 0.5 and the last two
        // are hidden.
        const bool shown = totalOffers > 1 && index < totalOffers;
        indicator->gameObject().SetActive(shown);
        if (shown)
            indicator->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, index == currentIndex ? 1.0f : 0.5f));
    }
}

void SmallOfferView::OnClick()
{
    if (_modalsService == nullptr)
        return;
    // The wheel branch returns before the sound and the analytics event, which belong to shop
    // offers. The result is subscribed to without handlers, so nothing here reacts to how the
    // modal ends.
    if (_isWheelOfLuckOffer)
    {
        _modalsService->ShowWheelOfLuckModal().Subscribe();
        return;
    }
    if (!_offer)
        return;
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_shopitem);
    Analytics::ShopItemClick(_offer->Product().productId.value_or(""), std::string("-"));
    // The modal gets a share in the offer's ownership, so the offer stays alive even if a rebuild
    // destroys this card while the modal is open.
    _modalsService->ShowOfferConfirmationModal(_offer);
}

void SmallOfferView::Load(const LayoutFields& f)
{
    // The carousel uses this rect without a null check when it slides cards, so Load must have run
    // before a card takes part in switching.
    _rectTransform = &Engine::EnsureRect(gameObject());
    // The group named in the layout comes first, then one found on the card itself. It may still
    // be null, and the carousel then moves the card without fading it.
    _canvasGroup = f.Has("CanvasGroup") ? f.Ref<Engine::CanvasGroup>("CanvasGroup")
                                        : GetComponent<Engine::CanvasGroup>();
    _offerInfo = f.Ref<OfferInfo>("_offerInfo");
    _heroContent = f.Ref<HeroOfferSmallContent>("_heroContent");
    _levelUpContent = f.Ref<LevelUpOfferSmallContent>("_levelUpContent");
    _wheelOfLuckSmallContent = f.Ref<WheelOfLuckSmallContent>("_wheelOfLuckSmallContent");
    _discountBlock = f.Object("_discountBlock");
    _discountText = f.Ref<Engine::Text>("_discountText");
    _bg = f.Ref<Engine::Image>("_bg");
    _heroOfferBg = f.Sprite("_heroOfferBg");
    _levelUpOfferBg = f.Sprite("_levelUpOfferBg");
    _indicators = f.Refs<Engine::Image>("_indicators");
}

// --- MainScreenOffers ---

void MainScreenOffers::Construct(ShopService& shopService, SmallOfferView::Factory& smallOfferFactory)
{
    _shopService = &shopService;
    _smallOfferFactory = &smallOfferFactory;
}

SmallOfferView* MainScreenOffers::MakeCard()
{
    // Null means that no card was made and nothing was added to the list, so callers must test the
    // result.
    if (_smallOfferFactory == nullptr || _smallOfferTemplate == nullptr || _offersParent == nullptr)
        return nullptr;
    SmallOfferView* card = _smallOfferFactory->Create(*_smallOfferTemplate, _offersParent);
    if (card == nullptr)
        return nullptr;
    card->transform().SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    card->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    // The order of this list is the order in which the cards take turns, which is why the wheel
    // card is made first.
    _offers.push_back(card);
    return card;
}

void MainScreenOffers::SetOffers()
{
    if (_shopService == nullptr)
        return;
    const auto& offers = _shopService->Offers();
    // Extra offers are dropped from the end. With five offers and spins left, count is 3 and total
    // is 4: the wheel has index 0 and the offers have 1 to 3.
    const int count = std::min(static_cast<int>(offers.size()), MaxOffers);
    _hasWheelCard = _shopService->WheelOfLuckAttempts().Value() != 0;
    const int total = count + (_hasWheelCard ? 1 : 0);

    const auto hide = [](SmallOfferView& card)
    {
        // The alpha goes to 0 as well as the object being turned off, because SwitchOffer fades a
        // card in from its current alpha; at full alpha it would slide in without a fade.
        if (card.CanvasGroup() != nullptr)
            card.CanvasGroup()->SetAlpha(0.0f);
        card.gameObject().SetActive(false);
    };
    if (_hasWheelCard)
        if (SmallOfferView* card = MakeCard())
        {
            card->InitWheelOfLuck(total, 0);
            hide(*card);
        }
    for (int i = 0; i < count; ++i)
        if (SmallOfferView* card = MakeCard())
        {
            card->Init(offers[static_cast<std::size_t>(i)], total, _hasWheelCard ? i + 1 : i);
            hide(*card);
        }

    // The test uses the cards really made, not the planned total, since MakeCard can fail.
    // Switching needs at least two cards.
    if (_offers.size() > 1)
    {
        _switchRoutine = StartRoutine(SwitchRoutine());
    }
    else if (_offers.size() == 1)
    {
        // No routine runs for a lone card, so the alpha that was set to 0 while building must be
        // put back here.
        if (_offers[0]->CanvasGroup() != nullptr)
            _offers[0]->CanvasGroup()->SetAlpha(1.0f);
        _offers[0]->gameObject().SetActive(true);
    }
}

void MainScreenOffers::Clear()
{
    // -1 means that no card is showing, so the next switch starts with the first card and slides
    // nothing out. An index kept from the old list could lie outside the new one.
    _currentOfferIndex = -1;
    for (SmallOfferView* card : _offers)
        Engine::Destroy(&card->gameObject());
    _offers.clear();
    _sequence.Kill();
    if (_switchRoutine)
        StopRoutine(_switchRoutine);
    _switchRoutine = {};
}

void MainScreenOffers::ShopService_OnOfferRemoved()
{
    // Clearing must come first because SetOffers adds to the list and does not empty it. The
    // change in spins below uses this same path.
    Clear();
    SetOffers();
}

Engine::Routine MainScreenOffers::SwitchRoutine()
{
    for (;;)
    {
        // The first pass brings in the first card, as the index is still -1. The wait is counted
        // from the start of a switch, so the slides use up part of the card's time.
        SwitchOffer();
        co_await Engine::Wait(_switchTime);
    }
}

void MainScreenOffers::SwitchOffer()
{
    _sequence = Engine::Tweens::Of(world()).CreateSequence();
    int next = 0;
    if (_currentOfferIndex != -1)
    {
        SmallOfferView* leaving = _offers[static_cast<std::size_t>(_currentOfferIndex)];
        Engine::RectTransform* rect = leaving->RectTransform();
        rect->SetAnchoredPosition(Engine::Vector2(0.0f, rect->anchoredPosition().y));
        // The slide out and its fade run together. Everything appended later waits for them, so
        // the next card appears once this one has gone.
        _sequence.Append(Engine::UiTweens::AnchorPosX(*rect, -SlideDistance, SlideDuration));
        if (leaving->CanvasGroup() != nullptr)
            _sequence.Join(Engine::UiTweens::Fade(*leaving->CanvasGroup(), 0.0f, SlideDuration));
        // The callback runs half a second later, when the card may already have been destroyed, so
        // it holds a reference that can be checked and not a bare pointer.
        const Engine::Ref<Engine::GameObject> card(&leaving->gameObject());
        _sequence.AppendCallback(
            [card]
            {
                if (Engine::GameObject* object = card.Get())
                    object->SetActive(false);
            });
        next = _currentOfferIndex + 1;
    }
    // Going past the last card wraps to the first: with 3 cards, index 2 gives 3, which becomes 0.
    _currentOfferIndex = next < static_cast<int>(_offers.size()) ? next : 0;

    SmallOfferView* coming = _offers[static_cast<std::size_t>(_currentOfferIndex)];
    const Engine::Ref<Engine::GameObject> card(&coming->gameObject());
    Engine::RectTransform* rect = coming->RectTransform();
    // The card is activated and moved to the right edge inside the sequence, after the old card
    // has left. The raw rect is used only once the reference shows that its object still exists.
    _sequence.AppendCallback(
        [card, rect]
        {
            if (Engine::GameObject* object = card.Get())
            {
                object->SetActive(true);
                rect->SetAnchoredPosition(Engine::Vector2(SlideDistance, rect->anchoredPosition().y));
            }
        });
    _sequence.Append(Engine::UiTweens::AnchorPosX(*rect, 0.0f, SlideDuration));
    if (coming->CanvasGroup() != nullptr)
        _sequence.Join(Engine::UiTweens::Fade(*coming->CanvasGroup(), 1.0f, SlideDuration));
    _sequence.SetLink(gameObject());
}

void MainScreenOffers::OnEnable()
{
    // The cards are built before the subscriptions, so _hasWheelCard already matches the spins
    // when the handler below first compares them.
    SetOffers();
    if (_shopService == nullptr)
        return;
    _offerRemoved = _shopService->OnOfferRemoved.Add([this] { ShopService_OnOfferRemoved(); });
    // The wheel card comes and goes with the spins left, not only with the next build.
    _shopService->WheelOfLuckAttempts()
        .Subscribe(
            [this](int attempts)
            {
                // A rebuild is needed just when the wheel card must appear or vanish. Going from 3
                // spins to 2 changes nothing, while going from 1 to 0 rebuilds the cards without
                // the wheel.
                if ((attempts != 0) != _hasWheelCard)
                    ShopService_OnOfferRemoved();
            })
        .AddTo(_attempts);
}

void MainScreenOffers::OnDisable()
{
    Clear();
    _attempts.Clear();
    // 0 stands for no connection, as when the screen was enabled without a shop service.
    if (_shopService != nullptr && _offerRemoved != 0)
        _shopService->OnOfferRemoved.Remove(_offerRemoved);
    _offerRemoved = 0;
}

void MainScreenOffers::Load(const LayoutFields& f)
{
    _smallOfferTemplate = f.Template("_smallOfferTemplate");
    if (Engine::GameObject* parent = f.Object("_offersParent"))
        _offersParent = &parent->transform();
    _switchTime = f.Float("_switchTime", _switchTime);
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::HeroOfferSmallContent>;
template class Engine::Injectable<Ostrik::UI::LevelUpOfferSmallContent>;
template class Engine::Injectable<Ostrik::UI::SmallOfferView>;
template class Engine::Injectable<Ostrik::UI::MainScreenOffers>;
