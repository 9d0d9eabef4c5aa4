// The whole cold start of the launcher to the game module's entry against the demo CDN tree on the
// loopback server (version check, app check, the forced update of 200 files of mixed sizes, end
// step, module hand-over; frames stepped back to back, 1/60 s of game time each), beside its parts
// on their own: plain libcurl multi fetching the same 200 files with the same concurrency on as
// many threads as the engine's network has, the same files written whole and flushed, and a
// debug-mode start that fetches nothing. Last, the same cold start as a player lives it: game time
// is the wall clock, frames still back to back. The loader's polls and frame waits are game time,
// so they set its length there.
// Goals, printed after the run: the cold start within 1.5x the sum of the fetch, the durable write
// and the debug start, and on the wall clock within 1.05x the least time the loader's pacing allows.

#include "app/LauncherProgram.h"
#include "bench/DurableWrite.h"
#include "bench/GoalReport.h"
#include "bench/PlainCurlMulti.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/NoltWWWLoader.h"
#include "startup/GameLauncher.h"
#include "tests/support/LauncherRun.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolder.h"
#include "tools/nolt-pack/DemoCdnTree.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nolt::pack::DemoCdnTree;

// One tree, one server and one package for the whole run.
class Fixture {
public:
    static Fixture& Get() {
        static Fixture fixture;
        return fixture;
    }

    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder = nolt::test::MakeTempFolder("coldstart-bench");
    nolt::test::LocalHttpServer server;
    std::vector<std::string> urls;
    std::vector<std::string> names;
    std::vector<std::string> bodies;
    std::size_t forcedBytes = 0;

private:
    Fixture() {
        (void)DemoCdnTree::Write(folder / "cdn", false);
        server.ServeFolder(folder / "cdn");
        nolt::test::WriteLauncherPackage(NOLT_SAMPLE_PACKAGE_DIR, folder / "package", server.Url("/"));
        for (const auto& entry : fs::directory_iterator(folder / "cdn" / "force" / "1")) {
            names.push_back(entry.path().filename().string());
            urls.push_back(server.Url("/force/1/" + names.back()));
            bodies.push_back(engine::File::ReadAllText(entry.path()));
            forcedBytes += bodies.back().size();
        }
    }
};

// The start asks for the version configuration and the forced list one after another.
constexpr double kPacingFloor = bench::PacingFloor(2, DemoCdnTree::kForcedFiles, nolt::NoltWWWLoader::MaxCorNum);

fs::path deviceFolder() {
    return Fixture::Get().folder / "device";
}

// A device as new, with nothing of the last start left: not part of a start.
void freshDevice() {
    engine::World::Reset();
    fs::remove_all(deviceFolder());
}

enum class Mode { Cold, Debug, ColdOnWallClock };

// One start on a fresh device, stepped until the module's entry has run; the frames it took.
int coldStart(Mode mode) {
    auto& fixture = Fixture::Get();
    const fs::path data = deviceFolder();
    if (mode == Mode::ColdOnWallClock) {
        engine::Engine::Instance().UseWallClock();
    } else {
        engine::Engine::Instance().UseManualClock();
    }
    app::LauncherOptions options;
    options.packageDir = (fixture.folder / "package").string();
    options.dataDir = data.string();
    options.debugMode = mode == Mode::Debug;
    options.answer = app::PromptAnswer::Yes;
    std::ostringstream out;
    app::LauncherProgram program(options, {&out, &out, -1, false});
    if (program.Start()) {
        return 0;
    }
    using Stage = nolt::GameLauncher::HandOverStage;
    auto& loop = engine::Engine::Instance();
    // Far beyond any start's length in either clock: a start still running then has hung.
    constexpr float kGiveUpAfter = 600;
    for (int frame = 1; engine::Time::time() < kGiveUpAfter; ++frame) {
        const auto stage = nolt::GameLauncher::handOverStage();
        if (stage == Stage::Entered || stage == Stage::Finished) {
            return frame;
        }
        if (stage == Stage::Failed || loop.quitRequested()) {
            return 0;
        }
        // On the wall clock the step is the time that really passed.
        loop.Step(1.0f / 60.0f);
    }
    return 0;
}

void BM_ColdStart(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    freshDevice();
    int frames = 0;
    for (auto _ : state) {
        frames = coldStart(mode);
        state.PauseTiming();
        freshDevice();
        state.ResumeTiming();
        if (frames == 0) {
            state.SkipWithError("the start did not reach the module's entry");
            break;
        }
    }
    state.counters["frames"] = frames;
    state.SetLabel(mode == Mode::Debug             ? "debug mode, nothing fetched"
                   : mode == Mode::ColdOnWallClock ? "200 forced files, game time on the wall clock"
                                                   : "200 forced files");
}

void BM_PlainCurlMulti(benchmark::State& state) {
    const auto& fixture = Fixture::Get();
    for (auto _ : state) {
        if (nolt::bench::PlainCurlMultiFetch(fixture.urls, nolt::NoltWWWLoader::MaxCorNum) != fixture.forcedBytes) {
            state.SkipWithError("plain libcurl lost bytes");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.forcedBytes));
}

void BM_DurableWrite(benchmark::State& state) {
    const auto& fixture = Fixture::Get();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = nolt::test::MakeTempFolder("coldstart-bench-write");
        state.ResumeTiming();
        bench::WriteDurably(folder, fixture.names,
                            [&fixture](std::size_t file) -> const std::string& { return fixture.bodies[file]; });
        state.PauseTiming();
        bench::RemoveDurably(folder);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.forcedBytes));
}

} // namespace

BENCHMARK(BM_PlainCurlMulti)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DurableWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ColdStart)->Arg(static_cast<int>(Mode::Debug))->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ColdStart)->Arg(static_cast<int>(Mode::Cold))->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ColdStart)
    ->Arg(static_cast<int>(Mode::ColdOnWallClock))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv) {
    const auto named = [](Mode mode) { return "BM_ColdStart/" + std::to_string(static_cast<int>(mode)); };
    return bench::GoalReport::Main(argc, argv,
                                   {{.what = "the cold start",
                                     .figure = named(Mode::Cold),
                                     .against = {"BM_PlainCurlMulti", "BM_DurableWrite", named(Mode::Debug)},
                                     .atMost = 1.5},
                                    {.what = "the cold start on the wall clock",
                                     .figure = named(Mode::ColdOnWallClock),
                                     .seconds = kPacingFloor,
                                     .secondsAre = "the pacing's least",
                                     .atMost = 1.05}});
}
