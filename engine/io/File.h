#pragma once
// Whole-file reads and writes. A write fills a temporary file in the target's folder (unnamed
// where the file system allows, so a crash leaves nothing behind), flushes it to the disk and
// only then gives it the target's name, so readers see the old file or the new one, never a
// part; an append adds all of its bytes or none. Failures throw IoError and leave the target as
// it was. The target's folder must exist. Any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class File {
public:
    // A regular file (or a link to one) exists at the path.
    [[nodiscard]] static bool Exists(const std::filesystem::path& path);
    // The same, for hot paths: asks the file system without building a path object.
    [[nodiscard]] static bool Exists(const std::string& path);
    [[nodiscard]] static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);
    [[nodiscard]] static std::string ReadAllText(const std::filesystem::path& path);
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> data);
    static void WriteAllText(const std::filesystem::path& path, std::string_view text);
    // As WriteAllBytes, whole and by rename, but the flush is only started, not awaited: for many
    // files at once. Before a record that names them must hold across a power loss, call
    // SyncFileSystem.
    static void WriteAllBytesDeferred(const std::filesystem::path& path, std::span<const std::uint8_t> data);
    // Flushes every write made so far on the file system that holds the path (a file or folder).
    static void SyncFileSystem(const std::filesystem::path& path);
    // How many writes have completed in this process: a cache of files found missing is stale
    // once this changes.
    [[nodiscard]] static std::uint64_t WriteCount();
    // Appends the bytes to the file, creating it when missing: all of them or, on failure
    // (IoError), none, the file cut back to its old length. Not by rename: for logs.
    static void AppendAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> data);
    static void AppendAllText(const std::filesystem::path& path, std::string_view text);
    // A missing file is not an error.
    static void Delete(const std::filesystem::path& path);
    // Removes the temporary files that writes cut off by a crash left in the folder and its
    // subfolders; call only while nothing writes there. A missing folder is not an error.
    static void DeleteTemporaries(const std::filesystem::path& folder);

    // Test hook for full disks: asked with the target before every write or append; a non-zero
    // answer is the errno (such as ENOSPC) the call then fails with, writing nothing. Empty: no
    // faults. Any thread; a fresh world clears it.
    using WriteFault = std::function<int(const std::filesystem::path& target)>;
    static void SetWriteFault(WriteFault fault);
    // Asks the hook about a write to the target, as every write here does, and throws its IoError:
    // for writers that keep a file open.
    static void CheckWriteFault(const std::filesystem::path& target);
};

} // namespace engine
