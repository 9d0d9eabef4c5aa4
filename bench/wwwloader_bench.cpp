// Downloads 2,000 files of 16 KiB and 20 of 4 MiB from the loopback server, once through the HTTP
// loader (frames stepped back to back, 0.1 s of game time each, so every frame is one poll) and
// once through plain libcurl multi with the same 20 transfers at a time on as many threads as the
// engine's network has, in the same run.

#include "bench/LoopbackFileSet.h"
#include "bench/PlainCurlMulti.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltWWWLoader.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bench;

// One server for the whole run; the bodies are served from memory without copies.
class Fixture {
public:
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }

    std::vector<std::string> urls;
    nolt::test::LocalHttpServer server;

private:
    Fixture() : small(kSmallSize, 's'), large(kLargeSize, 'L') {
        server.SetHandler("", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string& body = request.path.starts_with("/large/") ? large : small;
            ServeFromMemory(response, body);
        });
        // The large files are spread through the set, as a real list mixes sizes.
        for (int i = 0; i < kSmallFiles; ++i) {
            if (i % (kSmallFiles / kLargeFiles) == 0) {
                urls.push_back(server.Url("/large/" + std::to_string(i) + ".bin"));
            }
            urls.push_back(server.Url("/small/" + std::to_string(i) + ".bin"));
        }
    }

    std::string small;
    std::string large;
};

void BM_WWWLoader(benchmark::State& state) {
    auto& fixture = Fixture::Get();
    const auto folder = nolt::test::MakeTempFolder("wwwloader-bench");
    PrepareWorld(folder);
    // Game time runs about a thousand times faster than real time here, and so would the stall
    // time-out: a transfer that waits 5 ms for the processor on a busy machine is not stalled.
    nolt::NoltWWWLoader::TimeOut = 3600;
    for (auto _ : state) {
        std::size_t done = 0;
        std::size_t failed = 0;
        std::size_t bytes = 0;
        for (const auto& url : fixture.urls) {
            nolt::NoltWWWLoader::Singleton().Download(
                url, [&](const std::string&, bool ok, const nolt::NoltWWWLoader::Bytes& body) {
                    ++done;
                    failed += ok ? 0 : 1;
                    bytes += ok && body ? body->size() : 0;
                });
        }
        while (done < fixture.urls.size()) {
            engine::Engine::Instance().Step(0.1f);
        }
        if (failed > 0 || bytes != kTotalBytes) {
            state.SkipWithError((std::to_string(failed) + " downloads failed or came short").c_str());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotalBytes));
    engine::World::Reset();
    std::filesystem::remove_all(folder);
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

} // namespace

BENCHMARK(BM_PlainCurlMulti)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_WWWLoader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
