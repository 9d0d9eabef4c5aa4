#pragma once
// The file set both download benchmarks fetch from the loopback server (2,000 files of 16 KiB and
// 20 of 4 MiB, 20 transfers at a time on the engine's network threads), how its bodies are
// served, and the world they run in.

#include "engine/core/GameObject.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltWWWLoader.h"
#include "tests/support/ManualWorld.h"

#include <cstddef>
#include <filesystem>
#include <httplib.h>
#include <string>

namespace bench {

constexpr int kSmallFiles = 2000;
constexpr int kLargeFiles = 20;
constexpr std::size_t kSmallSize = 16 * 1024;
constexpr std::size_t kLargeSize = 4 * 1024 * 1024;
constexpr int kConcurrency = nolt::NoltWWWLoader::MaxCorNum;
constexpr std::size_t kTotalBytes = kSmallFiles * kSmallSize + kLargeFiles * kLargeSize;

// Serves the body from memory without a copy; it must outlive the response.
inline void ServeFromMemory(httplib::Response& response, const std::string& body) {
    response.set_content_provider(body.size(), "application/octet-stream",
                                  [&body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      return sink.write(body.data() + offset, length);
                                  });
}

// A fresh world on the manual clock, its data in the folder, with the task manager's object.
inline void PrepareWorld(const std::filesystem::path& folder) {
    nolt::test::StartManualWorld(folder, folder);
    engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
}

} // namespace bench
