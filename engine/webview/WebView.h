#pragma once
// An in-app web page over the game. Headless: it records its settings, the pages asked for and
// whether it is shown; the page events fire when the front end (or a test) reports page progress
// through the Raise* calls. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace engine {

class WebView : public Behaviour {
public:
    struct Settings {
        bool backButtonEnabled = false;
        bool allowFileAccessFromFileURLs = false;
        bool showSpinnerWhileLoading = false;
        bool useWideViewPort = false;
        bool loadWithOverviewMode = false;
        bool horizontalScrollBarEnabled = true;
        bool verticalScrollBarEnabled = true;
        Color backgroundColor{1, 1, 1, 1};
    };
    enum class Edge { None, Top, Left, Bottom, Right };

    Settings settings;

    Event<const std::string&> OnPageStarted;            // url
    Event<const std::string&, int> OnPageFinished;      // url, status code
    Event<const std::string&, int> OnPageErrorReceived; // error message, error code

    void Load(std::string url);
    void Show(bool fade = false, Edge edge = Edge::None, float duration = 0.4f);
    void Hide();

    [[nodiscard]] const std::vector<std::string>& loadedUrls() const { return urls; }
    [[nodiscard]] bool isShown() const { return shown; }

    void RaisePageStarted(const std::string& url) { OnPageStarted.Invoke(url); }
    void RaisePageFinished(const std::string& url, int statusCode) { OnPageFinished.Invoke(url, statusCode); }
    void RaisePageError(const std::string& message, int code) { OnPageErrorReceived.Invoke(message, code); }

private:
    std::vector<std::string> urls;
    bool shown = false;
};

} // namespace engine
