#pragma once

#include <string>

namespace Engine
{

struct WebViewOptions
{
    bool transparent = false;
    bool zoom = true;
    std::string userAgent;  // empty: the platform's own
    int radius = 0;
};

struct WebViewMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// An embedded web view drawn over the game. Only web pages load in it.
class IWebView
{
public:
    virtual ~IWebView() = default;
    virtual void Init(const WebViewOptions& options) = 0;
    virtual void SetTextZoom(int percent) = 0;
    virtual void SetMargins(const WebViewMargins& margins) = 0;
    virtual void SetVisible(bool visible) = 0;
    // False (and nothing loads) for anything but an http or https address.
    virtual bool Load(const std::string& url) = 0;
    virtual void Reload() = 0;
};

// Keeps the state a device's web view would show.
class LocalWebView final : public IWebView
{
public:
    void Init(const WebViewOptions& options) override;
    void SetTextZoom(int percent) override { _textZoom = percent; }
    void SetMargins(const WebViewMargins& margins) override { _margins = margins; }
    void SetVisible(bool visible) override { _visible = visible; }
    bool Load(const std::string& url) override;
    void Reload() override;

    bool Initialized() const noexcept { return _initialized; }
    const WebViewOptions& Options() const noexcept { return _options; }
    int TextZoom() const noexcept { return _textZoom; }
    const WebViewMargins& Margins() const noexcept { return _margins; }
    bool Visible() const noexcept { return _visible; }
    const std::string& Url() const noexcept { return _url; }
    // Page loads so far, reloads included.
    int Loads() const noexcept { return _loads; }

private:
    bool _initialized = false;
    WebViewOptions _options;
    int _textZoom = 100;
    WebViewMargins _margins;
    bool _visible = false;
    std::string _url;
    int _loads = 0;
};

}  // namespace Engine
