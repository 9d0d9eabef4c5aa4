/*
 * These tests check how a frame becomes camera renders: which cameras run and in what order, how
 * events, preparation and passes interleave, and what happens on nesting, failure or a missing
 * pipeline asset. Each sets up cameras, passes or event handlers, renders with Step or a direct
 * call, then compares the command log or lists filled by callbacks. The callbacks write to the
 * test's locals by reference, so those must outlive the last render.
 */
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/AdditionalCameraData.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

using engine::RenderCommandType;
using engine::RenderPassEvent;
using nolt::test::LambdaPass;
using nolt::test::PassFeature;

namespace {

using Steps = std::vector<std::string>;

// A pass that notes its set-up and execution in a shared list.
class NotingPass : public engine::ScriptableRenderPass {
public:
    // The list is kept by reference and must outlive the pass. Passes given the same list show in
    // it how their calls interleave.
    NotingPass(std::string_view name, RenderPassEvent event, Steps& steps) : ScriptableRenderPass(name), out(steps) {
        renderPassEvent = event;
    }
    void Setup(engine::ScriptableRenderer& /*renderer*/) override { out.push_back("setup " + std::string(passName())); }
    void Execute(engine::ScriptableRenderContext& /*context*/, engine::RenderingData& /*data*/) override {
        out.push_back("execute " + std::string(passName()));
    }

private:
    Steps& out;
};

class RenderPipelineManagerTest : public nolt::test::EngineRenderTest {};

// B has the lowest depth of the enabled cameras and comes first; A and C tie at 1 and keep the
// order in which they were added. Off has depth -1 and would lead if being disabled did not
// exclude it.
TEST_F(RenderPipelineManagerTest, FrameRendersEnabledCamerasByDepthKeepingEnableOrderForTies) {
    AddCamera("A", 1);
    AddCamera("B", 0);
    AddCamera("C", 1);
    AddCamera("Off", -1)->SetEnabled(false);
    Step();
    EXPECT_EQ(CamerasBegun(), (Steps{"B", "A", "C"}));
    EXPECT_EQ(engine::RenderCommandLog::OfType(RenderCommandType::EndCamera).size(), 3u);

    // Rendering again without changes gives three entries, not six.
    Step();
    EXPECT_EQ(CamerasBegun().size(), 3u) << "the log is emptied when a frame starts rendering";
}

TEST_F(RenderPipelineManagerTest, CameraRunsEventPreparationGatheringThenPassesByEventWithStandardPassesFirst) {
    Steps steps;
    auto* camera = AddCamera("Main");
    auto* settings = camera->gameObject()->AddComponent<engine::AdditionalCameraData>();
    // This hook is shared by the whole program; the fixture's TearDown puts the saved one back, so
    // the replacement does not reach other tests.
    engine::AdditionalCameraData::prepareRenderHook() = [&steps](engine::AdditionalCameraData&) {
        steps.push_back("prepare");
    };
    const auto begin = engine::RenderPipelineManager::CameraEvent::Handler(
        [&steps](engine::ScriptableRenderContext&, engine::Camera* c) {
            steps.push_back("begin " + c->gameObject()->name());
        });
    engine::RenderPipelineManager::beginCameraRendering().Add(begin);

    auto late = std::make_shared<NotingPass>("standard500", RenderPassEvent::AfterRenderingTransparents, steps);
    auto early = std::make_shared<NotingPass>("standard100", RenderPassEvent::AfterRenderingShadows, steps);
    // Listed with the later event first, so that set-up order and execution order differ: set-up
    // follows this list (500, 100), execution follows the event (100, 500).
    settings->standardPass = {late, early};
    renderer->AddRendererFeature(std::make_shared<PassFeature>(
        "feature", std::vector<std::shared_ptr<engine::ScriptableRenderPass>>{
                       std::make_shared<NotingPass>("feature500a", RenderPassEvent::AfterRenderingTransparents, steps),
                       std::make_shared<NotingPass>("feature500b", RenderPassEvent::AfterRenderingTransparents, steps),
                       std::make_shared<NotingPass>("feature250", RenderPassEvent::BeforeRenderingOpaques, steps)}));
    Step();

    // The preparation hook is expected twice, after the begin event and before the first set-up.
    // Set-up lines appear for the standard passes alone, as the feature just enqueues its own.
    EXPECT_EQ(steps, (Steps{"begin Main", "prepare", "prepare", "setup standard500", "setup standard100",
                            "execute standard100", "execute feature250", "execute standard500", "execute feature500a",
                            "execute feature500b"}));
    // The log also shows the renderer's own draw passes, which write nothing to steps. Among the
    // passes at the 500 event, the standard one leads, then the feature's two in list order.
    EXPECT_EQ(Marks(RenderCommandType::ExecutePass),
              (Steps{"Main:standard100", "Main:feature250", "Main:DrawOpaqueObjects", "Main:DrawTransparentObjects",
                     "Main:standard500", "Main:feature500a", "Main:feature500b"}))
        << "equal events keep enqueue order: camera passes, then features, then the renderer's own";
}

// Three contexts are rendered: the frame with Game, the direct request for Preview, and one with
// no cameras. The end event must come for each, even the empty one.
TEST_F(RenderPipelineManagerTest, EndOfContextGetsItsCamerasAndOtherContextsRenderApart) {
    std::vector<std::vector<std::string>> contexts;
    const auto end = engine::RenderPipelineManager::ContextEvent::Handler(
        [&contexts](engine::ScriptableRenderContext&, std::span<engine::Camera* const> cameras) {
            // Added before the loop, so a context without cameras still leaves an empty entry.
            auto& names = contexts.emplace_back();
            for (auto* camera : cameras) {
                names.push_back(camera->gameObject()->name());
            }
        });
    engine::RenderPipelineManager::endContextRendering().Add(end);
    AddCamera("Game");
    auto* preview = AddCamera("Preview", 0, engine::CameraType::Preview);
    // Disabled so that the frame leaves it out and it can only appear through the Render call
    // below.
    preview->SetEnabled(false);

    Step();
    preview->Render();
    engine::RenderPipelineManager::RenderContext({});

    EXPECT_EQ(contexts, (std::vector<std::vector<std::string>>{{"Game"}, {"Preview"}, {}}));
    EXPECT_EQ(CamerasBegun(), (Steps{"Game", "Preview"})) << "a camera rendered on request renders while disabled";
}

// Mirror is disabled and renders only from the handler of Main's begin event. At that point Main's
// renderer is not drawing yet, so the same renderer can serve the nested camera.
TEST_F(RenderPipelineManagerTest, NestedCameraRendersInsideTheOuterOneAndRecordsTheStateItRanWith) {
    auto* main = AddCamera("Main");
    auto* mirror = AddCamera("Mirror", -100, engine::CameraType::Reflection);
    mirror->SetEnabled(false);
    std::vector<std::string> currentInPasses;
    renderer->AddRendererFeature(std::make_shared<PassFeature>(
        "probe",
        std::vector<std::shared_ptr<engine::ScriptableRenderPass>>{std::make_shared<LambdaPass>(
            "probe", RenderPassEvent::AfterRendering, [&](engine::ScriptableRenderContext&, engine::RenderingData&) {
                currentInPasses.push_back(engine::Camera::current()->gameObject()->name());
            })}));
    const auto begin = engine::RenderPipelineManager::CameraEvent::Handler(
        [&](engine::ScriptableRenderContext& context, engine::Camera* camera) {
            // Limits the nested render to Main; without this, an event raised for Mirror would ask
            // for Mirror again from within its own render.
            if (camera != main) {
                return;
            }
            // Set just around the nested render, so Mirror's log entry must hold the inverted
            // culling and LOD level 1, and Main's must not have the inverted culling.
            engine::RenderSettings::SetInvertCulling(true);
            engine::QualitySettings::SetMaximumLODLevel(1);
            engine::RenderPipelineManager::RenderSingleCamera(context, mirror);
            engine::RenderSettings::SetInvertCulling(false);
            engine::QualitySettings::SetMaximumLODLevel(0);
        });
    engine::RenderPipelineManager::beginCameraRendering().Add(begin);
    Step();

    // Mirror is logged first although Main's render started first, because the begin event comes
    // before Main's own entry.
    EXPECT_EQ(CamerasBegun(), (Steps{"Mirror", "Main"}));
    EXPECT_EQ(currentInPasses, (Steps{"Mirror", "Main"})) << "the outer camera is current again after the nested one";
    const auto begun = engine::RenderCommandLog::OfType(RenderCommandType::BeginCamera);
    EXPECT_TRUE(begun[0]->state.invertCulling);
    EXPECT_EQ(begun[0]->state.maximumLODLevel, 1);
    EXPECT_FALSE(begun[1]->state.invertCulling);
    // After the frame both levels are unwound: no camera is current and the nesting level is back
    // at 0.
    EXPECT_EQ(engine::Camera::current(), nullptr);
    EXPECT_EQ(engine::RenderPipelineManager::renderLevel(), 0);
}

// Here the nested render is asked for from a pass, while the renderer is in the middle of Main. It
// is refused with an exception that is logged, Inner leaves no pass marks, and Main's remaining
// passes still run.
TEST_F(RenderPipelineManagerTest, ACameraRenderedFromInsideAPassOfTheSameRendererIsRefused) {
    auto* main = AddCamera("Main");
    auto* inner = AddCamera("Inner");
    inner->SetEnabled(false);
    nolt::test::EngineLogCapture errors(engine::LogType::Exception);
    renderer->AddRendererFeature(std::make_shared<PassFeature>(
        "nesting", std::vector<std::shared_ptr<engine::ScriptableRenderPass>>{std::make_shared<LambdaPass>(
                       "nest", RenderPassEvent::AfterRenderingOpaques,
                       [&](engine::ScriptableRenderContext& context, engine::RenderingData&) {
                           // The feature belongs to the renderer both cameras use, so this check
                           // would keep the pass from nesting again if Inner did render.
                           if (engine::Camera::current() == main) {
                               engine::RenderPipelineManager::RenderSingleCamera(context, inner);
                           }
                       })}));
    Step();

    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("is already drawing a camera"), std::string::npos) << errors.messages[0];
    EXPECT_EQ(Marks(RenderCommandType::ExecutePass),
              (Steps{"Main:DrawOpaqueObjects", "Main:nest", "Main:DrawTransparentObjects"}))
        << "the outer camera's passes all run";
    EXPECT_EQ(engine::Camera::current(), nullptr);
}

TEST_F(RenderPipelineManagerTest, WithoutAPipelineAssetNothingIsRecorded) {
    AddCamera("Main");
    engine::GraphicsSettings::SetRenderPipelineAsset(nullptr);
    Step();
    EXPECT_TRUE(engine::RenderCommandLog::Commands().empty());

    // The global asset is still null at this point, so a camera in the next frame can only come
    // from the quality level's asset.
    auto levelAsset = std::make_shared<engine::RenderPipelineAsset>("level");
    engine::QualitySettings::SetRenderPipeline(levelAsset);
    Step();
    EXPECT_EQ(CamerasBegun(), (Steps{"Main"})) << "the quality level's asset is used when it has one";
}

// The pass that throws has the earliest event used here and the other a late one, so the second
// flag shows that the camera got past the failure. The report must hold both the exception's text
// and the quoted pass name, and the camera must still be ended.
TEST_F(RenderPipelineManagerTest, AFailingPassIsReportedAndTheCameraGoesOn) {
    nolt::test::EngineLogCapture errors(engine::LogType::Exception);
    bool laterRan = false;
    renderer->AddRendererFeature(std::make_shared<PassFeature>(
        "faults", std::vector<std::shared_ptr<engine::ScriptableRenderPass>>{
                      std::make_shared<LambdaPass>("broken", RenderPassEvent::BeforeRendering,
                                                   [](auto&, auto&) { throw std::runtime_error("no shader"); }),
                      std::make_shared<LambdaPass>("later", RenderPassEvent::AfterRendering,
                                                   [&laterRan](auto&, auto&) { laterRan = true; })}));
    AddCamera("Main");
    Step();

    EXPECT_TRUE(laterRan);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_NE(errors.messages[0].find("no shader"), std::string::npos) << errors.messages[0];
    EXPECT_NE(errors.messages[0].find("\"broken\""), std::string::npos) << errors.messages[0];
    EXPECT_EQ(engine::RenderCommandLog::OfType(RenderCommandType::EndCamera).size(), 1u);
}

} // namespace
