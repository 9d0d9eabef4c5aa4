// One pass of the current scene template's dynamic items: 10,000 items on a 100 x 100 grid of
// boxes, shown and hidden by squared distance from a point, and in the same run a bare loop that
// computes the same squared box distances over a vector of boxes. The pass should take at most
// 1.5x the bare loop.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "resources/SceneTemplateHolder.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kSide = 100;
constexpr float kRadiusSquared = 40.0f * 40.0f;
const engine::Vector3 kPoint{250, 0, 250};

std::vector<engine::Bounds> grid() {
    std::vector<engine::Bounds> boxes;
    boxes.reserve(kSide * kSide);
    for (int x = 0; x < kSide; ++x) {
        for (int z = 0; z < kSide; ++z) {
            boxes.push_back({{x * 5.0f, 0, z * 5.0f}, {1, 1, 1}});
        }
    }
    return boxes;
}

void BM_BareSquaredBoxDistances(benchmark::State& state) {
    const auto boxes = grid();
    for (auto _ : state) {
        int inRange = 0;
        for (const auto& box : boxes) {
            inRange += kRadiusSquared > box.SqrDistance(kPoint) ? 1 : 0;
        }
        benchmark::DoNotOptimize(inRange);
    }
}

void BM_UpdateItems10000(benchmark::State& state) {
    engine::World::Reset();
    auto* go = engine::GameObject::Create("holder");
    go->SetActive(false);
    auto* holder = go->AddComponent<nolt::SceneTemplateHolder>();
    int n = 0;
    for (const auto& box : grid()) {
        holder->sceneItems.push_back({true, false, nullptr, box, "item" + std::to_string(n++)});
    }
    go->SetActive(true);
    nolt::SceneTemplateHolder::ResetCurrentScene();
    nolt::SceneTemplateHolder::UpdateItems(kPoint, kRadiusSquared);
    for (auto _ : state) {
        nolt::SceneTemplateHolder::UpdateItems(kPoint, kRadiusSquared);
        benchmark::ClobberMemory();
    }
    engine::World::Reset();
}

} // namespace

BENCHMARK(BM_BareSquaredBoxDistances)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateItems10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
