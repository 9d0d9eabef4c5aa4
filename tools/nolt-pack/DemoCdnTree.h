#pragma once
// The demo's CDN tree for the sample package (channel "1", tag "release"): a version
// configuration, a forced set of kForcedFiles files of mixed sizes, a background set of
// kBackFiles files, the server list and the notice. Each new version changes kChangedFiles of
// the forced files and one background file and keeps the rest, so a device that holds the last
// version fetches only those. The files' bytes depend on name and version alone: a tree written
// again is the same tree. Files are written whole; IoError when they cannot be.

#include <filesystem>

namespace nolt::pack {

class DemoCdnTree {
public:
    static constexpr const char* kChannelId = "1";
    static constexpr const char* kConfigTag = "release";
    static constexpr int kForcedFiles = 200;
    static constexpr int kBackFiles = 20;
    static constexpr int kChangedFiles = 5;

    // Writes the tree at version 1 when it has none; with newVersion it moves on to the next
    // version. The version the tree holds.
    static int Write(const std::filesystem::path& root, bool newVersion);
    // The version the tree's configuration names; 0 without a tree.
    [[nodiscard]] static int VersionOf(const std::filesystem::path& root);
    // The forced files' bytes at a version, written into folder (the sources of the forced set).
    static void WriteForcedFiles(const std::filesystem::path& folder, int version);
};

} // namespace nolt::pack
