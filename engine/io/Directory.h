#pragma once
// Folder services. Create makes missing parents too; Delete removes a folder with everything
// in it; DeleteContents empties a folder and keeps it. Failures throw IoError; a missing
// folder is not a failure for the deletes. Any thread.
// CreateCount tells a cache that a folder it found missing may exist now.

#include <cstdint>
#include <filesystem>

namespace engine {

class Directory {
public:
    [[nodiscard]] static bool Exists(const std::filesystem::path& path);
    static void Create(const std::filesystem::path& path);
    // How many times Create has been called in this process.
    [[nodiscard]] static std::uint64_t CreateCount();
    static void Delete(const std::filesystem::path& path);
    static void DeleteContents(const std::filesystem::path& path);
};

} // namespace engine
