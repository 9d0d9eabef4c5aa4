/*
 * Keeps requested addresses in call order plus a shown flag; Show ignores its arguments.
 */
#include "engine/webview/WebView.h"

namespace engine {

void WebView::Load(std::string url) {
    urls.push_back(std::move(url));
}

void WebView::Show(bool /*fade*/, Edge /*edge*/, float /*duration*/) {
    shown = true;
}

void WebView::Hide() {
    shown = false;
}

} // namespace engine
