/*
 * Keeps a web view's options, address and load count in memory, without showing a page.
 */
#include "engine/services/web_view.h"

#include "engine/services/links.h"

namespace Engine
{

void LocalWebView::Init(const WebViewOptions& options)
{
    _options = options;
    _initialized = true;
}

bool LocalWebView::Load(const std::string& url)
{
    // A refused address leaves the previous page and the count as they were.
    if (!IsWebLink(url))
        return false;
    _url = url;
    ++_loads;
    return true;
}

void LocalWebView::Reload()
{
    // Before the first accepted Load there is no page to reload.
    if (!_url.empty())
        ++_loads;
}

}  // namespace Engine
