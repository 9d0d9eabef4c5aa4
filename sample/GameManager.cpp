#include "sample/GameManager.h"

#include "engine/app/Application.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "engine/hotcode/CodeModuleHost.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTextField.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltResManager.h"
#include "startup/NoltBackFileList.h"
#include "startup/NoltConfigManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltLanguageFileList.h"
#include "startup/NoltLuaManager.h"

namespace sample {

namespace {
// Runs on the system's task manager: the module sees the launcher's singletons.
engine::Coroutine firstFrame() {
    nolt::Debuger::Log("GameManager running on the task manager");
    co_yield nullptr;
    nolt::Debuger::Log("GameManager first frame after Initialize");
}

// The sample bundle of the build-in container: a greeting text and a prefab of the bundle's name.
// Sync: the launcher ends soon after the entry returns.
void showSampleBundle() {
    nolt::NoltResManager::Singleton().Request(
        "sample_hello", nolt::NoltResManager::Callback([](const std::string& name) {
            auto& resources = nolt::NoltResManager::Singleton();
            const auto greeting = resources.GetLoadedObj<engine::TextAsset>(name, "greeting");
            const auto object = resources.GetLoadedObj<engine::GameObject>(name);
            nolt::Debuger::Log("GameManager got from the bundle " + name,
                               greeting ? std::string(greeting->text()) : std::string("no greeting"),
                               object ? object->name() : std::string("no object"));
        }),
        nolt::ResPriority::Sync);
}
std::string textOf(const std::vector<std::uint8_t>* bytes) {
    if (!bytes) {
        return "missing";
    }
    std::string text(bytes->begin(), bytes->end());
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// One script of the script package and one configuration table, as the game reads them.
void readScriptAndTable() {
    auto& scripts = nolt::NoltLuaManager::Singleton();
    scripts.LoadScripts();
    nolt::Debuger::Log("GameManager read the script main", textOf(scripts.GetLuaBytes("Scripts/main.lua")));
    nolt::Debuger::Log("GameManager read the table item",
                       textOf(nolt::NoltConfigManager::Singleton().LoadBean("item")));
}

// The sample game has nothing to play: it ends once the background set is in and no language
// download runs, or after a while.
constexpr float kBackgroundLimit = 60;

// The game's loading line while it waits: the language table's text for the game over a bar of
// the background bytes that are in, unmeasured until the download has begun.
class LoadingWindow {
public:
    LoadingWindow() {
        window->name = "GameLoadingWindow";
        bar->SetValue(-1);
        window->AddChild(bar);
        auto tip = std::make_shared<engine::ui::GTextField>();
        tip->SetText(nolt::NoltLanguageConfig::loading());
        window->AddChild(tip);
        engine::ui::GRoot::inst().AddChild(window);
    }
    ~LoadingWindow() { window->Dispose(); }
    LoadingWindow(const LoadingWindow&) = delete;
    LoadingWindow& operator=(const LoadingWindow&) = delete;

    void Show(std::int64_t loaded, std::int64_t total) const {
        bar->SetValue(total > 0 ? 100 * static_cast<double>(loaded) / static_cast<double>(total) : -1);
    }

private:
    std::shared_ptr<engine::ui::GComponent> window = std::make_shared<engine::ui::GComponent>();
    std::shared_ptr<engine::ui::GProgressBar> bar = std::make_shared<engine::ui::GProgressBar>();
};

engine::Coroutine endAfterBackgroundDownload() {
    const float begun = engine::Time::realtimeSinceStartup();
    auto& back = nolt::NoltBackFileList::Singleton();
    const auto& language = nolt::NoltLanguageFileList::Singleton();
    const LoadingWindow loading;
    while (!(back.downloadStarted && back.isAllLoaded()) || language.IsDownloading()) {
        if (engine::Time::realtimeSinceStartup() - begun > kBackgroundLimit) {
            nolt::Debuger::Err("GameManager: the background download did not finish, the sample game ends");
            engine::Application::Quit(0);
            co_return;
        }
        co_yield engine::WaitRealtime(0.1f);
        if (back.downloadStarted) {
            loading.Show(back.getLoadedSize(), back.totalSize());
        }
    }
    nolt::Debuger::Log("GameManager: the background set is in", back.totalSize());
    // One frame more, so the bar is seen whole.
    loading.Show(back.totalSize(), back.totalSize());
    co_yield nullptr;
    engine::Application::Quit(0);
}

// The optional resources come in the background while the game runs, when the version
// configuration names a background list; the program then keeps running until they are in.
void startBackgroundDownload(nolt::NoltCoroutineManager& tasks) {
    auto& back = nolt::NoltBackFileList::Singleton();
    if (back.urlList.empty()) {
        nolt::Debuger::Log("GameManager: no background list");
        return;
    }
    engine::CodeModuleHost::RequestKeepRunning();
    back.CheckUpdate([] { nolt::NoltBackFileList::Singleton().BeginBackDownload(); }, false);
    tasks.startCoroutine(endAfterBackgroundDownload());
}
} // namespace

void GameManager::Initialize(engine::GameObject* launcher, bool debug) {
    nolt::Debuger::Log("GameManager.Initialize received", launcher ? launcher->name() : std::string("Null"), debug);
    auto* tasks = nolt::NoltCoroutineManager::Singleton();
    if (!tasks) {
        nolt::Debuger::Err("GameManager found no task manager");
        return;
    }
    tasks->startCoroutine(firstFrame());
    readScriptAndTable();
    showSampleBundle();
    startBackgroundDownload(*tasks);
}

} // namespace sample
