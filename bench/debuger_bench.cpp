// The logger's cost per line, with no secret registered and with three (a device id, an account
// name that also has an escaped form, a token): error lines that only reach the console queue,
// and log lines that also reach the day file. Then 10,000 day-file lines in one go.
#include "foundation/Debuger.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "tests/support/ManualWorld.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using nolt::Debuger;

constexpr int kLinesAtOnce = 10000;
constexpr const char* kDevice = "4f9c2b1e8a7d6c5b";
constexpr const char* kAccount = "alice.smith@example.com";
constexpr const char* kToken = "tk_9Qz7Lw2Xv5Rb8Nd3";

// A fresh world whose logger writes into a temporary data folder; removed when it ends.
class LoggerWorld {
public:
    explicit LoggerWorld(bool debugging) : folder(nolt::test::MakeTempFolder("debuger-bench")) {
        nolt::test::StartManualWorld(folder, folder);
        if (debugging) {
            engine::PlayerPrefs::SetInt("Debuger_doDebug", 1);
        }
        Debuger::SetEnabled(true);
    }
    ~LoggerWorld() {
        engine::World::Reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    LoggerWorld(const LoggerWorld&) = delete;
    LoggerWorld& operator=(const LoggerWorld&) = delete;

private:
    std::filesystem::path folder;
};

void registerSecrets(std::int64_t count) {
    const std::array<const char*, 3> secrets = {kDevice, kAccount, kToken};
    for (std::int64_t i = 0; i < count; ++i) {
        Debuger::AddSecret(secrets[static_cast<std::size_t>(i)]);
    }
}

// Loader lines as they come, each a little different so the console takes every one.
std::vector<std::string> loaderLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 64; ++i) {
        lines.push_back("wwwnet下载：http://127.0.0.1:18080/config/1/release/mark?c=official&id=" +
                        std::string(kDevice) + "&n=alice.smith%40example.com&r=" + std::to_string(i));
    }
    return lines;
}

void BM_ErrorLineToTheQueue(benchmark::State& state) {
    const LoggerWorld world(false);
    registerSecrets(state.range(0));
    const auto lines = loaderLines();
    std::size_t next = 0;
    for (auto _ : state) {
        Debuger::Err(lines[next++ % lines.size()]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ErrorLineToTheQueue)->ArgName("secrets")->Arg(0)->Arg(3);

void BM_LogLineToTheDayFile(benchmark::State& state) {
    const LoggerWorld world(true);
    registerSecrets(state.range(0));
    const auto lines = loaderLines();
    std::size_t next = 0;
    for (auto _ : state) {
        Debuger::Log(lines[next++ % lines.size()]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogLineToTheDayFile)->ArgName("secrets")->Arg(0)->Arg(3);

void BM_TenThousandDayFileLines(benchmark::State& state) {
    const LoggerWorld world(true);
    const auto lines = loaderLines();
    for (auto _ : state) {
        for (int i = 0; i < kLinesAtOnce; ++i) {
            Debuger::Log(lines[static_cast<std::size_t>(i) % lines.size()]);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLinesAtOnce);
}
BENCHMARK(BM_TenThousandDayFileLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
