#pragma once
// The names of the five writable folders under the persistent data folder: the legacy name when
// the installation already has "config" and "force" (or in the authoring editor), else the build
// name remembered in the stored settings. A name is never empty and never more than one safe
// segment. Logs nothing itself: a refused stored name is replaced by the build name and its
// error line handed to the caller's reporter. Any thread.

#include <string>

namespace nolt {

class NoltFolderNames {
public:
    enum class Folder { Config, ForceAB, BackAB, WWWCache, Log };
    using RefusalReporter = void (*)(std::string line);

    [[nodiscard]] static std::string Name(Folder folder, RefusalReporter reportRefusal);
};

} // namespace nolt
