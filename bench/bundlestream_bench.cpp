// Reads a 64 MiB bundle stored in the key-prefixed XOR format in 64 KiB chunks through the
// encrypted file stream (the file sits in the page cache, as a bundle being loaded does) and,
// in the same run, copies the same 64 MiB in 64 KiB chunks with memcpy: the stream should reach
// at least half of memcpy's rate. The container stream, which seeks and reads under its lock
// for every chunk, is measured the same way.

#include "engine/io/File.h"
#include "resources/BibEncryptFileStream.h"
#include "resources/EncryptFileStream.h"
#include "resources/EncryptFileWriter.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kPayload = 64u << 20;
constexpr std::size_t kChunk = 64u << 10;

struct Fixture {
    std::filesystem::path folder;
    std::string path;
    std::vector<std::uint8_t> plain;

    Fixture() : plain(kPayload) {
        std::mt19937_64 random(42);
        for (std::size_t i = 0; i < plain.size(); i += 8) {
            const auto value = random();
            std::memcpy(plain.data() + i, &value, 8);
        }
        folder = std::filesystem::temp_directory_path() / ("nolt-bundlestream-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "stream.9").string();
        nolt::EncryptFileWriter::Write(path, plain);
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

template <class S> void readAll(benchmark::State& state) {
    auto& f = fixture();
    std::vector<std::uint8_t> buffer(kChunk);
    for (auto _ : state) {
        S stream(f.path, 0);
        std::size_t total = 0;
        while (const std::size_t n = stream.Read(buffer)) {
            total += n;
        }
        benchmark::DoNotOptimize(buffer.data());
        if (total != kPayload) {
            state.SkipWithError("short read");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayload));
}

void BM_EncryptFileStreamRead64KiB(benchmark::State& state) {
    readAll<nolt::EncryptFileStream>(state);
}

void BM_BibEncryptFileStreamRead64KiB(benchmark::State& state) {
    // The container stream has no end of its own: stop at the payload's size.
    auto& f = fixture();
    std::vector<std::uint8_t> buffer(kChunk);
    for (auto _ : state) {
        nolt::BibEncryptFileStream stream(f.path, 0);
        std::size_t total = 0;
        while (total < kPayload) {
            total += stream.Read(buffer);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayload));
}

void BM_Memcpy64KiB(benchmark::State& state) {
    auto& f = fixture();
    std::vector<std::uint8_t> buffer(kChunk);
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < kPayload; offset += kChunk) {
            std::memcpy(buffer.data(), f.plain.data() + offset, kChunk);
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayload));
}

} // namespace

BENCHMARK(BM_Memcpy64KiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncryptFileStreamRead64KiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BibEncryptFileStreamRead64KiB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
