// A forced update of 2,000 files of 16 KiB and 20 of 4 MiB from the loopback server (list, download,
// MD5 check, stream write, records; frames stepped back to back, 0.1 s of game time each) against
// plain libcurl multi fetching the same files with the same 20 transfers at a time, in one run;
// beside them the disk's share on its own: the same files written whole and flushed, as the update
// must before its records name them, and that write beside the fetch. Last, the update as a player
// lives it: game time is the wall clock (frames still back to back), so the loader's polls and
// frame waits, which are game time, set its length.

#include "bench/LoopbackFileSet.h"
#include "bench/PlainCurlMulti.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "engine/io/Md5.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltWWWLoader.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceFileList.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <httplib.h>
#include <span>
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

// As many writers as the update has, each taking the next file; then one flush of the file system.
void writeDurably(const Fixture& fixture, const std::filesystem::path& folder) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> writers;
    for (int i = 0; i < nolt::NoltForceFileList::kWriters; ++i) {
        writers.emplace_back([&] {
            for (std::size_t file = next++; file < fixture.names.size(); file = next++) {
                const std::string& body = fixture.bodyOf(fixture.names[file]);
                engine::File::WriteAllBytesDeferred(
                    folder / fixture.names[file],
                    std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    engine::File::SyncFileSystem(folder);
}

// The removed files' blocks are released (and discarded) outside the timing.
void removeDurably(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    engine::File::SyncFileSystem(std::filesystem::temp_directory_path());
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
        removeDurably(folder);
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
        removeDurably(folder);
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
        removeDurably(folder);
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

BENCHMARK_MAIN();
