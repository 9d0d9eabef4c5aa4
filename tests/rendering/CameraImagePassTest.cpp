/*
 * Checks that passes listed in a camera's settings reach the renderer along with the passes of its
 * features. The tests fill standardPass, step a frame and compare the ExecutePass marks, which
 * read as camera name and pass name in the order of execution.
 */
#include "rendering/CameraImagePass.h"
#include "engine/render/AdditionalCameraData.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderPassEvent;

// Counts its Setup calls, and takes the event after transparents so that it ties with the feature
// pass it is tested against.
class CountingImagePass : public nolt::CameraImagePass {
public:
    explicit CountingImagePass(std::string_view name) : CameraImagePass(name) {
        renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    }
    void Setup(engine::ScriptableRenderer& /*renderer*/) override { ++setups; }
    int setups = 0;
};

class CameraImagePassTest : public nolt::test::RenderTest {
protected:
    engine::AdditionalCameraData* AddCameraWithData(const std::string& name) {
        return AddCamera(name)->gameObject()->AddComponent<engine::AdditionalCameraData>();
    }
};

TEST_F(CameraImagePassTest, CameraPassesAreSetUpAndRunBeforeFeaturePassesOfTheSameEvent) {
    auto* data = AddCameraWithData("Main");
    auto blur = std::make_shared<CountingImagePass>("UIBlur");
    data->standardPass = {blur, blur};
    // This pass has the same event as the camera's pass, so the event value can't decide the order
    // seen below.
    renderer->AddRendererFeature(std::make_shared<nolt::test::PassFeature>(
        "Bloom", std::vector<std::shared_ptr<engine::ScriptableRenderPass>>{std::make_shared<nolt::test::LambdaPass>(
                     "BloomBlur", RenderPassEvent::AfterRenderingTransparents)}));
    Step();

    EXPECT_EQ(blur->setups, 2) << "a pass listed twice is set up and enqueued twice";
    EXPECT_EQ(Marks(engine::RenderCommandType::ExecutePass),
              (std::vector<std::string>{"Main:DrawOpaqueObjects", "Main:DrawTransparentObjects", "Main:UIBlur",
                                        "Main:UIBlur", "Main:BloomBlur"}));
}

TEST_F(CameraImagePassTest, FreedPassesAndCamerasWithoutSettingsAddNothing) {
    auto* data = AddCameraWithData("Main");
    // Has no AdditionalCameraData, so there is no list to read and just the two standard passes
    // may run.
    AddCamera("Bare");
    auto kept = std::make_shared<nolt::CameraImagePass>("kept");
    {
        // This scope holds the only owner of the pass. At its closing brace the first list entry
        // expires, before the frame reads the list.
        auto freed = std::make_shared<nolt::CameraImagePass>("freed");
        data->standardPass = {freed, kept};
    }
    Step();
    EXPECT_EQ(Marks(engine::RenderCommandType::ExecutePass),
              (std::vector<std::string>{"Main:DrawOpaqueObjects", "Main:kept", "Main:DrawTransparentObjects",
                                        "Bare:DrawOpaqueObjects", "Bare:DrawTransparentObjects"}))
        << "the default event of a pass is after opaques (300), and the list holds passes weakly";
}

} // namespace
