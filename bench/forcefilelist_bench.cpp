// A forced update of 2,000 files of 16 KiB and 20 of 4 MiB from the loopback server (list, download,
// MD5 check, stream write, records; frames stepped back to back, 0.1 s of game time each) against
// plain libcurl multi fetching the same files with the same 20 transfers at a time on as many
// threads as the engine's network has, in one run; beside them the disk's share on its own: the
// same files written whole and flushed, as the update must before its records name them, and that
// write beside the fetch. Last, the update as a player lives it: game time is the wall clock
// (frames still back to back), so the loader's polls and frame waits, which are game time, set its
// length.
// Goals, printed after the run: the update in game time within 1.3x the fetch beside the durable
// write, and on the wall clock within 1.05x the least time the loader's pacing allows.

#include "bench/DurableWrite.h"
#include "bench/GoalReport.h"
#include "bench/LoopbackFileSet.h"
#include "bench/PlainCurlMulti.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Md5.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltWWWLoader.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceFileList.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <httplib.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace bench;

// One server for the whole run: the list and the files, served from memory without copies.
class Fixture {
public:
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }

    std::vector<std::string> urls;
    std::vector<std::string> names;
    std::string listUrl;
    std::string small;
    std::string large;
    std::string mirror;
    nolt::test::LocalHttpServer server;

    // The body of a file by its name or its path on the server.
    [[nodiscard]] const std::string& bodyOf(std::string_view name) const {
        return name.find("large") != std::string_view::npos ? large : small;
    }

private:
    Fixture() : small(kSmallSize, 's'), large(kLargeSize, 'L') {
        const std::string smallMd5 = engine::Md5::Hex(small);
        const std::string largeMd5 = engine::Md5::Hex(large);
        list = R"({"title": "", "tip": "", "files": [)";
        for (int i = 0; i < kSmallFiles + kLargeFiles; ++i) {
            // The large files are spread through the set, as a real list mixes sizes.
            const bool isLarge = i % ((kSmallFiles + kLargeFiles) / kLargeFiles) == 0;
            const std::string res = (isLarge ? "large" : "small") + std::to_string(i) + (i % 2 ? ".9" : ".bytes");
            list += std::string(i ? "," : "") + R"({"res": ")" + res + R"(", "md5": ")" +
                    (isLarge ? largeMd5 : smallMd5) + R"(", "ver": 1, "size": )" +
                    std::to_string(isLarge ? kLargeSize : kSmallSize) + "}";
            urls.push_back(server.Url("/force/1/" + res));
            names.push_back(res);
        }
        list += "]}";
        server.SetHandler("", [this](const httplib::Request& request, httplib::Response& response) {
            ServeFromMemory(response, request.path == "/list" ? list : bodyOf(request.path));
        });
        listUrl = server.Url("/list");
        mirror = server.Url("/force/{0}/");
    }

    std::string list;
};

// The list comes first.
constexpr double kPacingFloor = bench::PacingFloor(1, kSmallFiles + kLargeFiles, kConcurrency);

void writeDurably(const Fixture& fixture, const std::filesystem::path& folder) {
    WriteDurably(folder, fixture.names,
                 [&fixture](std::size_t file) -> const std::string& { return fixture.bodyOf(fixture.names[file]); });
}

void BM_ForcedUpdate(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    const bool wallClock = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = nolt::test::MakeTempFolder("forcefilelist-bench");
        PrepareWorld(folder);
        if (wallClock) {
            engine::Engine::Instance().UseWallClock();
        }
        nolt::NoltPathUtil::InitPath();
        // Game time stepped 0.1 s a frame runs far ahead of real time: so would the stall time-out.
        nolt::NoltWWWLoader::TimeOut = 3600;
        state.ResumeTiming();

        bool done = false;
        auto& force = nolt::NoltForceFileList::Singleton();
        force.Reset(1);
        force.SetUrlList({fixture.listUrl});
        force.SetDownloadUrl({fixture.mirror});
        force.CheckUpdate(0, engine::Action([&done] { done = true; }));
        while (!done) {
            // On the wall clock the step is the time that really passed.
            engine::Engine::Instance().Step(0.1f);
        }

        state.PauseTiming();
        const bool complete = std::filesystem::exists(nolt::NoltPathUtil::GetForceABPath("large0.bytes"));
        engine::World::Reset();
        RemoveDurably(folder);
        if (!complete) {
            state.SkipWithError("the forced set is not in place");
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
    state.SetLabel(wallClock ? "game time on the wall clock" : "0.1 s of game time a frame");
}

void BM_PlainCurlMulti(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    for (auto _ : state) {
        if (nolt::bench::PlainCurlMultiFetch(fixture.urls, kConcurrency) != kTotalBytes) {
            state.SkipWithError("plain libcurl lost bytes");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
}

void BM_DurableWrite(benchmark::State& state) {
    const auto& fixture = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = nolt::test::MakeTempFolder("forcefilelist-bench");
        state.ResumeTiming();
        writeDurably(fixture, folder);
        state.PauseTiming();
        RemoveDurably(folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
}

// The raw fetch and the durable write at once, with none of the update's own work between them:
// the floor this machine sets for an update that must make its files durable.
void BM_FetchBesideDurableWrite(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = nolt::test::MakeTempFolder("forcefilelist-bench");
        state.ResumeTiming();
        std::thread writer([&] { writeDurably(fixture, folder); });
        const std::size_t fetched = nolt::bench::PlainCurlMultiFetch(fixture.urls, kConcurrency);
        writer.join();
        state.PauseTiming();
        RemoveDurably(folder);
        if (fetched != kTotalBytes) {
            state.SkipWithError("plain libcurl lost bytes");
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
}

} // namespace

BENCHMARK(BM_PlainCurlMulti)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FetchBesideDurableWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ForcedUpdate)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ForcedUpdate)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    return GoalReport::Main(argc, argv,
                            {{.what = "the forced update in game time",
                              .figure = "BM_ForcedUpdate/0",
                              .against = {"BM_FetchBesideDurableWrite"},
                              .atMost = 1.3},
                             {.what = "the forced update on the wall clock",
                              .figure = "BM_ForcedUpdate/1",
                              .seconds = kPacingFloor,
                              .secondsAre = "the pacing's least",
                              .atMost = 1.05}});
}
