#pragma once
// What every test and benchmark starts from, without a test framework: a fresh world (every
// singleton reset) on the manual clock, with the app's package and data folders set.

#include <filesystem>

namespace nolt::test {

void StartManualWorld(const std::filesystem::path& packageFolder, const std::filesystem::path& dataFolder);

} // namespace nolt::test
