#pragma once
// The check every name from outside (server lists, stored settings, languages) passes before
// it becomes part of a path. A relative path is one or more "/"-separated segments, none
// empty, "." or "..", with no backslash, colon or NUL anywhere; so it cannot start at the
// root or climb out of the folder it is joined to. The checks throw UnsafeNameError and
// return the name unchanged when it is safe. Any thread.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SafeName {
public:
    static std::string_view CheckRelativePath(std::string_view name);
    // One segment: a relative path without "/" (a folder or file name).
    static std::string_view CheckSegment(std::string_view name);

    // Why the name is refused, or nothing when it is safe.
    [[nodiscard]] static std::optional<std::string> ProblemOfRelativePath(std::string_view name);
    [[nodiscard]] static std::optional<std::string> ProblemOfSegment(std::string_view name);
};

} // namespace engine
