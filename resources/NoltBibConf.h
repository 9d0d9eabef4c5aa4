#pragma once
// Build constants of the packed containers and the names of the five writable folders under
// the persistent data folder. A folder name is the legacy one when the installation already
// has "config" and "force" (or in the authoring editor), else the build name remembered in
// the stored settings (chosen by foundation's NoltFolderNames; a refused stored name is
// logged here); a folder name is never empty and never more than one safe segment.
// Container name and expansion-file placeholder are build settings shared with the packing
// tool: configurable, with the build's defaults. Any thread.

#include <string>

namespace nolt {

class NoltBibConf {
public:
    static constexpr int ResConfLength = 295330;
    static constexpr int ResOffset = 0;
    static constexpr const char* ResAbcName = "b";
    static constexpr int ResAbcConfLength = 0;
    static constexpr int ResAbcOffset = 0;

    static constexpr const char* kDefaultResName = "75u8yonhgerhkyg1fm1sx1qsxidjeu6b.bytes";
    static constexpr const char* kDefaultObbDigestPlaceholder = "ERMDJ20G6G4X69I2Y0Z2UTVHIT1ZRM72";

    // File name of the packed build-in container in the build-in data.
    [[nodiscard]] static std::string ResName();
    // Throws engine::UnsafeNameError for anything but a plain file name.
    static void SetResName(const std::string& name);
    // Written over the expansion file's header digest before the header is hashed.
    [[nodiscard]] static std::string ObbDigestPlaceholder();
    // Throws std::invalid_argument unless the text has exactly 32 characters.
    static void SetObbDigestPlaceholder(const std::string& placeholder);

    [[nodiscard]] static std::string DirConfig();
    [[nodiscard]] static std::string DirForceAB();
    [[nodiscard]] static std::string DirBackAB();
    [[nodiscard]] static std::string DirWWWCache();
    [[nodiscard]] static std::string DirLog();
};

} // namespace nolt
