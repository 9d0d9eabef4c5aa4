#pragma once
// Lays out a folder of background files as the CDN serves them: each file under "back/<version>/",
// the background list "config/<channel>/<tag>/backList_<version>.json" (res, MD5, version, size,
// level) and the background keys of "version.json" beside it (other keys are kept). A file
// unchanged since the tree's last background list keeps its version, so devices holding it skip
// it. Files lie at the folder's top level or in one language subfolder. Unsafe names throw
// UnsafeNameError; files are written whole; IoError when they cannot be.

#include "tools/nolt-pack/CdnFileSet.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace nolt::pack {

class BackCdnTree {
public:
    using Listed = CdnFileSet::Listed;

    // The files listed, in name order.
    static std::vector<Listed> Write(const std::filesystem::path& files, const std::filesystem::path& root,
                                     std::string_view channelId, std::string_view configTag, int version);
};

} // namespace nolt::pack
