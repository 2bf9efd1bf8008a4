#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/di/lifecycle.h"

namespace Engine
{
class IWebView;
}

namespace Ostrik
{

namespace UI
{
class LayoutFields;
}

// The main menu's embedded web view and the navigation bar drawn under it; hidden until a page is shown.
class WebViewController final : public Engine::Component, public Engine::Injectable<WebViewController>
{
public:
    void Construct(Engine::IWebView& webView) { _webView = &webView; }

    void ShowPage(const std::string& url);
    void ClosePage();
    void ReloadPage();

    void Start() override;
    void Load(const UI::LayoutFields& f);

private:
    Engine::IWebView* _webView = nullptr;
    Engine::GameObject* _webNavigation = nullptr;
};

}  // namespace Ostrik
