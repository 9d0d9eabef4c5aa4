/*
 * Runs the blur feature in a small render scene and checks it by the commands the frame log kept,
 * not by pixels. A test adds the feature and a camera, steps a frame and then reads back the
 * temporaries, vectors, blits and samples recorded for it. Table cases begin with a fresh scene,
 * so the cameras and features of one case can't show up in the next.
 */
#include "rendering/BlurFeature.h"
#include "engine/app/Screen.h"
#include "engine/render/CommandBufferPool.h"
#include "tests/rendering/EffectTestScene.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderCommandType;

class BlurFeatureTest : public nolt::test::EffectTest {
protected:
    // The renderer shares ownership of the feature, so a test that doesn't need to look at it may
    // ignore the result.
    std::shared_ptr<nolt::BlurFeature> AddBlur(int count = 3, float size = 3) {
        auto feature = std::make_shared<nolt::BlurFeature>();
        feature->blurCount = count;
        feature->blurSize = size;
        renderer->AddRendererFeature(feature);
        return feature;
    }

    // The readers filter the log by this name, so commands in a buffer of another name go unseen.
    // Temporaries() is the exception and looks at all buffers.
    static constexpr std::string_view buffer = "Unnamed command buffer";
};

TEST_F(BlurFeatureTest, TexturesComeFromTheScreenSize) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::string> temporaries;
    };
    // The first texture is half the screen and the second a quarter, with each side held at 16 or
    // more: 40 x 20 gives 20 x 10 and 10 x 5, which become 20 x 16 and 16 x 16.
    const Case cases[] = {
        {"100 x 100", 100, 100, {"_BlurredRT 50x50", "_TemporaryRT 25x25"}},
        {"1920 x 1080", 1920, 1080, {"_BlurredRT 960x540", "_TemporaryRT 480x270"}},
        {"never below 16", 40, 20, {"_BlurredRT 20x16", "_TemporaryRT 16x16"}},
    };
    for (const auto& c : cases) {
        FreshScene();
        AddBlur();
        auto* camera = AddCamera("Main");
        // A 64 x 64 target matches no screen size in the table. Sizes derived from it would start
        // at 32 x 32 and fail in each case.
        camera->targetTexture =
            std::make_shared<engine::RenderTexture>(engine::RenderTextureDescriptor(64, 64), "target");
        engine::Screen::SetResolution(c.width, c.height);
        Step();
        EXPECT_EQ(Temporaries(), c.temporaries) << c.name << ": the screen decides, not the camera target";
        for (const auto* get : OfType(buffer, RenderCommandType::GetTemporaryRT)) {
            EXPECT_EQ(get->descriptor.colorFormat(), engine::RenderTextureFormat::ARGB32) << c.name;
            EXPECT_EQ(get->descriptor.depthBufferBits, 0) << c.name;
            EXPECT_EQ(get->filter, engine::FilterMode::Bilinear) << c.name;
        }
        EXPECT_EQ(Blits(buffer).front(), "target>_BlurredRT#0") << c.name;
        EXPECT_EQ(Blits(buffer).back(), "_BlurredRT>target#3") << c.name;
    }
}

TEST_F(BlurFeatureTest, TheLoopWidensItsStepEachRoundAndReleasesBothTextures) {
    struct Case {
        const char* name;
        int count;
        float size;
        std::vector<engine::Vector4> parameters;
    };
    // In the expected vectors x starts at the size and grows by 1 each round, and y is minus x
    // divided by the screen's aspect. On 400 x 200, round three of size 3 has x = 3 + 2 = 5 and y
    // = -5 / 2 = -2.5.
    const Case cases[] = {
        {"three rounds of size 3 on a 2:1 screen", 3, 3, {{3, -1.5f, 0, 0}, {4, -2, 0, 0}, {5, -2.5f, 0, 0}}},
        {"one round of size 0.5", 1, 0.5f, {{0.5f, -0.25f, 0, 0}}},
        {"no rounds: down-copy and final copy only", 0, 3, {}},
    };
    for (const auto& c : cases) {
        FreshScene();
        AddBlur(c.count, c.size);
        AddCamera("Main");
        engine::Screen::SetResolution(400, 200);
        Step();
        std::vector<engine::Vector4> parameters;
        for (const auto* set : OfType(buffer, RenderCommandType::SetGlobalVector)) {
            EXPECT_EQ(set->name, "_BlurParameter") << c.name;
            parameters.push_back(set->value);
        }
        EXPECT_EQ(parameters, c.parameters) << c.name;
        // One down-copy, two blits per round and one final copy: three rounds make 8 blits, no
        // rounds make 2.
        std::vector<std::string> blits{"CameraTarget>_BlurredRT#0"};
        for (int i = 0; i < c.count; ++i) {
            blits.insert(blits.end(), {"_BlurredRT>_TemporaryRT#1", "_TemporaryRT>_BlurredRT#2"});
        }
        blits.emplace_back("_BlurredRT>CameraTarget#3");
        EXPECT_EQ(Blits(buffer), blits) << c.name;
        const auto all = InBuffer(buffer);
        // front() and back() below need at least one command, so an empty buffer has to end the
        // test here.
        ASSERT_FALSE(all.empty()) << c.name;
        EXPECT_EQ(all.front()->type, RenderCommandType::BeginSample) << c.name;
        EXPECT_EQ(all.front()->name, "BlurPass") << c.name;
        EXPECT_EQ(all.back()->type, RenderCommandType::EndSample) << c.name;
        // Two releases are expected even with no rounds, where the second texture is never drawn
        // to.
        EXPECT_EQ(OfType(buffer, RenderCommandType::ReleaseTemporaryRT).size(), 2u) << c.name;
        EXPECT_EQ(CountOf(RenderCommandType::LeakedTemporaryRT), 0u) << c.name;
        EXPECT_EQ(engine::CommandBufferPool::activeCount(), 0) << c.name;
    }
}

TEST_F(BlurFeatureTest, EveryCameraIsBlurredAtTheFeaturesEvent) {
    auto feature = std::make_shared<nolt::BlurFeature>();
    feature->passEvent = engine::RenderPassEvent::BeforeRenderingPostProcessing;
    renderer->AddRendererFeature(feature);
    AddCamera("A", 0);
    AddCamera("B", 1);
    Step();
    EXPECT_EQ(Marks(RenderCommandType::ExecutePass),
              (std::vector<std::string>{"A:DrawOpaqueObjects", "A:DrawTransparentObjects", "A:BlurPass",
                                        "B:DrawOpaqueObjects", "B:DrawTransparentObjects", "B:BlurPass"}));
    EXPECT_EQ(feature->renderPass->renderPassEvent, engine::RenderPassEvent::BeforeRenderingPostProcessing);
    EXPECT_EQ(feature->material->shaderName(), "Blur");
}

TEST_F(BlurFeatureTest, WithoutItsShaderTheBlurReportsOnceAndDrawsNothing) {
    // The shader getter looks into this set at each lookup, so the name has to be there before the
    // feature asks.
    missing.insert("Blur");
    auto feature = AddBlur();
    AddCamera("Main");
    // Two frames, because a report made each frame would leave two messages.
    StepFrames(2);
    EXPECT_EQ(feature->material, nullptr);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("\"Blur\""), std::string::npos) << errors()[0];
    EXPECT_TRUE(InBuffer(buffer).empty());
}

} // namespace
