#pragma once
// The launcher as a player's device runs it, for tests and benchmarks that go through a whole
// cold start against a CDN of their own: the sample package with its channel's base URL set to
// that CDN, and the real nolt-launcher process with its output kept.

#include <filesystem>
#include <string>
#include <vector>

namespace nolt::test {

// Copies the sample package to `to` and points its channel at baseUrl ("http://127.0.0.1:N/").
void WriteLauncherPackage(const std::filesystem::path& samplePackage, const std::filesystem::path& to,
                          const std::string& baseUrl);

// A port on 127.0.0.1 that was free a moment ago, for a server the test starts itself.
[[nodiscard]] int FreeLoopbackPort();

struct ProcessResult {
    int exitCode = -1;  // -1: killed or not run
    std::string output; // stdout and stderr, interleaved
};
// Runs the program with args, its stdin empty, and waits for it (killed after the hang limit).
[[nodiscard]] ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args);

} // namespace nolt::test
