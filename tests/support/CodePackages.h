#pragma once
// Writes a package folder's build-in container (with the code-package flag) holding table
// packages, and the code-package container "b" beside it, the way the packing tool ships them.

#include "tools/nolt-pack/CodePackageBuilder.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace nolt::test {

struct CodePackageFolder {
    bool oneFile = true;
    bool encrypt = true;
    // (list key, package bytes) entries of the build-in container.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> packages;
};

// The builder for "b" with the container's flags; the caller fills it and writes it with
// WriteCodePackage.
[[nodiscard]] pack::CodePackageBuilder CodePackageFor(const CodePackageFolder& folder, std::string signingKeyPem = {});
// Writes the build-in container into packageFolder/StreamingAssets and "b" beside it.
AbcContainerConfig WriteCodePackage(const std::filesystem::path& packageFolder, const CodePackageFolder& folder,
                                    const pack::CodePackageBuilder& codePackage);

} // namespace nolt::test
