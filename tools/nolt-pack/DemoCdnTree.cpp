#include "tools/nolt-pack/DemoCdnTree.h"

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "tools/nolt-pack/BackCdnTree.h"
#include "tools/nolt-pack/CdnFileSet.h"
#include "tools/nolt-pack/CdnTree.h"
#include "tools/nolt-pack/ForcedCdnTree.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace nolt::pack {

namespace {

constexpr std::size_t kKiB = 1024;

// Mostly small files, every tenth a larger one and every fiftieth a big one, as a game's set mixes
// tables and scripts with textures and sounds.
std::size_t sizeOf(int index) {
    if (index % 50 == 0) {
        return 1024 * kKiB;
    }
    if (index % 10 == 0) {
        return 256 * kKiB;
    }
    return 2 * kKiB + static_cast<std::size_t>(index * 7919 % 60) * kKiB;
}

// The last version up to `version` that changed file `index` of a set of `count`, `changed` a version.
int generationOf(int index, int count, int changed, int version) {
    int generation = 1;
    for (int v = 2; v <= version; ++v) {
        const int first = (v - 2) * changed % count;
        if ((index - first + count) % count < changed) {
            generation = v;
        }
    }
    return generation;
}

std::vector<std::uint8_t> bytesOf(std::size_t size, std::uint64_t seed) {
    std::vector<std::uint8_t> data(size);
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;
    for (auto& byte : data) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<std::uint8_t>(state);
    }
    return data;
}

// Forced files are plain data; the background set holds bundles, which the downloader fetches by name.
std::string nameOf(const char* prefix, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%03d%s", prefix, index, prefix[0] == 'b' ? ".9" : ".bytes");
    return name;
}

void writeSet(const std::filesystem::path& folder, const char* prefix, int count, int changed, int version,
              std::size_t (*size)(int)) {
    std::filesystem::remove_all(folder);
    engine::Directory::Create(folder.string());
    for (int i = 0; i < count; ++i) {
        const auto generation = static_cast<std::uint64_t>(generationOf(i, count, changed, version));
        const auto seed = (static_cast<std::uint64_t>(prefix[0]) << 40) ^ (generation << 20) ^ static_cast<unsigned>(i);
        engine::File::WriteAllBytes(folder / nameOf(prefix, i), bytesOf(size(i), seed));
    }
}

std::size_t backSizeOf(int index) {
    return 16 * kKiB + static_cast<std::size_t>(index) * 8 * kKiB;
}

} // namespace

int DemoCdnTree::VersionOf(const std::filesystem::path& root) {
    return CdnFileSet::VersionKey(CdnFileSet::ConfigFolder(root, kChannelId, kConfigTag), "forceRes", 0);
}

void DemoCdnTree::WriteForcedFiles(const std::filesystem::path& folder, int version) {
    writeSet(folder, "res", kForcedFiles, kChangedFiles, version, sizeOf);
}

int DemoCdnTree::Write(const std::filesystem::path& root, bool newVersion) {
    const int held = VersionOf(root);
    if (held > 0 && !newVersion) {
        return held;
    }
    const int version = held + 1;
    // The sets' sources lie beside the tree, never in what the server serves.
    auto base = root.lexically_normal();
    if (!base.has_filename()) {
        base = base.parent_path();
    }
    const std::filesystem::path sources = base.string() + ".sources";
    WriteForcedFiles(sources / "force", version);
    writeSet(sources / "back", "back", kBackFiles, 1, version, backSizeOf);
    (void)ForcedCdnTree::Write(sources / "force", root, kChannelId, kConfigTag, version);
    (void)BackCdnTree::Write(sources / "back", root, kChannelId, kConfigTag, version);
    (void)CdnTree::Write(root, kChannelId, kConfigTag);
    std::filesystem::remove_all(sources);
    return version;
}

} // namespace nolt::pack
