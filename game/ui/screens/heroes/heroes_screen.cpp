/*
 * Builds one card for each hero in the user's list and keeps the cards matched to that list by
 * position. The screen creates the cards in Start, then binds them again whenever the displayed
 * screen is the heroes screen. Binding writes the parts that stay fixed until the next display and
 * subscribes the others to the hero's own values. A click goes the other way: the card passes its
 * stored hero id to the displayed hero service, then asks the screens service for the upgrade
 * screen.
 */
#include "game/ui/screens/heroes/heroes_screen.h"

#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "game/core/meta/displayed_hero_service.h"
#include "game/core/meta/hero.h"
#include "game/core/meta/user.h"
#include "game/core/meta/user_service.h"
#include "game/ui/core_ports.h"
#include "game/ui/kit/async_image.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/screens/screen_widgets.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

using Widgets::Show;
using Widgets::Write;

// --- HeroCard ---

void HeroCard::Construct(MainMenuScreensService& screensService,
                         Assets::Scripts::Services::DisplayedHeroService& displayedHeroService,
                         IUiSound& audioService)
{
    _screensService = &screensService;
    _displayedHeroService = &displayedHeroService;
    _audioService = &audioService;
}

void HeroCard::Init(const std::shared_ptr<Ostrik::Hero>& hero)
{
    // A card is bound many times, so the previous hero's subscriptions go first; otherwise that
    // hero could still switch this card's overlay and new mark. A null hero stops right after this
    // and leaves the card looking as it did.
    _subscriptions.Clear();
    if (!hero)
        return;
    _heroId = hero->Id();
    if (_nameText != nullptr)
        _nameText->SetText(hero->Name());
    if (_lockedText != nullptr)
        _lockedText->SetText(hero->Data().LockedText().value_or(""));

    // Ownership at binding time only: the next display binds again.
    const bool owned = hero->IsAvailable().Value();
    if (_cardsBar != nullptr)
        _cardsBar->gameObject().SetActive(owned);
    Show(_locker, !owned);
    Show(_lockText, !owned);

    // When the layout gave no sprite for this rarity, the image keeps the one it already has.
    if (_background != nullptr)
        for (const HeroCardBackground& background : _cardBackgrounds)
            if (background.Rarity == hero->Rarity().Value())
            {
                _background->SetSprite(background.Sprite);
                break;
            }

    // Unlike the locker and the lock text above, the overlay follows ownership for as long as the
    // card stays bound.
    hero->IsAvailable()
        .Subscribe([this](bool available) { Show(_lockedOverlay, !available); })
        .AddTo(_subscriptions);
    // The callback is held by the hero's own observable, so a strong capture could make the hero
    // keep itself alive.
    const std::weak_ptr<Ostrik::Hero> weak = hero;
    hero->IsViewed()
        .Subscribe(
            [this, weak](bool viewed)
            {
                const auto shown = weak.lock();
                // The mark needs both conditions: owned and not viewed shows it, while a locked
                // hero stays unmarked even if never viewed.
                Show(_newIcon, shown && shown->IsAvailable().Value() && !viewed);
            })
        .AddTo(_subscriptions);

    if (_portrait != nullptr)
        if (const Data::Portrait* portrait = hero->Data().Portrait())
            _portrait->SetImage(portrait->address.value_or(""));
    if (_cardsBar != nullptr)
        _cardsBar->SetValues(CoreHero(hero));
}

void HeroCard::OnButtonClick()
{
    if (_audioService != nullptr)
        _audioService->Play(SoundId::Menu_Click);
    // The hero is chosen before the screen is opened, so whatever reads the displayed hero on
    // opening finds this one and not the one shown before.
    if (_displayedHeroService != nullptr)
        _displayedHeroService->ShowHero(_heroId);
    if (_screensService != nullptr)
        _screensService->ShowUpgradeHeroScreen();
}

void HeroCard::Load(const LayoutFields& f)
{
    _rankBar = f.Ref<RankBar>("_rankBar");
    _cardsBar = f.Ref<CardsBar>("_cardsBar");
    _locker = f.Object("_locker");
    _background = f.Ref<Engine::Image>("_background");
    _portrait = f.Ref<AsyncImage>("_portrait");
    _newIcon = f.Object("_newIcon");
    _lockText = f.Object("_lockText");
    _nameText = f.Ref<Engine::Text>("_nameText");
    _lockedOverlay = f.Object("_lockedOverlay");
    _lockedText = f.Ref<Engine::Text>("_lockedText");
    // One sprite per rarity, each under the rarity's name.
    _cardBackgrounds.clear();
    const char* names[] = {"Common", "Rare", "Epic", "Legendary", "Chromatic"};
    // The index is cast straight to the rarity, so the names must stay in the enum's numeric
    // order: i = 1 looks up "_cardBackgrounds.Rare" and stores it as rarity 1. A key the layout
    // lacks adds no entry.
    for (int i = 0; i < 5; ++i)
    {
        const std::string key = std::string("_cardBackgrounds.") + names[i];
        if (f.Has(key))
            _cardBackgrounds.push_back({static_cast<Ostrik::Rarity>(i), f.Sprite(key)});
    }
}

// --- HeroesScreen ---

void HeroesScreen::Construct(UserService& userService, HeroCard::Factory& heroCardFactory,
                             MainMenuScreensService& screensService)
{
    _userService = &userService;
    _heroCardFactory = &heroCardFactory;
    _screensService = &screensService;
}

void HeroesScreen::Start()
{
    // The cards must exist before the subscription, because UpdateInfo only binds cards already in
    // the list. InitCards appends without clearing, so a second call would double them.
    InitCards();
    if (_screensService == nullptr)
        return;
    _screensService->DisplayedScreen()
        .Subscribe(
            [this](UIScreen* screen)
            {
                if (screen != nullptr && screen->Type() == UIMenuScreen::Heroes)
                    UpdateInfo();
            })
        .AddTo(_subscriptions);
}

void HeroesScreen::InitCards()
{
    if (_userService == nullptr || !_userService->User() || _heroCardFactory == nullptr || !_cardTemplate ||
        _heroCardParent == nullptr)
        return;
    // A copy: the user's list is replaced at every re-sort.
    const auto heroes = _userService->User()->Heroes();
    for (const auto& hero : heroes)
    {
        HeroCard* card = _heroCardFactory->Create(*_cardTemplate, _heroCardParent);
        Engine::Transform& t = card->transform();
        // Puts the new card at its parent's origin at unit scale, whatever offset or scale the
        // template carried.
        t.SetLocalPosition(Engine::Vector3::zero());
        t.SetLocalScale(Engine::Vector3::one());
        card->Init(hero);
        _heroCards.push_back(card);
    }
}

void HeroesScreen::UpdateInfo()
{
    if (_userService == nullptr || !_userService->User())
        return;
    const auto heroes = _userService->User()->Heroes();
    // The shorter list ends the loop: with 12 cards and 10 heroes, cards 0 to 9 are bound and the
    // last two are left alone.
    for (std::size_t i = 0; i < heroes.size() && i < _heroCards.size(); ++i)
        _heroCards[i]->Init(heroes[i]);
}

void HeroesScreen::Load(const LayoutFields& f)
{
    LoadScreen(f);
    _cardTemplate = f.Template("_heroCardTemplate");
    Engine::GameObject* parent = f.Object("_heroCardParent");
    _heroCardParent = parent != nullptr ? &parent->transform() : nullptr;
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::HeroCard>;
template class Engine::Injectable<Ostrik::UI::HeroesScreen>;
