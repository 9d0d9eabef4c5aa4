#pragma once
// The component on the first scene's launcher object. Its wake-up step prepares the process-wide
// services, the UI fonts and the screen and shows the splash; the splash's end starts the
// start-up sequence, whose completion starts the hand-over routine: load the hot-update module
// and its metadata, then call public static "Initialize" of "GameManager" with the launcher's
// scene object and debugMode. Each phase runs once per process. Main thread only.
//
// The hand-over's progress is kept for the program that hosts the loop: a failed hand-over ends
// with its error in the engine log and in handOverError(), never silently.

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderPipelineAsset.h"

#include <memory>
#include <string>

namespace nolt {

class GameLauncher final : public engine::Behaviour {
public:
    enum class HandOverStage { NotStarted, Running, Entered, Finished, Failed };

    explicit GameLauncher(bool debugMode = false, std::shared_ptr<engine::RenderPipelineAsset> pipelineAsset = nullptr);

    bool debugMode;
    std::shared_ptr<engine::RenderPipelineAsset> pipelineAsset;

    // 4 in a fresh world.
    static int& CompatibleFlag();
    // The object that holds the web view, made by the first ShowWebView.
    static engine::Handle<engine::GameObject>& webViewObject();

    void Awake() override;

    void initManager();
    void updateRes();
    void launchGame();
    engine::Coroutine launchGameModule();

    static void ShowWebView(const std::string& url);

    // Running from the start of the hand-over, Entered just before the module's entry is called,
    // Finished after the one frame that follows its return, Failed when any step threw.
    [[nodiscard]] static HandOverStage handOverStage();
    [[nodiscard]] static const std::string& handOverError();

    static constexpr const char* kGameTypeName = "GameManager";
    static constexpr const char* kGameEntryName = "Initialize";
    static constexpr const char* kWebViewObjectName = "[WebView]";

private:
    void enterGameModule();
};

} // namespace nolt
