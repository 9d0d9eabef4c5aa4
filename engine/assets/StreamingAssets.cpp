#include "engine/assets/StreamingAssets.h"

namespace engine {

namespace {
constexpr std::string_view kJarPrefix = "jar:file://";
constexpr std::string_view kAssetsMark = "!/assets";
constexpr std::string_view kFilePrefix = "file://";
} // namespace

std::string StreamingAssets::ToFilePath(std::string_view path) {
    if (path.starts_with(kJarPrefix)) {
        const std::string_view rest = path.substr(kJarPrefix.size());
        const auto mark = rest.find(kAssetsMark);
        const std::string_view after =
            mark == std::string_view::npos ? std::string_view{} : rest.substr(mark + kAssetsMark.size());
        if (mark != std::string_view::npos && (after.empty() || after.front() == '/')) {
            return std::string(rest.substr(0, mark)) + "/StreamingAssets" + std::string(after);
        }
        return std::string(path);
    }
    if (path.starts_with(kFilePrefix)) {
        return std::string(path.substr(kFilePrefix.size()));
    }
    return std::string(path);
}

} // namespace engine
