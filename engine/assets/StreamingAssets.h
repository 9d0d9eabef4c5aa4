#pragma once
// The build-in data of the package. On the device it is addressed as
// "jar:file://<package>!/assets/<name>"; here that data lies in <package>/StreamingAssets/,
// so file access maps such paths first. Other paths (and "file://" URLs, stripped of the
// scheme) stay as they are.

#include <string>
#include <string_view>

namespace engine {

class StreamingAssets {
public:
    [[nodiscard]] static std::string ToFilePath(std::string_view path);
};

} // namespace engine
