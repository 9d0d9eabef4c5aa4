#pragma once
// One file set of a CDN tree: the files of a folder copied under "<mirror>/<version>/" and their
// list records (res, MD5, version, size, level). A file whose MD5 equals its record in the previous
// list keeps that record's version and its copy there, so a device that holds it fetches nothing.
// The version configuration's keys are merged into "version.json" (other keys are kept). Unsafe
// names throw UnsafeNameError; files are written whole; IoError when they cannot be.

#include "foundation/JSONNodePtr.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nolt::pack {

class CdnFileSet {
public:
    struct Listed {
        std::string res;
        std::string md5;
        std::int64_t size = 0;
        int version = 0;
    };

    // Copies the folder's files (top level or one language folder deep) and lists them in name
    // order; previousList is the set's last list, or a path that does not exist.
    static std::vector<Listed> Write(const std::filesystem::path& files, const std::filesystem::path& root,
                                     std::string_view mirror, int version, const std::filesystem::path& previousList);
    [[nodiscard]] static JSONNodePtr Records(const std::vector<Listed>& listed);

    // "config/<channel>/<tag>/" of the root; channel and tag must be safe folder names.
    [[nodiscard]] static std::filesystem::path ConfigFolder(const std::filesystem::path& root,
                                                            std::string_view channelId, std::string_view configTag);
    // The value of an integer key of the folder's version configuration; fallback without one.
    [[nodiscard]] static int VersionKey(const std::filesystem::path& configFolder, std::string_view key, int fallback);
    // Adds or replaces the members of keys (a JSON object) in the folder's "version.json".
    static void MergeVersionKeys(const std::filesystem::path& configFolder, const JSONNodePtr& keys);

    static constexpr const char* kVersionFileName = "version.json";
};

} // namespace nolt::pack
