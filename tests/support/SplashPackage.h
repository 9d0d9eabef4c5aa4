#pragma once
// Writes what a shipped package of one channel carries for its splash: the channel file and a
// build-in container whose resource bundle holds the pictures, each kPictureWidth x
// kPictureHeight pixels, beside the given code and table packages (as WriteBuildInPackages
// packs them). The container replaces any container of the package.

#include "tests/support/BuildInPackages.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nolt::test {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 360;

void WriteSplashPackage(const std::filesystem::path& packageFolder, const std::string& channelName,
                        const std::vector<std::string>& pictures, const std::vector<Package>& packages = {});

} // namespace nolt::test
