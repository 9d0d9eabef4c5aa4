// test-labels: threads
// A long session of the game on the manual clock: bundles requested the way the sample game asks
// for its bundle (Sync with a callback) and as awaited tasks, their greeting and an instance of
// their prefab taken, used and given back, and collection by idle time running on game time,
// hour after simulated hour, with a scene change closing each hour. What the process
// holds - records, loaded bundles, pooled and scene objects, heap, resident memory and open
// descriptors - must not grow once the first hours have warmed it up.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/resources/ResourceWorld.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <ranges>
#include <span>
#include <unistd.h>

namespace {

using nolt::ResPriority;

constexpr int kHours = 24;
constexpr int kWarmUpHours = 3;
// One game action every 20 s of game time.
constexpr float kCycleSeconds = 20;
constexpr int kCyclesPerHour = 3600 / 20;
constexpr int kCyclesPerCollection = 300 / 20;
// Heap and resident memory may move by this much after the warm-up: allocator and table slack,
// never a leak of a bundle per hour.
constexpr std::size_t kHeapSlack = 256 * 1024;
constexpr long kResidentSlackKiB = 2048;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' own allocators hold freed memory back; their runs check the counts and leaks.
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif

struct Sample {
    std::size_t records = 0;
    std::size_t loadedBundles = 0;
    std::size_t pooled = 0;
    std::size_t sceneObjects = 0;
    std::size_t descriptors = 0;
    std::size_t heapBytes = 0;
    long residentKiB = 0;
};

std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

long residentKiB() {
    long size = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class ResourceSoakTest : public nolt::test::ResourceWorld {
protected:
    void SetUp() override {
        ResourceWorld::SetUp();
        Bundle("common", {}, sampleContent("common"));
        Bundle("effects", {"common"}, sampleContent("effects"));
        for (std::size_t i = 0; i < kPlayed.size(); ++i) {
            Bundle(kPlayed[i],
                   i % 3 ? std::vector<std::string>{"common"} : std::vector<std::string>{"common", "effects"},
                   sampleContent(kPlayed[i]));
        }
        Pack();
        // The shared bundle stays for the whole session, as a game keeps its common UI.
        manager().AddConstRes("common");
    }

    // What the sample bundle holds: a greeting and a template of the bundle's name with a child.
    static std::function<void(nolt::pack::BundleBuilder&)> sampleContent(const std::string& name) {
        return [name](nolt::pack::BundleBuilder& builder) {
            engine::Prefab::Node root;
            root.name = name;
            engine::Prefab::Node label;
            label.name = "label";
            root.children.push_back(std::move(label));
            builder.AddText("greeting", "hello from " + name).Add(engine::Prefab(root));
        };
    }

    // Odd cycles ask with a task and wait for it frame by frame; the others as the sample game.
    void play(int cycle) {
        const auto index = static_cast<std::size_t>(cycle) % kPlayed.size();
        const std::string& name = kPlayed[index];
        loads += manager().IsResLoaded(name) ? 0 : 1;
        if (cycle % 2 == 0) {
            manager().Request(
                name, nolt::NoltResManager::Callback([this, index](const std::string& loaded) { use(loaded, index); }),
                ResPriority::Sync);
            return;
        }
        const auto task = manager().Request(name, ResPriority::Async);
        ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return task.IsCompleted(); })) << name;
        use(name, index);
    }

    // Every object taken is given back. Instances of the even bundles go back to the pool, and
    // are taken from it first; the odd ones are used as the sample game uses its bundle (the
    // greeting, then an instance) and destroyed. A name with pooled instances answers every
    // object request with one, so only names that never pool ask for their greeting.
    void use(const std::string& name, std::size_t index) {
        if (index % 2 == 0) {
            auto* instance = manager().LoadGoSync(name, {1, 2, 3}, {}, true);
            ASSERT_NE(instance, nullptr) << name;
            manager().RecycleObj(instance);
            manager().ReturnObj(name);
            return;
        }
        const auto greeting = manager().GetLoadedObj<engine::TextAsset>(name, "greeting");
        ASSERT_TRUE(greeting) << name;
        EXPECT_EQ(greeting->text(), "hello from " + name);
        manager().ReturnObj(name);
        const auto instance = manager().GetLoadedObj<engine::GameObject>(name);
        ASSERT_TRUE(instance) << name;
        EXPECT_EQ(instance->name(), name);
        engine::Object::Destroy(instance.get());
        manager().ReturnObj(name);
    }

    static Sample sample() {
        Sample taken;
        taken.records = manager().loadedAssetsMap.size();
        taken.loadedBundles = engine::AssetBundle::GetAllLoadedAssetBundles().size();
        for (const auto& [name, stack] : manager().cachePool) {
            taken.pooled += stack.size();
        }
        taken.sceneObjects = engine::Engine::Instance().Objects().size();
        taken.descriptors = openDescriptors();
        taken.heapBytes = ::mallinfo2().uordblks;
        taken.residentKiB = residentKiB();
        return taken;
    }

    static void print(const char* when, int hour, const Sample& s) {
        std::printf("hour %2d %-12s records %zu bundles %zu pooled %zu objects %zu fds %zu heap %zu B rss %ld KiB\n",
                    hour, when, s.records, s.loadedBundles, s.pooled, s.sceneObjects, s.descriptors, s.heapBytes,
                    s.residentKiB);
    }

    // More names than the simple policy's 20 loads between collections, so the collection by
    // idle time keeps unloading the names that are not pooled, and they load again.
    static inline const std::vector<std::string> kPlayed = [] {
        std::vector<std::string> names;
        for (int i = 0; i < 25; ++i) {
            names.push_back("scene_" + std::to_string(i));
        }
        return names;
    }();

    int loads = 0;
};

// Each field of every later sample stays within the largest the warm-up saw.
void expectNoGrowth(const std::vector<Sample>& samples, const char* when) {
    const auto warmUp = std::span(samples).first(kWarmUpHours);
    const auto most = [&](auto field) { return std::ranges::max(warmUp | std::views::transform(field)); };
    for (std::size_t hour = kWarmUpHours; hour < samples.size(); ++hour) {
        const Sample& s = samples[hour];
        const std::string at = std::string(when) + " hour " + std::to_string(hour + 1);
        EXPECT_LE(s.records, most(&Sample::records)) << at;
        EXPECT_LE(s.loadedBundles, most(&Sample::loadedBundles)) << at;
        EXPECT_LE(s.pooled, most(&Sample::pooled)) << at;
        EXPECT_LE(s.sceneObjects, most(&Sample::sceneObjects)) << at;
        EXPECT_LE(s.descriptors, most(&Sample::descriptors)) << at;
        if (kMeasuresMemory) {
            EXPECT_LE(s.heapBytes, most(&Sample::heapBytes) + kHeapSlack) << at;
            EXPECT_LE(s.residentKiB, most(&Sample::residentKiB) + kResidentSlackKiB) << at;
        }
    }
}

TEST_F(ResourceSoakTest, DayOfPlayHoldsNoMoreThanItsFirstHours) {
    // Reserved, so the samples themselves add nothing to the heap they measure.
    std::vector<Sample> playing;
    std::vector<Sample> changed;
    playing.reserve(kHours);
    changed.reserve(kHours);
    int cycle = 0;
    for (int hour = 1; hour <= kHours; ++hour) {
        for (int i = 0; i < kCyclesPerHour; ++i) {
            play(cycle++);
            ASSERT_FALSE(HasFatalFailure()) << "cycle " << cycle;
            Step(kCycleSeconds);
            // The game's own collection every five minutes of game time, beside the manager's
            // policy that collects on every 20th new load.
            if (i % kCyclesPerCollection == kCyclesPerCollection - 1) {
                manager().GCByTime();
            }
        }
        playing.push_back(sample());
        // A scene change: the pool emptied, everything unreferenced collected.
        manager().GC(true, true);
        Step();
        changed.push_back(sample());
        print("playing", hour, playing.back());
        print("after change", hour, changed.back());
    }
    std::printf("%d simulated hours, %d cycles, %d bundle loads\n", kHours, cycle, loads);
    EXPECT_GE(engine::Time::time(), kHours * 3600.0f);
    EXPECT_GT(loads, kHours * static_cast<int>(kPlayed.size())) << "names load again after they were collected";
    expectNoGrowth(playing, "playing");
    expectNoGrowth(changed, "after the change");
    EXPECT_EQ(changed.back().records, 1u) << "only the constant bundle stays over a scene change";
    EXPECT_EQ(changed.back().pooled, 0u);
    EXPECT_TRUE(manager().loadingTaskMap.empty());
}

} // namespace
