// The resource manager on a graph of build-in bundles, each depending on about three earlier
// ones: every bundle is requested (Sync, so its dependencies load inside the call) and one object
// is taken from it. Beside it, in the same run, the floor of any bundle load: opening, mapping
// and reading the header of the same files, and nothing else. Per bundle the graph load should
// cost at most 2x that floor, and the time per bundle for 10,000 bundles should stay within
// 1.2x of the time for 1,000 (the cost is linear). Taking an object from a bundle already
// loaded, with 10,000 records in the tables, should cost under a microsecond.

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/assets/AssetBundleFormat.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltResDepManager.h"
#include "resources/NoltResManager.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kDependencies = 3;

// Bundle files "b<i>.9" in a package folder; b<i> depends on three distinct earlier bundles.
struct Graph {
    std::filesystem::path folder;
    std::vector<std::string> names;
    nolt::NoltBibManager::NameMap files;
    nolt::NoltResDepManager::DependencyTable deps;

    explicit Graph(int count) {
        folder = std::filesystem::temp_directory_path() /
                 ("nolt-resmanager-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
        std::filesystem::create_directories(folder / "StreamingAssets");
        std::mt19937 random(7);
        for (int i = 0; i < count; ++i) {
            const std::string name = "b" + std::to_string(i);
            names.push_back(name);
            nolt::pack::BundleBuilder builder(name + ".9");
            builder.AddText(name, "object of " + name);
            engine::File::WriteAllBytes(folder / "StreamingAssets" / (name + ".9"), builder.Build());
            files[name + ".9"] = name + ".9";
            if (i < kDependencies) {
                continue;
            }
            auto& list = deps[name];
            while (list.size() < kDependencies) {
                const std::string dep = "b" + std::to_string(std::uniform_int_distribution<int>(0, i - 1)(random));
                if (std::find(list.begin(), list.end(), dep) == list.end()) {
                    list.push_back(dep);
                }
            }
        }
    }
    ~Graph() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Graph& graph(int count) {
    static std::map<int, std::unique_ptr<Graph>> graphs;
    auto& slot = graphs[count];
    if (!slot) {
        slot = std::make_unique<Graph>(count);
    }
    return *slot;
}

void freshWorld(const Graph& g) {
    engine::World::Reset();
    engine::Engine::Instance().UseManualClock();
    engine::Debug::SetEcho(false);
    engine::ApplicationSettings settings;
    settings.dataPath = g.folder.string();
    settings.persistentDataPath = g.folder.string();
    engine::Application::Configure(settings);
    nolt::NoltBibManager::Singleton().Init(false, g.files);
    nolt::NoltResDepManager::Singleton().depConfMap = g.deps;
}

void loadAll(const Graph& g) {
    auto& manager = nolt::NoltResManager::Singleton();
    for (const auto& name : g.names) {
        manager.Request(name, nolt::ResPriority::Sync);
        benchmark::DoNotOptimize(manager.GetLoadedObj(name));
    }
}

void BM_LoadGraphAndTakeOneObjectEach(benchmark::State& state) {
    const auto& g = graph(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        freshWorld(g);
        state.ResumeTiming();
        loadAll(g);
        state.PauseTiming();
        if (nolt::NoltResManager::Singleton().loadedAssetsMap.size() != g.names.size()) {
            state.SkipWithError("not every bundle loaded");
        }
        engine::World::Reset();
        state.ResumeTiming();
    }
    state.counters["per_bundle"] =
        benchmark::Counter(static_cast<double>(g.names.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadGraphAndTakeOneObjectEach)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: each file opened, mapped, closed and its header and table read from the mapping;
// the mappings stay, as those of loaded bundles do.
struct Mapping {
    void* address;
    std::size_t length;
};

std::uint64_t openMapAndReadHeader(const std::string& path, std::vector<Mapping>& mappings) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (file < 0 || ::fstat(file, &info) != 0) {
        std::abort();
    }
    const auto length = static_cast<std::size_t>(info.st_size);
    void* address = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, file, 0);
    ::close(file);
    if (address == MAP_FAILED) {
        std::abort();
    }
    mappings.push_back({address, length});
    const auto* bytes = static_cast<const std::uint8_t*>(address);
    std::uint32_t tableLength = 0;
    std::memcpy(&tableLength, bytes + 16, sizeof tableLength);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < engine::AssetBundleFormat::kHeaderSize + tableLength && i < length; ++i) {
        sum += bytes[i];
    }
    return sum;
}

void BM_OpenMapAndReadHeaderOfTheSameFiles(benchmark::State& state) {
    const auto& g = graph(static_cast<int>(state.range(0)));
    std::vector<std::string> paths;
    for (const auto& name : g.names) {
        paths.push_back((g.folder / "StreamingAssets" / (name + ".9")).string());
    }
    std::vector<Mapping> mappings;
    mappings.reserve(paths.size());
    for (auto _ : state) {
        for (const auto& path : paths) {
            benchmark::DoNotOptimize(openMapAndReadHeader(path, mappings));
        }
        state.PauseTiming();
        for (const auto& mapping : mappings) {
            ::munmap(mapping.address, mapping.length);
        }
        mappings.clear();
        state.ResumeTiming();
    }
    state.counters["per_bundle"] =
        benchmark::Counter(static_cast<double>(g.names.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenMapAndReadHeaderOfTheSameFiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Objects of loaded bundles, taken in turn from all 10,000.
template <class Take> void takeLoaded(benchmark::State& state, Take take) {
    const auto& g = graph(10000);
    freshWorld(g);
    loadAll(g);
    auto& manager = nolt::NoltResManager::Singleton();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(take(manager, g.names[next]));
        next = next + 1 == g.names.size() ? 0 : next + 1;
    }
    engine::World::Reset();
}

void BM_GetLoadedObj(benchmark::State& state) {
    takeLoaded(state,
               [](nolt::NoltResManager& manager, const std::string& name) { return manager.GetLoadedObj(name); });
}
BENCHMARK(BM_GetLoadedObj);

void BM_LoadObjSyncOfALoadedName(benchmark::State& state) {
    takeLoaded(state, [](nolt::NoltResManager& manager, const std::string& name) { return manager.LoadObjSync(name); });
}
BENCHMARK(BM_LoadObjSyncOfALoadedName);

void BM_TypedGetAndReturn(benchmark::State& state) {
    takeLoaded(state, [](nolt::NoltResManager& manager, const std::string& name) {
        auto text = manager.GetLoadedObj<engine::TextAsset>(name);
        manager.ReturnObj(name);
        return text;
    });
}
BENCHMARK(BM_TypedGetAndReturn);

} // namespace

BENCHMARK_MAIN();
