/*
 * Shows web pages above a navigation bar in the main menu. Start must run before the first page is
 * shown, since it initialises the view and reserves the bar's height. After that, ShowPage and
 * ClosePage switch the page and its bar together.
 */
#include "game/ui/screens/web_view_controller.h"

#include "engine/core/game_object.h"
#include "engine/di/container.h"
#include "engine/math/mathf.h"
#include "engine/services/web_view.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_layout.h"

namespace Ostrik
{

void WebViewController::Start()
{
    if (_webNavigation != nullptr)
        _webNavigation->SetActive(false);
    if (_webView == nullptr)
        return;
    _webView->Init(Engine::WebViewOptions{});
    _webView->SetTextZoom(100);
    _webView->SetVisible(false);
    // The page ends where the navigation bar begins.
    float barHeight = 0.0f;
    if (_webNavigation != nullptr)
        if (auto* rect = _webNavigation->GetComponent<Engine::RectTransform>())
            barHeight = rect->rect().height;
    // Only the last margin is set, from the bar's height: 120 gives 120, and no bar gives 0.
    _webView->SetMargins({0, 0, 0, static_cast<int>(Engine::Mathf::RoundHalfEven(barHeight))});
}

void WebViewController::ShowPage(const std::string& url)
{
    // When the load is refused nothing is switched on, so the bar does not appear without its
    // page.
    if (_webView == nullptr || !_webView->Load(url))
        return;
    _webView->SetVisible(true);
    if (_webNavigation != nullptr)
        _webNavigation->SetActive(true);
}

void WebViewController::ClosePage()
{
    if (_webView != nullptr)
        _webView->SetVisible(false);
    if (_webNavigation != nullptr)
        _webNavigation->SetActive(false);
}

void WebViewController::ReloadPage()
{
    if (_webView != nullptr)
        _webView->Reload();
}

void WebViewController::Load(const UI::LayoutFields& f)
{
    _webNavigation = f.Object("_webNavigation");
}

}  // namespace Ostrik

// Injected wherever its vtable is emitted.
template class Engine::Injectable<Ostrik::WebViewController>;
