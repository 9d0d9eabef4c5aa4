/*
 * Runs the world frame by frame: RunFrame updates time, drains queued main-thread work, then runs
 * hooks and component callbacks in a fixed order. Run repeats that in real time until a quit is
 * requested, while Step runs one frame and first advances a manual clock. Hooks and component
 * callbacks go through RunGuarded, so an exception is logged and the frame goes on. Destroyed
 * objects stay in the list until sweepDestroyed erases them.
 */
#include "engine/core/Engine.h"

#include "engine/app/Debug.h"
#include "engine/app/Input.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/render/RenderPipelineManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

Engine::Engine() : frameClock(std::make_unique<WallClock>()) {
    // The thread that first calls Instance becomes the main thread.
    MainThreadQueue::SetMainThread(std::this_thread::get_id());
    ResetState();
}

void Engine::UseManualClock() {
    frameClock = std::make_unique<ManualClock>();
    // The new clock counts from another start, so the baseline moves with it; otherwise the next
    // delta would span two unrelated counts.
    times.startSeconds = frameClock->Seconds();
    times.lastFrameSeconds = times.startSeconds;
}

void Engine::UseWallClock() {
    frameClock = std::make_unique<WallClock>();
    times.startSeconds = frameClock->Seconds();
    times.lastFrameSeconds = times.startSeconds;
}

ManualClock* Engine::manualClock() const {
    return dynamic_cast<ManualClock*>(frameClock.get());
}

void Engine::Step(float dt) {
    if (auto* manual = manualClock()) {
        manual->Advance(dt);
    }
    RunFrame();
}

void Engine::RunFrame() {
    updateTime();
    MainThreadQueue::Instance().Drain();
    runHooks(FrameStage::Network);
    // Start has a pass of its own: with A and B both pending, B's Start runs before A's Update.
    forEachActiveComponent([](Component& c) { c.runStartIfPending(); });
    forEachActiveComponent([this](Component& c) { RunGuarded("Update", c, [&c] { c.Update(); }); });
    // Routines run between the two update passes, so LateUpdate sees what both Update and the
    // routines changed.
    scheduler.Tick();
    forEachActiveComponent([this](Component& c) { RunGuarded("LateUpdate", c, [&c] { c.LateUpdate(); }); });
    RunGuarded("rendering", [] { RenderPipelineManager::RenderFrame(); });
    runHooks(FrameStage::Render);
    GUI::BeginPass();
    forEachActiveComponent([this](Component& c) { RunGuarded("OnGUI", c, [&c] { c.OnGUI(); }); });
    GUI::EndPass();
    runHooks(FrameStage::EndOfFrame);
    Input::EndFrame();
    sweepDestroyed();
}

int Engine::Run() {
    using namespace std::chrono;
    // Leaves the time spent on setup before Run out of the first delta.
    times.lastFrameSeconds = frameClock->Seconds();
    auto next = steady_clock::now();
    while (!quitFlag) {
        RunFrame();
        const int fps = Screen::targetFrameRate() > 0 ? Screen::targetFrameRate() : 60;
        next += duration_cast<steady_clock::duration>(duration<double>(1.0 / fps));
        const auto now = steady_clock::now();
        // After a long frame the schedule restarts from now. At 60 fps a 50 ms frame ends about 33
        // ms late, and without this the next frames would run unslept to catch up.
        if (next < now) {
            next = now;
        }
        std::this_thread::sleep_until(next);
    }
    shutdown();
    return exitCode;
}

void Engine::RequestQuit(int code) {
    // The current frame still runs to its end; Run then leaves its loop and shuts down.
    quitFlag = true;
    exitCode = code;
}

int Engine::AddFrameHook(FrameStage stage, std::function<void()> hook) {
    // ResetState does not reset the id counter, so an id from before a reset cannot remove a newer
    // hook.
    hooks.push_back({++lastHookId, stage, std::move(hook)});
    return lastHookId;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

bool Engine::RunGuarded(std::string_view context, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e, "at " + std::string(context));
    } catch (...) {
        Debug::LogError("Exception: unknown error\nat " + std::string(context));
    }
    return false;
}

bool Engine::RunGuarded(std::string_view context, const Object& where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e, "at " + std::string(context) + " of \"" + where.name() + "\"");
    } catch (...) {
        Debug::LogError("Exception: unknown error\nat " + std::string(context) + " of \"" + where.name() + "\"");
    }
    return false;
}

void Engine::LoadScene(std::string name) {
    for (auto* object : Objects()) {
        // Only roots are tested, so this loop passes over a child whatever its own persistence.
        if (!object->IsPersistent() && !object->transform()->parent()) {
            Object::Destroy(object);
        }
    }
    sweepDestroyed();
    currentScene = std::move(name);
}

// The pointers are borrowed: the next sweep may free objects behind them.
std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> list;
    list.reserve(objects.size());
    for (const auto& object : objects) {
        if (!object->IsDestroyed()) {
            list.push_back(object.get());
        }
    }
    return list;
}

void Engine::SendApplicationPause(bool paused) {
    forEachActiveComponent([this, paused](Component& c) {
        RunGuarded("OnApplicationPause", c, [&c, paused] { c.OnApplicationPause(paused); });
    });
}

void Engine::DestroyAllObjects() {
    const auto all = Objects();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Object::Destroy(*it);
    }
    sweepDestroyed();
    // Also drops objects that callbacks created during the loop, which the snapshot does not hold.
    objects.clear();
    scheduler.Clear();
    MainThreadQueue::Instance().Clear();
}

// Leaves the clock and the objects alone; DestroyAllObjects removes the latter.
void Engine::ResetState() {
    times = TimeState{};
    times.startSeconds = frameClock->Seconds();
    times.lastFrameSeconds = times.startSeconds;
    hooks.clear();
    currentScene = "Main";
    quitFlag = false;
    exitCode = 0;
}

void Engine::addObject(std::shared_ptr<GameObject> object) {
    objects.push_back(std::move(object));
}

void Engine::updateTime() {
    const double now = frameClock->Seconds();
    // A clock that reads earlier than last frame gives 0, never a negative delta.
    const auto elapsed = static_cast<float>(std::max(0.0, now - times.lastFrameSeconds));
    times.lastFrameSeconds = now;
    ++times.frameCount;
    times.unscaledDeltaTime = elapsed;
    times.unscaledTime += elapsed;
    // At timeScale 0.5 a 0.02 s frame adds 0.01 to time and 0.02 to unscaledTime.
    times.deltaTime = elapsed * times.timeScale;
    times.time += times.deltaTime;
}

void Engine::runHooks(FrameStage stage) {
    // The copy lets a hook add or remove hooks: an added one waits for a later pass, a removed one
    // may still run in this one.
    const auto snapshot = hooks;
    for (const auto& hook : snapshot) {
        if (hook.stage == stage) {
            RunGuarded("frame hook", hook.run);
        }
    }
}

void Engine::forEachActiveComponent(const std::function<void(Component&)>& fn) {
    // The count is taken up front, so objects added by fn wait for the next pass.
    const std::size_t objectCount = objects.size();
    for (std::size_t i = 0; i < objectCount; ++i) {
        // A copy, because adding objects can reallocate the list and would leave a reference
        // dangling.
        const auto object = objects[i];
        if (!object->activeInHierarchy()) {
            continue;
        }
        const std::size_t componentCount = object->components.size();
        for (std::size_t j = 0; j < componentCount && j < object->components.size(); ++j) {
            const auto component = object->components[j];
            // Checked right before the call, since an earlier callback in this pass may have
            // disabled or destroyed the component.
            if (component->isActiveAndEnabled() && !component->IsDestroyed()) {
                fn(*component);
            }
        }
    }
}

void Engine::sweepDestroyed() {
    // A component can be destroyed while its object lives on, so the objects are swept as well.
    for (const auto& object : objects) {
        object->sweepDestroyedComponents();
    }
    std::erase_if(objects, [](const auto& o) { return o->IsDestroyed(); });
}

void Engine::shutdown() {
    forEachActiveComponent(
        [this](Component& c) { RunGuarded("OnApplicationQuit", c, [&c] { c.OnApplicationQuit(); }); });
    // Saved last, so preferences set in OnApplicationQuit are written too.
    PlayerPrefs::Save();
}

} // namespace engine
