#pragma once
// Where every file of the resource system lies: resource names to paths in the forced-update,
// background and build-in folders, the fixed file names and suffixes, and the small file
// services of the start-up flow (folders, clears, packed tables, unzip, MD5). The path bases
// are computed once per process (per fresh world). Every resource name and the resource
// language pass the outside-name check before they become part of a path
// (engine::UnsafeNameError). File-system errors propagate as engine::IoError, bad archives as
// engine::ZipError. Any thread, but the clears and their announcements belong to the main thread.

#include "engine/core/Delegate.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltPathUtil {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr const char* BuildInVersionConfigName = "LocalConfig.json";
    static constexpr const char* DllScriptBundleName = "ds_pkg_926_.bytes";
    static constexpr const char* LuaScriptsBundleName = "ls_pkg_926_.bytes";
    static constexpr const char* ConfigBundleName = "cb_pkg_926_.bytes";
    static constexpr const char* BuildinDepConfName = "dc_pkg_926_.bytes";
    static constexpr const char* LanguageConfName = "lg_pkg_926_.bytes";
    static constexpr const char* BuildInFileListName = "buildin_res_list.bytes";
    static constexpr const char* BuildFlagFile = "buildFlag.txt";
    static constexpr const char* NameRefName = "res_name_ref_map.bytes";
    static constexpr const char* UpdateLuaSuffix = ".lbytes";
    static constexpr const char* UpdateBeanSuffix = ".bbytes";
    static constexpr const char* UpdateDepSuffix = ".dbytes";
    static constexpr const char* UpdateLanguageSuffix = ".lgbytes";
    static constexpr const char* abSuffix = ".9";
    static constexpr const char* bytesSuffix = ".bytes";

    static constexpr const char* kDefaultByteCode = "1977";

    // The current resource language; empty at first.
    [[nodiscard]] static std::string resLanguage();
    // Empty, or one safe folder name (throws engine::UnsafeNameError and keeps the old value).
    static void SetResLanguage(std::string_view language);

    // Password of the updated packages' zip archives, shared with the packing tool. Never logged.
    [[nodiscard]] static std::string ByteCode();
    static void SetByteCode(std::string password);

    [[nodiscard]] static std::string abBuildinPath();
    [[nodiscard]] static std::string abBackPath();
    [[nodiscard]] static std::string abforcepath();
    [[nodiscard]] static std::string ForceFileListOutPath();
    [[nodiscard]] static std::string ForceFileTmpLoadedPath();
    [[nodiscard]] static std::string UpdatedConfPath();
    [[nodiscard]] static std::string BackLocalConfigPath();
    [[nodiscard]] static std::string BackServerConfigPath();

    [[nodiscard]] static std::string GetConfigPath();
    [[nodiscard]] static std::string GetForceABPath(std::string_view resName);
    [[nodiscard]] static std::string GetBackABPath(std::string_view resName);
    [[nodiscard]] static std::string GetABBuildinPath(std::string_view resName, bool checkSuffix);
    [[nodiscard]] static std::string GetWWWABBuildInPath(std::string_view resName);
    // The forced copy if it exists, else the background copy if it exists, else the build-in path.
    [[nodiscard]] static std::string GetABPath(std::string_view resName, bool wwwPath);
    // Main thread. A missing update folder is looked at again on the next frame or once
    // engine::Directory made a folder or engine::File wrote a file; within a frame, a folder
    // made and filled by other means is not seen.
    [[nodiscard]] static bool IsInUpdateFolder(std::string_view resName);
    [[nodiscard]] static std::string GetServerPath(std::string_view url, std::string_view resName);

    // Every clear is announced before it starts (every file still there) and after it ends, so
    // whoever keeps copies of stored files can write or drop them. A handler that throws stops the
    // clear. A fresh world starts with no handlers.
    enum class ClearPhase { Before, After };
    using ClearEvent = engine::Event<ClearPhase>;
    [[nodiscard]] static ClearEvent& OnClear();

    static void InitPath();
    static void ClearForce();
    static void ClearBack();
    static void ClearConfigAndForceAndBack();

    // A packed table package: the forced copy unzipped, else the build-in container's copy;
    // nothing when neither exists.
    [[nodiscard]] static std::optional<Bytes> LoadBytes(std::string_view name);
    // The first entry of a password zip archive; nothing for no data.
    [[nodiscard]] static std::optional<Bytes> Unzip(std::span<const std::uint8_t> data);
    [[nodiscard]] static std::string GetMd5(std::span<const std::uint8_t> data);
};

} // namespace nolt
