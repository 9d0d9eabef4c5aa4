/*
 * These tests record command buffers inside a render pass, then read the frame's command log, the
 * global shader state and the texture pool to see what execution did. The fixture adds one pass on
 * the first recording; it takes a buffer from the pool, passes it to the current test function,
 * executes it and gives it back. The frame is rendered before RecordInFrame returns, so assertions
 * follow that call. The tests of sizes and of the buffer pool need no frame and use buffers
 * directly.
 */
#include "engine/render/CommandBufferPool.h"
#include "engine/render/ProfilingScope.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/RenderingUtils.h"
#include "engine/render/Shader.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

using engine::CommandBuffer;
using engine::RenderCommandType;
using engine::RenderPassEvent;
using engine::Shader;

namespace {

// Runs the test's recording in a pass of camera "Main", executing the buffer it fills.
class CommandBufferTest : public nolt::test::EngineRenderTest {
protected:
    // Stores the function and renders one frame that runs it. The feature and the camera are made
    // on the first call only, so a second call in the same test sends the new function through the
    // same pass instead of recording twice. The function stays stored afterwards: a bare Step
    // later in the test would call it again with whatever it captured.
    void RecordInFrame(std::function<void(CommandBuffer&, engine::ScriptableRenderContext&)> record) {
        recorder = std::move(record);
        if (!feature) {
            feature = std::make_shared<nolt::test::PassFeature>(
                "recorder",
                std::vector<std::shared_ptr<engine::ScriptableRenderPass>>{std::make_shared<nolt::test::LambdaPass>(
                    "record", RenderPassEvent::AfterRendering,
                    [this](engine::ScriptableRenderContext& context, engine::RenderingData&) {
                        CommandBuffer* cmd = engine::CommandBufferPool::Get("Recorded");
                        recorder(*cmd, context);
                        // Execution has to come before the release, because a released buffer is
                        // emptied before the pool hands it out again.
                        context.ExecuteCommandBuffer(*cmd);
                        engine::CommandBufferPool::Release(cmd);
                    })});
            renderer->AddRendererFeature(feature);
            AddCamera("Main");
        }
        Step();
    }

    // Expects exactly one logged command of the type. EXPECT_EQ does not stop the test, so at() is
    // what turns an empty result into an exception rather than a bad read. The reference points
    // into the log, which is emptied when the next frame starts rendering, so read it before
    // another Step.
    static const engine::RenderCommand& Only(RenderCommandType type) {
        const auto found = engine::RenderCommandLog::OfType(type);
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }

    // The pass reads this through the fixture when it executes, which is why replacing it is
    // enough to change what the next frame records.
    std::function<void(CommandBuffer&, engine::ScriptableRenderContext&)> recorder;
    std::shared_ptr<nolt::test::PassFeature> feature;
};

// Three requests end up on two textures: _B gets the one _A gave back, and _C gets a second. The
// log's sourceName identifies the pooled texture, while targetName is the shader name it was bound
// to.
TEST_F(CommandBufferTest, TemporaryTexturesArePooledByDescriptorAndFilter) {
    const int a = Shader::PropertyToID("_A"), b = Shader::PropertyToID("_B"), c = Shader::PropertyToID("_C");
    RecordInFrame([&](CommandBuffer& cmd, auto&) {
        cmd.GetTemporaryRT(a, 64, 64);
        cmd.ReleaseTemporaryRT(a);
        cmd.GetTemporaryRT(b, 64, 64);
        cmd.GetTemporaryRT(c, 64, 64, 0, engine::FilterMode::Bilinear);
        cmd.ReleaseTemporaryRT(b);
        cmd.ReleaseTemporaryRT(c);
    });
    const auto gets = engine::RenderCommandLog::OfType(RenderCommandType::GetTemporaryRT);
    ASSERT_EQ(gets.size(), 3u);
    EXPECT_EQ(gets[0]->sourceName, gets[1]->sourceName) << "a released texture serves an equal request";
    EXPECT_NE(gets[1]->sourceName, gets[2]->sourceName) << "another filter needs another texture";
    EXPECT_EQ(gets[1]->targetName, "_B");
    // Releasing unbinds a name but keeps its texture in the pool, so no names are bound while two
    // textures remain.
    EXPECT_EQ(engine::RenderTexturePool::boundCount(), 0);
    EXPECT_EQ(engine::RenderTexturePool::textureCount(), 2);

    RecordInFrame([&](CommandBuffer& cmd, auto&) {
        cmd.GetTemporaryRT(a, 64, 64);
        cmd.ReleaseTemporaryRT(a);
    });
    EXPECT_EQ(engine::RenderTexturePool::textureCount(), 2) << "steady frames reuse the pool";
}

// _Released is the control: both names are requested alike, but just _Kept is missing its release,
// so one log entry and one warning are expected. The capture is made before the frame because it
// collects messages only while it lives.
TEST_F(CommandBufferTest, ATextureHeldPastItsCameraIsReleasedAndReported) {
    nolt::test::EngineLogCapture warnings(engine::LogType::Warning);
    RecordInFrame([](CommandBuffer& cmd, auto&) {
        cmd.GetTemporaryRT(Shader::PropertyToID("_Kept"), 32, 32);
        cmd.GetTemporaryRT(Shader::PropertyToID("_Released"), 32, 32);
        cmd.ReleaseTemporaryRT(Shader::PropertyToID("_Released"));
    });

    EXPECT_EQ(engine::RenderTexturePool::boundCount(), 0);
    const auto& leaked = Only(RenderCommandType::LeakedTemporaryRT);
    EXPECT_EQ(leaked.name, "_Kept");
    EXPECT_EQ(leaked.camera, "Main");
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_EQ(warnings.messages[0],
              "Temporary render texture \"_Kept\" was still held at the end of camera \"Main\"; released");
}

// The request itself must throw, before any buffer is executed, and the message must contain the
// texture's name in quotes. The cases cover a zero width, a zero height and two negative sizes.
TEST_F(CommandBufferTest, SizesBelowOneAreRefusedAtRecording) {
    struct Case {
        int width, height;
    };
    CommandBuffer cmd("sizes");
    for (const auto& c : {Case{0, 16}, Case{16, 0}, Case{-1, -1}}) {
        try {
            cmd.GetTemporaryRT(Shader::PropertyToID("_Tiny"), c.width, c.height);
            ADD_FAILURE() << c.width << " x " << c.height << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"_Tiny\""), std::string::npos) << e.what();
        }
    }
    // A refused request must leave no command behind, so the buffer is still empty after three
    // attempts.
    EXPECT_TRUE(cmd.empty());
    EXPECT_THROW(engine::RenderTexture(engine::RenderTextureDescriptor(0, 0), "zero"), std::invalid_argument);
}

TEST_F(CommandBufferTest, GlobalsAndKeywordsChangeWhenTheBufferExecutesInOrder) {
    // Enabled up front so that the recorded disable has something to change.
    Shader::EnableKeyword("_OFF_LATER");
    // Starts at -1, a value the global never has here, so reading 0 later also proves that the
    // recording function ran.
    float seenWhileRecording = -1;
    RecordInFrame([&](CommandBuffer& cmd, auto&) {
        cmd.SetGlobalFloat(Shader::PropertyToID("_Intensity"), 0.5f);
        // Writes the same property twice: ending at 2 rather than 0.5 shows that commands take
        // effect in recording order.
        cmd.SetGlobalFloat(Shader::PropertyToID("_Intensity"), 2.0f);
        cmd.SetGlobalVector(Shader::PropertyToID("_Threshold"), {1, 10, 0, 0});
        cmd.SetGlobalColor(Shader::PropertyToID("_Tint"), {1, 0.5f, 0, 1});
        cmd.SetGlobalTexture(Shader::PropertyToID("_Grabbed"), engine::RenderTargetIdentifier("_GrabbedTexture"));
        cmd.EnableShaderKeyword("_ON");
        cmd.DisableShaderKeyword("_OFF_LATER");
        // Runs after the commands are recorded but before the pass executes the buffer, so it
        // still reads the unset value.
        seenWhileRecording = Shader::GetGlobalFloat("_Intensity");
    });
    EXPECT_EQ(seenWhileRecording, 0.0f) << "recording alone changes nothing";
    EXPECT_EQ(Shader::GetGlobalFloat("_Intensity"), 2.0f);
    EXPECT_EQ(Shader::GetGlobalVector("_Threshold"), (engine::Vector4{1, 10, 0, 0}));
    EXPECT_EQ(Shader::GetGlobalColor("_Tint"), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(Shader::GetGlobalTextureName("_Grabbed"), "_GrabbedTexture");
    EXPECT_TRUE(Shader::IsKeywordEnabled("_ON"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("_OFF_LATER"));
    EXPECT_EQ(Only(RenderCommandType::SetGlobalTexture).sourceName, "_GrabbedTexture");
}

// The same buffer is executed twice, first by the test function and then by the fixture's pass, so
// one recorded blit is logged twice. The material changes in between, and each entry must hold the
// value of its own execution: 1, then 2.
TEST_F(CommandBufferTest, TheLogNamesTargetsAndKeepsEachMaterialStateAsExecuted) {
    auto material = std::make_shared<engine::Material>(std::make_shared<Shader>("CustomBloom"));
    material->SetFloat("_ToneScale", 1);
    auto target = std::make_shared<engine::RenderTexture>(engine::RenderTextureDescriptor(8, 8), "reflectTex");
    RecordInFrame([&](CommandBuffer& cmd, engine::ScriptableRenderContext& context) {
        cmd.Blit(engine::RenderTargetIdentifier("_BloomSourceCopyTex"), target, material, 3);
        context.ExecuteCommandBuffer(cmd);
        // Must stay after the explicit execution and inside the recording function; moved to
        // either side, both blits would see the same value.
        material->SetFloat("_ToneScale", 2);
    });
    const auto blits = engine::RenderCommandLog::OfType(RenderCommandType::Blit);
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0]->sourceName, "_BloomSourceCopyTex");
    EXPECT_EQ(blits[0]->targetName, "reflectTex");
    EXPECT_EQ(blits[0]->buffer, "Recorded");
    EXPECT_EQ(blits[0]->camera, "Main");
    EXPECT_EQ(blits[0]->pass, 3);
    EXPECT_EQ(blits[0]->materialState->floats.at("_ToneScale"), 1.0f);
    EXPECT_EQ(blits[1]->materialState->floats.at("_ToneScale"), 2.0f);
    EXPECT_EQ(material->GetFloat("_ToneScale"), 2.0f);
}

TEST_F(CommandBufferTest, FullScreenDrawsKeepTheirMatricesViewportAndSamples) {
    auto material = std::make_shared<engine::Material>(std::make_shared<Shader>("Pipeline/BattleHighlightMask"));
    const auto view = engine::Matrix4x4::Scale({1, 1, -1});
    const auto projection = engine::Matrix4x4::Perspective(60, 2, 0.3f, 1000);
    RecordInFrame([&](CommandBuffer& cmd, auto&) {
        // The scope closes when this function returns, before the pass executes the buffer, so
        // both its begin and end samples reach the log.
        engine::ProfilingScope scope(&cmd, "BattleHighlightMask");
        cmd.SetViewProjectionMatrices(engine::Matrix4x4::identity(), engine::Matrix4x4::identity());
        cmd.SetViewport({10, 20, 300, 200});
        // The last argument is the shader pass, read back below as draw.pass.
        cmd.DrawMesh(engine::RenderingUtils::fullscreenMesh(), engine::Matrix4x4::identity(), material, 0, 4);
        cmd.SetViewProjectionMatrices(view, projection);
        cmd.SetGlobalMatrix(Shader::PropertyToID("_Mirror"), view);
    });
    const auto matrices = engine::RenderCommandLog::OfType(RenderCommandType::SetViewProjectionMatrices);
    ASSERT_EQ(matrices.size(), 2u);
    EXPECT_EQ(matrices[0]->view, engine::Matrix4x4::identity());
    EXPECT_EQ(matrices[1]->view, view);
    EXPECT_EQ(matrices[1]->projection, projection);
    EXPECT_EQ(Only(RenderCommandType::SetViewport).viewport, (engine::Rect{10, 20, 300, 200}));
    const auto& draw = Only(RenderCommandType::DrawMesh);
    EXPECT_EQ(draw.name, "FullscreenMesh");
    EXPECT_EQ(draw.pass, 4);
    EXPECT_EQ(draw.materialState->shaderName, "Pipeline/BattleHighlightMask");
    // The log entry of a global matrix carries its value in the view field.
    EXPECT_EQ(Only(RenderCommandType::SetGlobalMatrix).view, view);
    EXPECT_EQ(Shader::GetGlobalMatrix("_Mirror"), view);
    EXPECT_EQ(Only(RenderCommandType::BeginSample).name, "BattleHighlightMask");
    EXPECT_EQ(Only(RenderCommandType::EndSample).name, "BattleHighlightMask");
}

// The second release and the release of a buffer the pool did not create must both have no effect.
// Otherwise the two later requests could receive the same buffer, or the outside one.
TEST_F(CommandBufferTest, PoolHandsBackReleasedBuffersEmptyAndIgnoresOthers) {
    CommandBuffer* first = engine::CommandBufferPool::Get("one");
    // Gives the buffer a command, so that finding it empty after reuse means something.
    first->SetGlobalFloat(1, 1);
    engine::CommandBufferPool::Release(first);
    engine::CommandBufferPool::Release(first);
    CommandBuffer outside("outside");
    engine::CommandBufferPool::Release(&outside);
    CommandBuffer* again = engine::CommandBufferPool::Get("two");
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(again->name(), "two");
    EXPECT_NE(engine::CommandBufferPool::Get("three"), first) << "a double release must not hand one buffer out twice";
    // Counts the buffers named "two" and "three"; the outside buffer is not included.
    EXPECT_EQ(engine::CommandBufferPool::activeCount(), 2);
}

} // namespace
