#pragma once
// The frame loop and the scene it steps. One frame: time update, main-thread queue, network
// pump, Start and Update of behaviours, routine scheduler, LateUpdate, rendering of the enabled
// cameras (RenderPipelineManager), render hooks, GUI pass (OnGUI, recorded by GUI), end of frame
// (the frame's touches end, destroyed objects leave the scene). Anything a callback throws is
// caught and reported to the engine log as an exception, and the frame goes on. Main thread only.

#include "engine/core/Clock.h"
#include "engine/core/RoutineScheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class FrameStage { Network, Render, EndOfFrame };

class Engine {
public:
    static Engine& Instance();

    // The manual clock moves only by Step; the wall clock is for programs.
    void UseManualClock();
    void UseWallClock();
    [[nodiscard]] const Clock& clock() const { return *frameClock; }
    // Null when the wall clock is in use.
    [[nodiscard]] ManualClock* manualClock() const;

    // Advances the manual clock by dt seconds and runs one frame.
    void Step(float dt);
    // Runs one frame with the time the clock gives.
    void RunFrame();
    // Runs frames at the target frame rate until Quit; returns the quit code.
    int Run();
    void RequestQuit(int code);
    [[nodiscard]] bool quitRequested() const { return quitFlag; }
    [[nodiscard]] int quitCode() const { return exitCode; }

    int AddFrameHook(FrameStage stage, std::function<void()> hook);
    void RemoveFrameHook(int id);

    [[nodiscard]] RoutineScheduler& routines() { return scheduler; }

    // Runs fn, reporting anything it throws to the engine log under the context's name;
    // false when it threw.
    bool RunGuarded(std::string_view context, const std::function<void()>& fn);
    bool RunGuarded(std::string_view context, const Object& where, const std::function<void()>& fn);

    // Destroys every object that is not kept through scene loads.
    void LoadScene(std::string name);
    [[nodiscard]] const std::string& sceneName() const { return currentScene; }
    [[nodiscard]] std::vector<GameObject*> Objects() const;
    void SendApplicationPause(bool paused);

    // Fresh-world support: every object gone, clock, time and hooks back to their start.
    void DestroyAllObjects();
    void ResetState();

    struct TimeState {
        float time = 0, unscaledTime = 0, deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        int frameCount = 0;
        double startSeconds = 0, lastFrameSeconds = -1;
    };
    [[nodiscard]] const TimeState& timeState() const { return times; }
    void SetTimeScale(float scale) { times.timeScale = scale < 0 ? 0 : scale; }

private:
    friend class GameObject;
    Engine();
    void addObject(std::shared_ptr<GameObject> object);
    void updateTime();
    void runHooks(FrameStage stage);
    void forEachActiveComponent(const std::function<void(Component&)>& fn);
    void sweepDestroyed();
    void shutdown();

    std::unique_ptr<Clock> frameClock;
    TimeState times;
    std::vector<std::shared_ptr<GameObject>> objects;
    RoutineScheduler scheduler;
    struct Hook {
        int id;
        FrameStage stage;
        std::function<void()> run;
    };
    std::vector<Hook> hooks;
    int lastHookId = 0;
    std::string currentScene = "Main";
    bool quitFlag = false;
    int exitCode = 0;
};

} // namespace engine
