/*
 * Rewrites jar URLs that point into the assets folder, and file URLs, as plain file paths; other
 * text comes back unchanged.
 */
#include "engine/assets/StreamingAssets.h"

namespace engine {

namespace {
constexpr std::string_view kJarPrefix = "jar:file://";
constexpr std::string_view kAssetsMark = "!/assets";
constexpr std::string_view kFilePrefix = "file://";
constexpr std::string_view kFolder = "/StreamingAssets";
} // namespace

std::string StreamingAssets::ToFilePath(std::string_view path) {
    if (path.starts_with(kJarPrefix)) {
        const std::string_view rest = path.substr(kJarPrefix.size());
        const auto mark = rest.find(kAssetsMark);
        const std::string_view after =
            mark == std::string_view::npos ? std::string_view{} : rest.substr(mark + kAssetsMark.size());
        // The mark must end the text or be followed by a slash, so "!/assets2/x" is not taken for
        // the folder.
        if (mark != std::string_view::npos && (after.empty() || after.front() == '/')) {
            std::string file;
            file.reserve(mark + kFolder.size() + after.size());
            // For a rest of "/a/b.apk!/assets/x.txt" the mark is at 8, which gives
            // "/a/b.apk/StreamingAssets/x.txt".
            file.append(rest.substr(0, mark)).append(kFolder).append(after);
            return file;
        }
        return std::string(path);
    }
    if (path.starts_with(kFilePrefix)) {
        return std::string(path.substr(kFilePrefix.size()));
    }
    return std::string(path);
}

} // namespace engine
