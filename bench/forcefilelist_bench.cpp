// A forced update of 2,000 files of 16 KiB and 20 of 4 MiB from the loopback server (list, download,
// MD5 check, stream write, records; frames stepped back to back, 0.1 s of game time each) against
// plain libcurl multi fetching the same files with the same 20 transfers at a time, in one run;
// beside them the disk's share on its own: the same files written whole and flushed, as the update
// must before its records name them.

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
#include "tests/support/FreshWorld.h"
#include "tests/support/LocalHttpServer.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <httplib.h>
#include <span>
#include <string>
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
            const std::string& body = request.path == "/list"                      ? list
                                      : request.path.starts_with("/force/1/large") ? large
                                                                                   : small;
            ServeFromMemory(response, body);
        });
        listUrl = server.Url("/list");
        mirror = server.Url("/force/{0}/");
    }

    std::string list;
};

void BM_ForcedUpdate(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = nolt::test::MakeTempFolder("forcefilelist-bench");
        PrepareWorld(folder);
        nolt::NoltPathUtil::InitPath();
        // Game time runs far faster than real time here, and so would the stall time-out.
        nolt::NoltWWWLoader::TimeOut = 3600;
        state.ResumeTiming();

        bool done = false;
        auto& force = nolt::NoltForceFileList::Singleton();
        force.Reset(1);
        force.SetUrlList({fixture.listUrl});
        force.SetDownloadUrl({fixture.mirror});
        force.CheckUpdate(0, engine::Action([&done] { done = true; }));
        while (!done) {
            engine::Engine::Instance().Step(0.1f);
        }

        state.PauseTiming();
        const bool complete = std::filesystem::exists(nolt::NoltPathUtil::GetForceABPath("large0.bytes"));
        engine::World::Reset();
        std::filesystem::remove_all(folder);
        if (!complete) {
            state.SkipWithError("the forced set is not in place");
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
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

// As many writers as the update has, each taking the next file; then one flush of the file system.
void BM_DurableWrite(benchmark::State& state) {
    const auto& fixture = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = nolt::test::MakeTempFolder("forcefilelist-bench");
        state.ResumeTiming();
        std::atomic<std::size_t> next = 0;
        std::vector<std::thread> writers;
        for (int i = 0; i < nolt::NoltForceFileList::kWriters; ++i) {
            writers.emplace_back([&] {
                for (std::size_t file = next++; file < fixture.names.size(); file = next++) {
                    const std::string& body = fixture.names[file].starts_with("large") ? fixture.large : fixture.small;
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
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
}

} // namespace

BENCHMARK(BM_PlainCurlMulti)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ForcedUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
