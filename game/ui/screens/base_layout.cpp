/*
 * Keeps the home button, the back button and the title in step with the menu screen on display.
 * Construct waits for the first entry into the main menu, and only then does Init start following
 * the displayed screen. Each change goes through OnScreenChanged, which sets the home button's
 * icon and sound by whether the main menu is shown, then looks up the rest in FrameRows. Clicks go
 * the other way, to the screens and modals services, whose changes come back through the same
 * subscription.
 */
#include "game/ui/screens/base_layout.h"

#include <array>

#include "engine/di/container.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_format.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/modals/modals_service.h"
#include "game/ui/screens/home/hero_preview.h"
#include "game/ui/screens/main_menu_screens_service.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_services.h"

namespace Ostrik::UI
{

namespace
{

// Unchanged leaves a button as the screen before had it, so its look depends on where the player
// came from.
enum class Show : int
{
    Unchanged,
    Hidden,
    Shown,
};

enum class Title : int
{
    Unchanged,
    Empty,
    HeroesUnlocked,
};

// What the frame shows around each screen.
struct FrameRow
{
    UIMenuScreen type;
    Show back;
    Show home;
    Title title;
};

// Found by position: the row at index n serves the screen whose enum value is n, and the type
// member is not read in the lookup. The rows must therefore stay in the order of UIMenuScreen, and
// a new screen needs its row at the matching place.
constexpr std::array<FrameRow, 9> FrameRows{{
    {UIMenuScreen::MainMenu, Show::Hidden, Show::Shown, Title::Empty},
    {UIMenuScreen::UpgradeHero, Show::Shown, Show::Shown, Title::Empty},
    {UIMenuScreen::Heroes, Show::Shown, Show::Shown, Title::HeroesUnlocked},
    {UIMenuScreen::Download, Show::Unchanged, Show::Unchanged, Title::Unchanged},
    {UIMenuScreen::TrophiesRoad, Show::Shown, Show::Shown, Title::Unchanged},
    {UIMenuScreen::Shop, Show::Shown, Show::Shown, Title::Unchanged},
    {UIMenuScreen::Reward, Show::Hidden, Show::Hidden, Title::Empty},
    {UIMenuScreen::UpgradePassive, Show::Unchanged, Show::Unchanged, Title::Unchanged},
    {UIMenuScreen::Survey, Show::Shown, Show::Shown, Title::Unchanged},
}};

void Apply(BaseButton* button, Show show)
{
    if (button != nullptr && show != Show::Unchanged)
        button->SetActive(show == Show::Shown);
}

}  // namespace

void BaseLayout::Construct(IUiUser& userService, ModalsService& modalsService,
                           MainMenuScreensService& screensService, IUiGameLoop& gameLoop)
{
    // Stored before subscribing, because Init uses the screens service without a null check.
    _userService = &userService;
    _modalsService = &modalsService;
    _screensService = &screensService;
    // First() lets Init run once; without it each return to the main menu would add another screen
    // subscription.
    gameLoop.MainMenuEntered()
        .First()
        .Subscribe([this](const Engine::Unit&) { Init(); })
        .AddTo(_subscriptions);
}

void BaseLayout::Init()
{
    if (_heroPreview != nullptr)
        _heroPreview->Init();
    _screensService->DisplayedScreen()
        .Subscribe([this](UIScreen* screen) { OnScreenChanged(screen); })
        .AddTo(_subscriptions);
}

// The button keeps its earlier sound for the frame in which the screen changes. The flag is passed
// by value, so it stays valid across the wait.
Engine::Routine BaseLayout::SetHomeSoundNextFrame(bool mainMenu)
{
    co_await Engine::SkipFrame();
    if (_homeNavigation != nullptr)
        _homeNavigation->SetSound(mainMenu ? SoundId::Menu_Click : SoundId::Menu_exit);
}

void BaseLayout::OnScreenChanged(UIScreen* screen)
{
    if (screen == nullptr)
        return;
    const UIMenuScreen type = screen->Type();
    const bool mainMenu = type == UIMenuScreen::MainMenu;
    StartRoutine(SetHomeSoundNextFrame(mainMenu));
    if (_homeNavigationIconImage != nullptr)
        _homeNavigationIconImage->SetSprite(mainMenu ? _settingIcon : _homeIcon);
    // A screen beyond the table keeps the buttons and title as they are; its icon and sound have
    // been handled by now.
    const auto index = static_cast<std::size_t>(type);
    if (index >= FrameRows.size())
        return;
    const FrameRow& row = FrameRows[index];
    Apply(_returnNavigation, row.back);
    Apply(_homeNavigation, row.home);
    if (_titleText == nullptr || row.title == Title::Unchanged)
        return;
    if (row.title == Title::Empty)
    {
        _titleText->SetText(std::string());
        return;
    }
    // Counted when the screen appears, not followed afterwards. With 3 of 12 heroes available the
    // title ends in "3/12".
    int owned = 0;
    int all = 0;
    if (_userService != nullptr)
        for (const auto& hero : _userService->Heroes())
        {
            ++all;
            owned += hero->IsAvailable().Value() ? 1 : 0;
        }
    _titleText->SetText(Engine::TextFormat::Format("Hero unlocked <color=yellow> {0}/{1}", owned, all));
}

void BaseLayout::OnHomeNavigationClick()
{
    if (_screensService == nullptr)
        return;
    UIScreen* displayed = _screensService->DisplayedScreen().Value();
    // The same button has two jobs: on the main menu it opens the settings, elsewhere it leads
    // back to the main menu, matching the icon set in OnScreenChanged.
    if (displayed != nullptr && displayed->Type() == UIMenuScreen::MainMenu)
    {
        if (_modalsService != nullptr)
            _modalsService->ShowSettings();
        return;
    }
    _screensService->ShowScreen(UIMenuScreen::MainMenu, true);
}

void BaseLayout::OnReturnNavigationClick()
{
    if (_screensService != nullptr)
        _screensService->Back();
}

void BaseLayout::OnBackgroundClick()
{
    OnBackgroundClicked.Invoke();
}

void BaseLayout::Load(const LayoutFields& f)
{
    _returnNavigation = f.Ref<BaseButton>("_returnNavigation");
    _homeNavigation = f.Ref<BaseButton>("_homeNavigation");
    _homeNavigationIconImage = f.Ref<Engine::Image>("_homeNavigationIconImage");
    _homeIcon = f.Sprite("_homeIcon");
    _settingIcon = f.Sprite("_settingIcon");
    _titleText = f.Ref<Engine::Text>("_titleText");
    _heroPreview = f.Ref<HeroPreview>("_heroPreview");
}

}  // namespace Ostrik::UI

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::UI::BaseLayout>;
