#pragma once
// The plain-libcurl baseline of the download benchmarks: fetches every URL on `threads` threads
// (by default as many as the engine's network has),
// each with its own multi handle and its share of `concurrency` transfers at a time (as the
// engine's network threads split the loader's transfers), each body kept whole in memory (its
// buffer sized from the announced length, as the loader's is). Returns the body bytes received.

#include "engine/net/NetworkThread.h"

#include <cstddef>
#include <string>
#include <vector>

namespace nolt::bench {

[[nodiscard]] std::size_t PlainCurlMultiFetch(const std::vector<std::string>& urls, int concurrency,
                                              int threads = static_cast<int>(engine::NetworkThread::kLanes));

} // namespace nolt::bench
