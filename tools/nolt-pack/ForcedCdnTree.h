#pragma once
// Lays out a folder of forced files as the CDN serves them: each file under "force/<version>/",
// the forced list "config/<channel>/<tag>/forceList_<version>.json" (res, MD5, version, size) and
// the forced keys of "version.json" beside it (other keys of an existing one are kept). A file
// unchanged since the tree's last forced list keeps its version there. Files lie at the folder's
// top level or in one language subfolder. Unsafe names throw UnsafeNameError; files are written
// whole; IoError when they cannot be.

#include "tools/nolt-pack/CdnFileSet.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace nolt::pack {

class ForcedCdnTree {
public:
    using Listed = CdnFileSet::Listed;

    // The files listed, in name order.
    static std::vector<Listed> Write(const std::filesystem::path& files, const std::filesystem::path& root,
                                     std::string_view channelId, std::string_view configTag, int version);
};

} // namespace nolt::pack
