#include "startup/GameLauncher.h"

#include "engine/app/Debug.h"
#include "engine/app/Screen.h"
#include "engine/assets/Font.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "engine/hotcode/BindingFlags.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/ui/DynamicFont.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/ShaderConfig.h"
#include "engine/ui/UIConfig.h"
#include "engine/webview/WebView.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/TaskExt.h"
#include "rendering/PipelineRes.h"
#include "resources/BibResources.h"
#include "startup/GameSDK.h"
#include "startup/HotCodeApp.h"
#include "startup/HotCodeError.h"
#include "startup/NoltGameSplash.h"
#include "startup/NoltStartupManager.h"

#include <exception>

namespace nolt {

namespace {
struct HandOver {
    GameLauncher::HandOverStage stage = GameLauncher::HandOverStage::NotStarted;
    std::string error;
};

struct State {
    HandOver handOver;
    engine::Handle<engine::GameObject> webViewObject;
    int CompatibleFlag = 4;
};

State& state() {
    return engine::ResetState<State>();
}

HandOver& handOver() {
    return state().handOver;
}

void registerFont(const char* assetPath, const char* fontName) {
    auto font = BibResources::Load<engine::Font>(assetPath);
    engine::ui::FontManager::RegisterFont(std::make_shared<engine::ui::DynamicFont>(fontName, std::move(font)),
                                          fontName);
}
} // namespace

GameLauncher::GameLauncher(bool debugMode, std::shared_ptr<engine::RenderPipelineAsset> pipelineAsset)
    : debugMode(debugMode), pipelineAsset(std::move(pipelineAsset)) {}

void GameLauncher::Awake() {
    if (pipelineAsset) {
        engine::GraphicsSettings::SetRenderPipelineAsset(pipelineAsset);
    }
    TaskExt::Init();
    Debuger::Log(engine::Time::realtimeSinceStartup(), "GameLauncher wake up, CompatibleFlag", CompatibleFlag());
    engine::Screen::targetFrameRate() = 60;
    Debuger::SetEnabled(true);
    engine::Debug::AddLogMessageReceived(&Debuger::OnSystemLog);
    engine::ui::ShaderConfig::Get() = &BibResources::FindShader;
    PipelineRes::shaderGetter() = &BibResources::FindShader;
    engine::ui::UIConfig::defaultFont() = "FZYaSong-B-GBK";
    registerFont("Fonts/SIYUANHEITI", "Source Han Sans CN");
    registerFont("Fonts/FZYaSong-B-GBK", "FZYaSong-B-GBK");
    GameSDK::Singleton().FullNotchScreen();
    initManager();
    engine::Screen::orientation() = engine::ScreenOrientation::AutoRotation;
    engine::Screen::autorotateToLandscapeLeft() = true;
    engine::Screen::autorotateToLandscapeRight() = true;
    engine::Screen::autorotateToPortrait() = false;
    engine::Screen::autorotateToPortraitUpsideDown() = false;
    engine::Screen::sleepTimeout() = engine::SleepTimeout::NeverSleep;
    Debuger::Log("GameLauncher wake up end");
    NoltGameSplash::Show([this] { updateRes(); });
}

void GameLauncher::initManager() {
    gameObject()->AddComponent<NoltCoroutineManager>();
}

void GameLauncher::updateRes() {
    NoltStartupManager::Singleton().Start([this] { launchGame(); }, debugMode);
}

void GameLauncher::launchGame() {
    StartCoroutine(launchGameModule());
}

engine::Coroutine GameLauncher::launchGameModule() {
    engine::Debug::Log("launchGameModule start at " + std::to_string(engine::Time::realtimeSinceStartup()) + " s");
    handOver().stage = HandOverStage::Running;
    try {
        enterGameModule();
    } catch (const std::exception& error) {
        handOver() = {HandOverStage::Failed, error.what()};
        throw;
    }
    co_yield nullptr;
    handOver().stage = HandOverStage::Finished;
}

void GameLauncher::enterGameModule() {
    HotCodeApp::Run();
    const auto* type = HotCodeApp::gameAss->GetType(kGameTypeName);
    if (!type) {
        throw HotCodeError(std::string("game module has no type ") + kGameTypeName);
    }
    const auto* entry = type->GetMethod(kGameEntryName, engine::BindingFlags::Public | engine::BindingFlags::Static);
    if (!entry) {
        throw HotCodeError(std::string("type ") + kGameTypeName + " has no public static " + kGameEntryName);
    }
    handOver().stage = HandOverStage::Entered;
    entry->Invoke(gameObject(), debugMode);
}

int& GameLauncher::CompatibleFlag() {
    return state().CompatibleFlag;
}

engine::Handle<engine::GameObject>& GameLauncher::webViewObject() {
    return state().webViewObject;
}

void GameLauncher::ShowWebView(const std::string& url) {
    if (!webViewObject()) {
        auto* host = engine::GameObject::Create(kWebViewObjectName);
        engine::GameObject::DontDestroyOnLoad(host);
        webViewObject() = host;
    }
    for (auto* old : webViewObject()->GetComponents<engine::WebView>()) {
        engine::Object::Destroy(old);
    }
    auto* view = webViewObject()->AddComponent<engine::WebView>();
    view->settings.backButtonEnabled = true;
    view->settings.allowFileAccessFromFileURLs = true;
    view->settings.showSpinnerWhileLoading = true;
    view->settings.useWideViewPort = true;
    view->settings.loadWithOverviewMode = true;
    view->settings.horizontalScrollBarEnabled = false;
    view->settings.verticalScrollBarEnabled = false;
    view->settings.backgroundColor = {1, 1, 1, 1};
    view->OnPageStarted.Add([](const std::string& pageUrl) { Debuger::Log("OnPageStarted -- " + pageUrl); });
    view->OnPageFinished.Add([](const std::string& pageUrl, int statusCode) {
        Debuger::Log("OnPageFinished -- " + pageUrl + " --" + std::to_string(statusCode));
    });
    view->OnPageErrorReceived.Add([](const std::string& message, int code) {
        Debuger::Log("OnPageErrorReceived -- " + message + " --" + std::to_string(code));
    });
    view->Load(url);
    view->Show(false, engine::WebView::Edge::None, 0.0f);
}

GameLauncher::HandOverStage GameLauncher::handOverStage() {
    return handOver().stage;
}

const std::string& GameLauncher::handOverError() {
    return handOver().error;
}

} // namespace nolt
