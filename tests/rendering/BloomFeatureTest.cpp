/*
 * Checks the bloom effect through the commands it records: how many levels its blur chain has, the
 * textures and blits of each level, and the values handed to the shader. The chain copies the
 * camera colour, pre-samples it at half size, shrinks it level by level, enlarges it again and
 * writes the result back to the camera target. Most tests add the feature and a camera, call Step
 * and inspect the BloomBlur buffer; PrepareScattering is also called directly for values that are
 * not finite.
 */
#include "rendering/BloomFeature.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/GraphicsCaps.h"
#include "engine/render/RenderTexturePool.h"
#include "tests/rendering/EffectTestScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::RenderCommandType;

class BloomFeatureTest : public nolt::test::EffectTest {
protected:
    std::shared_ptr<nolt::BloomFeature> AddBloom(std::shared_ptr<engine::Material> assigned = nullptr) {
        auto feature = std::make_shared<nolt::BloomFeature>();
        feature->material = std::move(assigned);
        renderer->AddRendererFeature(feature);
        return feature;
    }

    engine::Camera* AddCameraOfSize(int width, int height) {
        auto* camera = AddCamera("Main");
        camera->targetTexture =
            std::make_shared<engine::RenderTexture>(engine::RenderTextureDescriptor(width, height), "target");
        return camera;
    }

    // Blits in recording order: the first is the copy of the camera colour, the second the
    // pre-sample, the last the write back to the target.
    static std::vector<const engine::RenderCommand*> BloomBlits() {
        return OfType("BloomBlur", RenderCommandType::Blit);
    }
};

TEST_F(BloomFeatureTest, ChainLengthAndSpreadFollowTheTargetSizeAndScattering) {
    struct Case {
        const char* name;
        int width, height;
        float scattering;
        int levels;
        float spread;
    };
    // The level is log2 of half the larger side, plus scattering, minus 10, held at 1 or more. For
    // 1920 and 7 that is 9.907 + 7 - 10 = 6.907. The whole part, capped at 6, is the chain length,
    // and the spread is 0.5 plus the rest: 1.407. At the cap the rest can exceed 1: scattering 10
    // gives 9.907 and a spread of 4.407. For 2 x 2 the level would be -3, so it is raised to 1 and
    // the spread is 0.5.
    const Case cases[] = {
        {"1920 x 1080 at the default 7", 1920, 1080, 7, 6, 6.907f + 0.5f - 6},
        {"scattering 1: raised to one level", 1920, 1080, 1, 1, 0.5f},
        {"scattering below 1 clamps to 1", 1920, 1080, 0, 1, 0.5f},
        {"scattering 10: capped at six levels", 1920, 1080, 10, 6, 9.907f + 0.5f - 6},
        {"scattering above 10 clamps to 10", 1920, 1080, 25, 6, 9.907f + 0.5f - 6},
        {"256 x 256: exactly four levels", 256, 256, 7, 4, 0.5f},
        {"100 x 60: the larger side counts", 100, 60, 8.5f, 4, 8.5f + std::log2(50.0f) - 10 + 0.5f - 4},
        {"2 x 2: one level of 1 x 1", 2, 2, 7, 1, 0.5f},
        {"1 x 1: never below 1 x 1", 1, 1, 7, 1, 0.5f},
    };
    for (const auto& c : cases) {
        FreshScene();
        auto bloom = AddBloom();
        bloom->settings->scattering = c.scattering;
        AddCameraOfSize(c.width, c.height);
        Step();
        ASSERT_TRUE(bloom->scriptablePass) << c.name;
        EXPECT_EQ(bloom->scriptablePass->bloomCount(), c.levels) << c.name;
        EXPECT_NEAR(engine::Shader::GetGlobalFloat("_BloomSpread"), c.spread, 1e-3f) << c.name;
        // Pre-sample, levels down and as many up, after the full-size copy.
        EXPECT_EQ(BloomBlits().size(), static_cast<std::size_t>(2 * c.levels + 3)) << c.name;
    }
}

TEST_F(BloomFeatureTest, ANonFiniteLevelGivesOneLevelAndHalfSpread) {
    struct Case {
        const char* name;
        float scattering;
        int levels;
        float spread;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    // An ordered comparison with NaN is false, so a clamp alone may let it through; it has to end
    // at one level. Infinities are ordinary for a clamp and land on 10 and 1.
    const Case cases[] = {
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1, 0.5f},
        {"infinite scattering is clamped to 10", inf, 6, 9.907f + 0.5f - 6},
        {"minus infinity is clamped to 1", -inf, 1, 0.5f},
    };
    for (const auto& c : cases) {
        auto settings = std::make_shared<nolt::BloomBlurSettings>();
        settings->scattering = c.scattering;
        // No material is needed, since only the arithmetic runs. The outputs start at -1, which
        // isn't an expected result, so a value left unwritten fails.
        const nolt::BloomPass pass("BloomBlur", settings, nullptr);
        int levels = -1;
        float spread = -1;
        pass.PrepareScattering(std::log2(960.0f), levels, spread);
        EXPECT_EQ(levels, c.levels) << c.name;
        EXPECT_NEAR(spread, c.spread, 1e-3f) << c.name;
    }
    auto settings = std::make_shared<nolt::BloomBlurSettings>();
    const nolt::BloomPass pass("BloomBlur", settings, nullptr);
    int levels = -1;
    float spread = -1;
    // Here the scale itself is infinite and scattering keeps its default. Converting an infinite
    // float to an integer is undefined in C++, so the level must be tested before the conversion.
    pass.PrepareScattering(inf, levels, spread);
    EXPECT_EQ(levels, 1) << "an infinite scale never becomes an integer";
    EXPECT_FLOAT_EQ(spread, 0.5f);
}

TEST_F(BloomFeatureTest, TheChainRunsInOrderWithItsSizesFormatsAndFiltersAndReleasesEverything) {
    // With 4 samples on the asset, a temporary that took over the target's sample count would show
    // up in the check for 1.
    asset->msaaSampleCount = 4;
    AddBloom();
    AddCamera("Main");
    Step();

    // Halving drops the remainder: 135 becomes 67, then 33, 16 and 8. On the way back 8 doubles to
    // 16, 32 and 64, so UpSample4 is 32 high where DownSample4 is 33.
    EXPECT_EQ(Temporaries(), (std::vector<std::string>{
                                 "_BloomSourceCopyTex 1920x1080", "PreSample 960x540", "DownSample1 480x270",
                                 "DownSample2 240x135", "DownSample3 120x67", "DownSample4 60x33", "DownSample5 30x16",
                                 "DownSample6 15x8", "UpSample5 30x16", "UpSample4 60x32", "UpSample3 120x64",
                                 "UpSample2 240x128", "UpSample1 480x256", "UpSample0 960x512"}))
        << "up-samples double the smallest level, so inexact halvings show";
    const auto hdr = engine::GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::HDR);
    for (const auto* get : engine::RenderCommandLog::OfType(RenderCommandType::GetTemporaryRT)) {
        EXPECT_EQ(get->descriptor.graphicsFormat, hdr) << get->name << " takes the camera target's format";
        EXPECT_EQ(get->descriptor.depthBufferBits, 0) << get->name;
        EXPECT_EQ(get->descriptor.msaaSamples, 1) << get->name << ": the camera target has 4 samples";
        const bool copy = get->name == "_BloomSourceCopyTex";
        EXPECT_EQ(get->filter, copy ? engine::FilterMode::Point : engine::FilterMode::Bilinear) << get->name;
    }

    // The number after # is the material pass: 0 pre-sample, 1 down, 2 up, 3 the final write, and
    // -1 a plain copy. Each blit after the first reads what the one before it wrote, so the order
    // can't change.
    EXPECT_EQ(Blits("BloomBlur"),
              (std::vector<std::string>{
                  "CameraTarget>_BloomSourceCopyTex#-1", "_BloomSourceCopyTex>PreSample#0", "PreSample>DownSample1#1",
                  "DownSample1>DownSample2#1", "DownSample2>DownSample3#1", "DownSample3>DownSample4#1",
                  "DownSample4>DownSample5#1", "DownSample5>DownSample6#1", "DownSample6>UpSample5#2",
                  "UpSample5>UpSample4#2", "UpSample4>UpSample3#2", "UpSample3>UpSample2#2", "UpSample2>UpSample1#2",
                  "UpSample1>UpSample0#2", "UpSample0>CameraTarget#3"}));
    // Each up-sample also gets the texture of the level it is heading for, so UpSample5 is paired
    // with DownSample5. The copy is bound last, for the final blit, which overwrites the target it
    // was taken from.
    std::vector<std::string> textures;
    for (const auto* set : OfType("BloomBlur", RenderCommandType::SetGlobalTexture)) {
        textures.push_back(std::string(set->name) + "=" + std::string(set->sourceName));
    }
    EXPECT_EQ(textures, (std::vector<std::string>{"_HigherMipBloomTex=DownSample5", "_HigherMipBloomTex=DownSample4",
                                                  "_HigherMipBloomTex=DownSample3", "_HigherMipBloomTex=DownSample2",
                                                  "_HigherMipBloomTex=DownSample1", "_HigherMipBloomTex=PreSample",
                                                  "_BloomSourceCopyTex=_BloomSourceCopyTex"}))
        << "level 0's higher mip is the pre-sample";

    EXPECT_EQ(CountOf(RenderCommandType::ReleaseTemporaryRT), CountOf(RenderCommandType::GetTemporaryRT));
    EXPECT_EQ(CountOf(RenderCommandType::LeakedTemporaryRT), 0u);
    EXPECT_EQ(engine::RenderTexturePool::boundCount(), 0);
    EXPECT_EQ(engine::CommandBufferPool::activeCount(), 0);
}

TEST_F(BloomFeatureTest, MaterialValuesAndToneMappingFollowTheSettingsOnTheNextFrame) {
    auto bloom = AddBloom();
    AddCamera("Main");
    struct Case {
        const char* name;
        bool ace;
        float threshold, intensity, tone;
    };
    // All three frames use the same feature, so the last one shows that the keyword is also
    // removed again and doesn't stick to the material.
    const Case frames[] = {
        {"defaults", false, 1, 1, 0},
        {"tone mapping switched on", true, 2, 3, 0.25f},
        {"and off again", false, 0.5f, 0, 1},
    };
    for (const auto& f : frames) {
        bloom->settings->enableAce = f.ace;
        bloom->settings->bloomThreshold = f.threshold;
        bloom->settings->bloomIntensity = f.intensity;
        bloom->settings->toneScale = f.tone;
        Step();
        const auto blits = BloomBlits();
        // Index 1 is the pre-sample, the first blit with a material pass; index 0 is the plain
        // copy.
        ASSERT_GE(blits.size(), 2u) << f.name;
        const auto& state = *blits[1]->materialState;
        EXPECT_EQ(state.keywords.contains("_ACEMAP"), f.ace) << f.name;
        EXPECT_FLOAT_EQ(state.floats.at("_AceExposure"), 1.3f) << f.name;
        EXPECT_FLOAT_EQ(state.floats.at("_ToneScale"), f.tone) << f.name;
        EXPECT_FLOAT_EQ(state.floats.at("_LumaScale"), 0.5f) << f.name;
        EXPECT_EQ(state.vectors.at("_BloomThreshold"), (engine::Vector4{f.threshold, 10, 0, 0})) << f.name;
        EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_BloomIntensity"), f.intensity) << f.name;
    }
    EXPECT_EQ(bloom->material->shaderName(), "CustomBloom");
    EXPECT_EQ(bloom->scriptablePass->renderPassEvent, engine::RenderPassEvent::AfterRenderingTransparents);
}

TEST_F(BloomFeatureTest, WithoutItsShaderBloomReportsOnceAndDrawsNothing) {
    missing.insert("CustomBloom");
    auto bloom = AddBloom();
    AddCamera("Main");
    StepFrames(2);
    EXPECT_EQ(bloom->material, nullptr);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("\"CustomBloom\""), std::string::npos) << errors()[0];
    EXPECT_TRUE(InBuffer("BloomBlur").empty());
    EXPECT_EQ(CountOf(RenderCommandType::ReleaseTemporaryRT), CountOf(RenderCommandType::GetTemporaryRT));
    EXPECT_EQ(CountOf(RenderCommandType::LeakedTemporaryRT), 0u);
}

TEST_F(BloomFeatureTest, ACameraWhoseViewportHasNoAreaIsSkippedQuietly) {
    nolt::test::EngineLogCapture exceptions(engine::LogType::Exception);
    nolt::test::EngineLogCapture warnings(engine::LogType::Warning);
    AddBloom();
    AddCamera("NoWidth")->rect = {0, 0, 0, 1};
    AddCamera("NoHeight")->rect = {0.5f, 0.5f, 0.5f, 0};
    AddCamera("Main", 1);
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        EXPECT_EQ(CamerasBegun(), std::vector<std::string>{"Main"}) << "frame " << frame;
        std::set<std::string_view> recorded;
        for (const auto& command : engine::RenderCommandLog::Commands()) {
            recorded.insert(command.camera);
        }
        EXPECT_EQ(recorded, std::set<std::string_view>{"Main"})
            << "frame " << frame << ": nothing for an empty viewport";
        EXPECT_FALSE(BloomBlits().empty()) << "frame " << frame << ": the camera with an area still blooms";
    }
    // The front() calls run only when the expectation fails, because GoogleTest evaluates the
    // streamed message just then, so an empty list is not read.
    EXPECT_TRUE(exceptions.messages.empty()) << exceptions.messages.front();
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(BloomFeatureTest, AnAssignedMaterialIsUsedAndDestroyedWithTheFeature) {
    // Its own shader name tells it apart from a material the feature would make, which uses
    // CustomBloom.
    auto assigned = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("AuthoredBloom"));
    auto bloom = AddBloom(assigned);
    AddCamera("Main");
    Step();
    EXPECT_EQ(lookups, 0) << "an assigned material needs no shader lookup";
    EXPECT_EQ(bloom->scriptablePass->material(), assigned);
    ASSERT_FALSE(BloomBlits().empty());
    EXPECT_EQ(BloomBlits().back()->materialState->shaderName, "AuthoredBloom");

    // Removing the feature destroys even a material handed in from outside, so one material can't
    // be shared with something that outlives the feature. The local pointer keeps the object
    // readable for the check.
    ASSERT_TRUE(renderer->RemoveRendererFeature(bloom.get()));
    EXPECT_TRUE(assigned->IsDestroyed()) << "Dispose destroys the material, assigned or made";
}

} // namespace
