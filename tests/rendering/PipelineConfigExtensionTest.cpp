/*
 * Checks what is done to a game camera just before it draws: copying from a sync camera, choosing
 * between the shared screen texture and the screen, and switching post-processing off. The tests
 * set static switches and hooks, step a frame or render one camera, and read the camera and its
 * settings back. The sync comes first, because it can enable a camera or change its viewport, and
 * the later decisions depend on both.
 */
#include "rendering/PipelineConfigExtension.h"
#include "engine/core/World.h"
#include "engine/render/AdditionalCameraData.h"
#include "rendering/ShaderList.h"
#include "tests/engine/render/RenderTestScene.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using nolt::PipelineConfigExtension;

class PipelineConfigExtensionTest : public nolt::test::RenderTest {
protected:
    // Gives back both parts, since the routing shows on the camera while the flags sit in its
    // settings.
    std::pair<engine::Camera*, engine::AdditionalCameraData*>
    AddGameCamera(const std::string& name, engine::CameraType type = engine::CameraType::Game) {
        auto* camera = AddCamera(name, 0, type);
        return {camera, camera->gameObject()->AddComponent<engine::AdditionalCameraData>()};
    }

    // Compared by pointer with `own`: this one plays the shared screen texture, the other a target
    // that someone gave the camera.
    std::shared_ptr<engine::RenderTexture> agent =
        std::make_shared<engine::RenderTexture>(engine::RenderTextureDescriptor(64, 32), "_screen_agent_");
    std::shared_ptr<engine::RenderTexture> own =
        std::make_shared<engine::RenderTexture>(engine::RenderTextureDescriptor(8, 8), "own");
};

TEST_F(PipelineConfigExtensionTest, NonFinalGameCamerasAreRoutedEachFrame) {
    struct Case {
        const char* name;
        bool useAgent;
        bool hasAgent;
        const char* targetBefore; // "", "agent" or "own"
        const char* targetAfter;
    };
    // What comes and goes is the agent, while a target of the camera's own passes through in both
    // directions. With routing on but no agent made, the camera stays on the screen.
    const Case cases[] = {
        {"routed into the agent", true, true, "", "agent"},
        {"agent in use but none made (quality Low)", true, false, "", ""},
        {"back to the screen", false, true, "agent", ""},
        {"own target kept while routing", true, true, "own", "own"},
        {"own target kept without routing", false, true, "own", "own"},
    };
    for (const auto& c : cases) {
        // The reset keeps cameras of an earlier case out of this one. The pipeline asset is owned
        // by the fixture and outlives the reset, so it can be set again.
        engine::World::Reset();
        engine::GraphicsSettings::SetRenderPipelineAsset(asset);
        auto [camera, data] = AddGameCamera("Scene");
        // Starts as true, or the check after the frame could not tell that it was cleared.
        data->renderPostProcessing = true;
        PipelineConfigExtension::UseScreenAgentRT() = c.useAgent;
        PipelineConfigExtension::ScreenAgentRT() = c.hasAgent ? agent : nullptr;
        // Turns a word of the table into a texture. The empty string gives null, which stands for
        // the screen.
        const auto pick = [&](std::string_view which) {
            return which == "agent" ? agent : which == "own" ? own : nullptr;
        };
        camera->targetTexture = pick(c.targetBefore);
        Step();
        EXPECT_EQ(camera->targetTexture, pick(c.targetAfter)) << c.name;
        EXPECT_FALSE(data->renderPostProcessing) << c.name << ": non-final game cameras draw without post-processing";
        const auto begun = engine::RenderCommandLog::OfType(engine::RenderCommandType::BeginCamera);
        ASSERT_EQ(begun.size(), 1u) << c.name;
        // The table holds char pointers, so one side is made a std::string to compare text and not
        // addresses. The empty case is taken first because pick() returns null for it, and a null
        // target is logged as "CameraTarget".
        EXPECT_EQ(begun[0]->targetName, c.targetAfter == std::string("") ? "CameraTarget" : pick(c.targetAfter)->name())
            << c.name << ": the camera draws where it was routed in the same frame";
    }
}

TEST_F(PipelineConfigExtensionTest, ANewResolutionsAgentReplacesTheOneCamerasDrewInto) {
    auto [camera, data] = AddGameCamera("Scene");
    PipelineConfigExtension::UseScreenAgentRT() = true;
    // This test never assigns ScreenAgentRT itself: the agent it expects comes from setting a
    // resolution with routing switched on.
    nolt::ShaderList::SetResolution(1280, 720);
    Step();
    // Holding on to the old texture keeps its address in use, so the new agent can't get the same
    // one and the comparison below means something.
    const auto old = camera->targetTexture;
    ASSERT_TRUE(old);

    nolt::ShaderList::SetResolution(1920, 1080);
    Step();
    EXPECT_EQ(camera->targetTexture, PipelineConfigExtension::ScreenAgentRT());
    EXPECT_NE(camera->targetTexture, old);
    EXPECT_EQ(camera->pixelWidth(), 1920);
}

TEST_F(PipelineConfigExtensionTest, FinalCameraDrawsToTheScreenEveryFrameAndKeepsItsSettings) {
    auto [camera, data] = AddGameCamera("UI");
    data->m_IsFinalCamera = true;
    data->renderPostProcessing = true;
    PipelineConfigExtension::UseScreenAgentRT() = true;
    PipelineConfigExtension::ScreenAgentRT() = agent;
    int updates = 0;
    PipelineConfigExtension::CameraDataUpdateAct() = [&updates](engine::AdditionalCameraData&) { ++updates; };
    for (int frame = 0; frame < 2; ++frame) {
        // Set again in each round, because the frame before cleared it. Clearing it just once
        // would fail in frame 1.
        camera->targetTexture = own;
        Step();
        EXPECT_EQ(camera->targetTexture, nullptr) << "frame " << frame;
    }
    EXPECT_TRUE(data->renderPostProcessing);
    EXPECT_EQ(updates, 0);
}

TEST_F(PipelineConfigExtensionTest, OnlyEnabledGameCamerasReachTheUpdateHook) {
    std::vector<std::string> updated;
    PipelineConfigExtension::CameraDataUpdateAct() = [&updated](engine::AdditionalCameraData& data) {
        updated.push_back(data.gameObject()->name());
    };
    PipelineConfigExtension::UseScreenAgentRT() = true;
    PipelineConfigExtension::ScreenAgentRT() = agent;
    AddGameCamera("Game");
    auto [preview, previewData] = AddGameCamera("Preview", engine::CameraType::Preview);
    auto [sceneView, sceneData] = AddGameCamera("SceneView", engine::CameraType::SceneView);
    // If the preview camera were treated as a game camera, this flag would be cleared, as it is
    // for the cameras in the routing table.
    previewData->renderPostProcessing = true;
    Step();

    EXPECT_EQ(updated, (std::vector<std::string>{"Game", "Game"})) << "preparation runs twice per camera";
    // Routing is on and an agent exists, so a null target shows that these two types were left
    // alone.
    EXPECT_EQ(preview->targetTexture, nullptr);
    EXPECT_EQ(sceneView->targetTexture, nullptr);
    EXPECT_TRUE(previewData->renderPostProcessing);
}

TEST_F(PipelineConfigExtensionTest, SyncCameraCopiesItsViewAndEnabledFlagFirst) {
    auto* sync = AddCamera("Sync");
    sync->fieldOfView = 35;
    sync->nearClipPlane = 0.5f;
    sync->farClipPlane = 300;
    sync->orthographic = true;
    sync->rect = {0, 0, 0.5f, 0.5f};
    sync->SetAspect(1.5f);
    auto [camera, data] = AddGameCamera("Follower");
    data->m_SyncCamera = sync;
    // Disabled on purpose. Only the sync can turn it on, and only an enabled camera is routed, so
    // the two checks together prove the order of the steps.
    camera->SetEnabled(false);
    PipelineConfigExtension::UseScreenAgentRT() = true;
    PipelineConfigExtension::ScreenAgentRT() = agent;

    // Step() would pass over a disabled camera, so it is rendered by hand.
    camera->Render();
    EXPECT_TRUE(camera->enabled()) << "a disabled camera becomes enabled with its sync camera";
    EXPECT_EQ(camera->fieldOfView, 35);
    EXPECT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_EQ(camera->farClipPlane, 300);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->rect, sync->rect);
    EXPECT_EQ(camera->aspect(), 1.5f);
    EXPECT_EQ(camera->targetTexture, agent) << "then it is routed as an enabled game camera";

    engine::Object::Destroy(sync->gameObject());
    // This frame has to get through preparation while the settings still refer to a camera that is
    // gone.
    Step();
    EXPECT_FALSE(data->m_SyncCamera) << "the sync camera is held weakly";
}

TEST_F(PipelineConfigExtensionTest, AViewportIsJudgedAfterTheSyncCameraGaveItsOwn) {
    // A viewport without area keeps a camera from drawing. In the first case 0 x 0 becomes 1 x 1
    // and Follower draws. In the second 1 x 1 becomes 1 x 0, and a height of zero is enough to
    // skip it.
    const struct {
        const char* name;
        engine::Rect own, synced;
        bool draws;
    } cases[] = {
        {"none of its own, an area from the sync camera", {0, 0, 0, 0}, {0, 0, 1, 1}, true},
        {"an area of its own, none from the sync camera", {0, 0, 1, 1}, {0, 0, 1, 0}, false},
    };
    for (const auto& c : cases) {
        engine::World::Reset();
        engine::GraphicsSettings::SetRenderPipelineAsset(asset);
        auto* sync = AddCamera("Sync");
        sync->rect = c.synced;
        auto [camera, data] = AddGameCamera("Follower");
        camera->rect = c.own;
        data->m_SyncCamera = sync;
        Step();
        const auto begun = CamerasBegun();
        // The sync camera has a viewport of its own and may draw or not, so only Follower is
        // counted.
        EXPECT_EQ(std::ranges::count(begun, "Follower"), c.draws ? 1 : 0) << c.name;
    }
}

} // namespace
