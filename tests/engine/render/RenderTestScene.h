#pragma once
// A scene for render tests: a fresh world with a global pipeline asset and its renderer, cameras
// made on demand, a pass that runs a test's function, a feature that enqueues given passes, and
// readers of the frame's command log.

#include "engine/app/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/AdditionalCameraData.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/RenderCommandLog.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "tests/support/FreshWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nolt::test {

class LambdaPass : public engine::ScriptableRenderPass {
public:
    using Body = std::function<void(engine::ScriptableRenderContext&, engine::RenderingData&)>;

    LambdaPass(std::string_view name, engine::RenderPassEvent event, Body body = {})
        : ScriptableRenderPass(name), run(std::move(body)) {
        renderPassEvent = event;
    }
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override {
        if (run) {
            run(context, renderingData);
        }
    }

private:
    Body run;
};

class PassFeature : public engine::ScriptableRendererFeature {
public:
    explicit PassFeature(std::string name, std::vector<std::shared_ptr<engine::ScriptableRenderPass>> list = {})
        : ScriptableRendererFeature(std::move(name)), passes(std::move(list)) {}

    void Create() override { ++created; }
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& /*renderingData*/) override {
        for (const auto& pass : passes) {
            renderer.EnqueuePass(pass);
        }
    }

    std::vector<std::shared_ptr<engine::ScriptableRenderPass>> passes;
    int created = 0;
};

// Collects the engine log's messages of one kind, each with its trace, while it lives.
class EngineLogCapture {
public:
    explicit EngineLogCapture(engine::LogType kind)
        : handler([this, kind](const std::string& text, const std::string& trace, engine::LogType type) {
              if (type == kind) {
                  messages.push_back(trace.empty() ? text : text + "\n" + trace);
              }
          }) {
        engine::Debug::AddLogMessageReceived(handler);
    }
    ~EngineLogCapture() { engine::Debug::RemoveLogMessageReceived(handler); }
    EngineLogCapture(const EngineLogCapture&) = delete;
    EngineLogCapture& operator=(const EngineLogCapture&) = delete;

    std::vector<std::string> messages;

private:
    engine::Debug::LogMessageHandler handler;
};

// Switches a behaviour off in LateUpdate: after every Update of the frame, before its rendering.
class LateSwitch : public engine::Behaviour {
public:
    void LateUpdate() override {
        if (target) {
            target->SetEnabled(false);
        }
    }
    engine::Behaviour* target = nullptr;
};

class RenderTest : public FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        asset = std::make_shared<engine::RenderPipelineAsset>("pipeline");
        asset->AddRenderer(std::make_shared<engine::ScriptableRenderer>());
        renderer = &asset->GetRenderer(-1);
        engine::GraphicsSettings::SetRenderPipelineAsset(asset);
    }

    engine::Camera* AddCamera(const std::string& name, float depth = 0,
                              engine::CameraType type = engine::CameraType::Game) {
        auto* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        camera->depth = depth;
        camera->cameraType = type;
        return camera;
    }

    // The pipeline's marks and commands of one kind, as "camera:name" texts in order.
    static std::vector<std::string> Marks(engine::RenderCommandType type) {
        std::vector<std::string> marks;
        for (const auto* command : engine::RenderCommandLog::OfType(type)) {
            marks.push_back(std::string(command->camera) + ":" + std::string(command->name));
        }
        return marks;
    }

    static std::vector<std::string> CamerasBegun() {
        std::vector<std::string> cameras;
        for (const auto* command : engine::RenderCommandLog::OfType(engine::RenderCommandType::BeginCamera)) {
            cameras.emplace_back(command->camera);
        }
        return cameras;
    }

    std::shared_ptr<engine::RenderPipelineAsset> asset;
    engine::ScriptableRenderer* renderer = nullptr;
};

// For the platform's own tests: the preparation hook that the effects library installs is taken
// out, so the pipeline prepares cameras by itself.
class EngineRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        savedHook = std::exchange(engine::AdditionalCameraData::prepareRenderHook(), nullptr);
    }
    void TearDown() override {
        engine::AdditionalCameraData::prepareRenderHook() = savedHook;
        RenderTest::TearDown();
    }

private:
    engine::AdditionalCameraData::PrepareRenderHook savedHook;
};

} // namespace nolt::test
