#pragma once
// Writes a package folder's build-in container holding code and table packages: one bundle per
// package with the package's bytes as the text asset of its name, as the packing tool ships them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace nolt::test {

using Package = std::pair<std::string, std::vector<std::uint8_t>>;

// The bundle that carries one package: its bytes as the text asset of its name.
[[nodiscard]] std::vector<std::uint8_t> PackageBundle(const std::string& name, const std::vector<std::uint8_t>& bytes);

void WriteBuildInPackages(const std::filesystem::path& packageFolder, const std::vector<Package>& packages);

} // namespace nolt::test
