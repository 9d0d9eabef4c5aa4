#pragma once
// The documents a demo CDN serves besides the version configuration: the server list and the
// notice, written under "config/<channel id>/<configuration tag>/" of a folder, beside
// "version.json", so the version configuration names them "config/{0}/{1}/serverList.json" and
// "config/{0}/{1}/notice.txt". Their keys, the languages a player may choose and the app version
// 1 (unless it has one) are merged into that "version.json". Channel id and tag must be safe folder names
// (UnsafeNameError otherwise); files are written whole; IoError when they cannot be.

#include <filesystem>
#include <string_view>

namespace nolt::pack {

class CdnTree {
public:
    static constexpr const char* kServerListName = "serverList.json";
    static constexpr const char* kNoticeName = "notice.txt";

    // The folder the documents were written to.
    static std::filesystem::path Write(const std::filesystem::path& root, std::string_view channelId,
                                       std::string_view configTag);
};

} // namespace nolt::pack
