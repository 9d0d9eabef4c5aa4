#pragma once
// Temporary folders for tests and benchmarks: each call makes a new empty folder under the
// system's temporary folder, named after the prefix, the process and a counter, so that tests
// run side by side never share one. The caller removes it.

#include <filesystem>
#include <string>

namespace nolt::test {

[[nodiscard]] std::filesystem::path MakeTempFolder(const std::string& prefix);

} // namespace nolt::test
