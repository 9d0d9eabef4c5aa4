#include "sample/GameManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Coroutine.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltResManager.h"
#include "startup/NoltBackFileList.h"
#include "startup/NoltConfigManager.h"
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

// The optional resources come in the background while the game runs, when the version
// configuration names a background list.
void startBackgroundDownload() {
    auto& back = nolt::NoltBackFileList::Singleton();
    if (back.urlList.empty()) {
        nolt::Debuger::Log("GameManager: no background list");
        return;
    }
    back.CheckUpdate([] { nolt::NoltBackFileList::Singleton().BeginBackDownload(); }, false);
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
    startBackgroundDownload();
}

} // namespace sample
