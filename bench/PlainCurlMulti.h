#pragma once
// The plain-libcurl baseline of the download benchmarks: fetches every URL with a multi handle,
// `concurrency` transfers at a time, each body kept whole in memory (its buffer sized from the
// announced length, as the loader's is). Returns the body bytes received.

#include <cstddef>
#include <string>
#include <vector>

namespace nolt::bench {

[[nodiscard]] std::size_t PlainCurlMultiFetch(const std::vector<std::string>& urls, int concurrency);

} // namespace nolt::bench
