// Records a frame of 4 cameras whose one pass records 50 commands each (200 commands: temporary
// textures, blits with a material, globals, keywords) through the whole pipeline, culling, pass
// gathering, execution into the frame's command log, and in the same run appends 200 like records
// to a reserved vector. The frame should take at most 3x the appends.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/InternedNames.h"
#include "engine/render/RenderCommandLog.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/Shader.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kCameras = 4;
// Follows from record(): 2 textures requested, 11 rounds of 4 commands, then 2 globals and 2
// releases make 50. Changing kBlitRounds or record() means changing this too, or the frame
// benchmark reports an error.
constexpr int kCommandsPerCamera = 50;
constexpr int kBlitRounds = 11;

// The names are turned into ids once, when this is built, so neither benchmark pays for those
// lookups in its loop.
struct Ids {
    int source = engine::Shader::PropertyToID("_BloomSourceCopyTex");
    int target = engine::Shader::PropertyToID("_BlurredRT");
    int spread = engine::Shader::PropertyToID("_BloomSpread");
    int threshold = engine::Shader::PropertyToID("_BloomThreshold");
    int higherMip = engine::Shader::PropertyToID("_HigherMipBloomTex");
    std::shared_ptr<engine::Material> material =
        std::make_shared<engine::Material>(std::make_shared<engine::Shader>("CustomBloom"));
};

// The same 50 commands, recorded into a command buffer.
void record(engine::CommandBuffer& cmd, const Ids& ids) {
    cmd.GetTemporaryRT(ids.source, 960, 540);
    cmd.GetTemporaryRT(ids.target, 480, 270, 0, engine::FilterMode::Bilinear);
    for (int i = 0; i < kBlitRounds; ++i) {
        cmd.Blit(ids.source, ids.target, ids.material, 1);
        cmd.SetGlobalFloat(ids.spread, static_cast<float>(i));
        cmd.SetGlobalVector(ids.threshold, {1, 10, 0, 0});
        // The keyword is passed as a string each time, unlike the properties, which go by id. The
        // vector benchmark mirrors this by looking the keyword's id up in its inner loop.
        cmd.EnableShaderKeyword("_ACEMAP");
    }
    cmd.SetGlobalTexture(ids.higherMip, ids.source);
    cmd.SetGlobalTexture(ids.higherMip, ids.target);
    cmd.ReleaseTemporaryRT(ids.target);
    cmd.ReleaseTemporaryRT(ids.source);
}

class RecordingPass final : public engine::ScriptableRenderPass {
public:
    // Keeps a reference to the ids, not a copy, so the Ids object has to outlive the pass.
    explicit RecordingPass(const Ids& ids) : ScriptableRenderPass("BloomBlur"), ids(ids) {
        renderPassEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    }
    // The buffer is borrowed from the pool and given back only after the context has executed it.
    // Its name is also what the frame benchmark counts records by.
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& /*renderingData*/) override {
        engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("BloomBlur");
        record(*cmd, ids);
        context.ExecuteCommandBuffer(*cmd);
        engine::CommandBufferPool::Release(cmd);
    }

private:
    const Ids& ids;
};

// One pass object is made in the constructor and enqueued again for each camera, so Create has
// nothing to build and no pass is allocated per frame.
class RecordingFeature final : public engine::ScriptableRendererFeature {
public:
    explicit RecordingFeature(const Ids& ids)
        : ScriptableRendererFeature("Bloom"), pass(std::make_shared<RecordingPass>(ids)) {}
    void Create() override {}
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& /*renderingData*/) override {
        renderer.EnqueuePass(pass);
    }

private:
    std::shared_ptr<RecordingPass> pass;
};

// Clears the world at both ends, because the library may call a benchmark function several times.
// The destructor's body runs before ids is destroyed, so the ids the pass refers to still exist
// during the reset.
struct Scene {
    Ids ids;

    Scene() {
        engine::World::Reset();
        engine::Engine::Instance().UseManualClock();
        auto asset = std::make_shared<engine::RenderPipelineAsset>("bench");
        auto renderer = std::make_shared<engine::ScriptableRenderer>();
        renderer->AddRendererFeature(std::make_shared<RecordingFeature>(ids));
        asset->AddRenderer(renderer);
        engine::GraphicsSettings::SetRenderPipelineAsset(asset);
        // The depths fall from 4 to 1 in order of creation, so ordering the cameras by depth
        // reverses the order they were made in.
        for (int i = 0; i < kCameras; ++i) {
            engine::GameObject::Create("Camera " + std::to_string(i))->AddComponent<engine::Camera>()->depth =
                static_cast<float>(kCameras - i);
        }
    }
    ~Scene() { engine::World::Reset(); }
};

void BM_RenderFrame4Cameras200Commands(benchmark::State& state) {
    Scene scene;
    // One frame before the loop keeps first-use work out of the measured time.
    engine::RenderPipelineManager::RenderFrame();
    for (auto _ : state) {
        engine::RenderPipelineManager::RenderFrame();
        benchmark::DoNotOptimize(engine::RenderCommandLog::Commands().data());
    }
    // Checks the log as the last frame left it. It must hold that frame alone: 4 x 50 records
    // named BloomBlur. Records from other sources are not counted here but do appear in the log
    // size counter.
    const auto& log = engine::RenderCommandLog::Commands();
    std::size_t recorded = 0;
    for (const auto& command : log) {
        recorded += command.buffer == "BloomBlur" ? 1 : 0;
    }
    if (recorded != kCameras * kCommandsPerCamera) {
        state.SkipWithError("the frame did not record 200 commands");
    }
    state.counters["log records"] = static_cast<double>(log.size());
}

void BM_Append200RecordsToReservedVector(benchmark::State& state) {
    const Ids ids;
    std::vector<engine::RenderCommand> records;
    // Room for all 200 records up front; clear() keeps the capacity, so no append in the loop
    // reallocates.
    records.reserve(kCameras * kCommandsPerCamera);
    // Returns the new record so the caller can fill in the field its command type needs. The
    // reference is used at once, before the next append.
    const auto named = [&records](engine::RenderCommandType type, int nameId) -> engine::RenderCommand& {
        auto& r = records.emplace_back();
        r.type = type;
        r.nameId = nameId;
        r.name = engine::InternedNames::Name(nameId);
        return r;
    };
    for (auto _ : state) {
        records.clear();
        for (int camera = 0; camera < kCameras; ++camera) {
            named(engine::RenderCommandType::GetTemporaryRT, ids.source).descriptor = {960, 540};
            named(engine::RenderCommandType::GetTemporaryRT, ids.target).descriptor = {480, 270};
            for (int i = 0; i < kBlitRounds; ++i) {
                // Written out by hand because a blit names a source and a target instead of a
                // single property.
                auto& blit = records.emplace_back();
                blit.type = engine::RenderCommandType::Blit;
                blit.source = ids.source;
                blit.target = ids.target;
                blit.materialState = ids.material->state();
                blit.pass = 1;
                named(engine::RenderCommandType::SetGlobalFloat, ids.spread).value = {static_cast<float>(i), 0, 0, 0};
                named(engine::RenderCommandType::SetGlobalVector, ids.threshold).value = {1, 10, 0, 0};
                named(engine::RenderCommandType::EnableKeyword, engine::InternedNames::Id("_ACEMAP"));
            }
            named(engine::RenderCommandType::SetGlobalTexture, ids.higherMip).source = ids.source;
            named(engine::RenderCommandType::SetGlobalTexture, ids.higherMip).source = ids.target;
            named(engine::RenderCommandType::ReleaseTemporaryRT, ids.target);
            named(engine::RenderCommandType::ReleaseTemporaryRT, ids.source);
        }
        benchmark::DoNotOptimize(records.data());
        // Makes the compiler treat the records as read, so the writes to them cannot be removed.
        benchmark::ClobberMemory();
    }
}

} // namespace

// Both are shown in microseconds so the frame's time can be set directly against the appends.
BENCHMARK(BM_Append200RecordsToReservedVector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFrame4Cameras200Commands)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
