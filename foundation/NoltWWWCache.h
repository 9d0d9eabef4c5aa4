#pragma once
// The HTTP loader's disk cache: bodies of up to 1 MiB stored under their file name, and the list
// file "98.98" (a JSON array of {"name", "ver"}) naming each stored body and its version, in the
// order they were stored. A body is listed only once it is whole on disk, and more than ten
// entries clear the whole cache. Keys and listed names that are no plain file name are never
// used as paths. Errors of the list file and body writes are logged; main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace nolt {

class NoltWWWCache {
public:
    static constexpr const char* listName = "98.98";
    static constexpr std::int64_t MaxCacheFileSize = 1048576;
    static constexpr std::int64_t MaxCacheDiskSize = 10485760;

    // `folder` ends with "/".
    explicit NoltWWWCache(std::string folder);

    [[nodiscard]] const std::string& Folder() const { return folder; }
    // Key to stored version, in insertion order.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Versions() const { return versions; }
    // A key becomes a file name in the cache folder: one plain name, never the list itself.
    [[nodiscard]] static bool KeyUsable(const std::string& key);

    // Makes the folder and, while nothing is listed yet, reads the list file.
    void Init();
    // The stored body's file when the key is listed for this version and the file exists; empty
    // otherwise.
    [[nodiscard]] std::string HitFile(const std::string& key, const std::string& version) const;
    // Stores a body of at most MaxCacheFileSize bytes under a usable key and lists it.
    void Store(const std::string& key, const std::string& version, std::span<const std::uint8_t> body);
    // Deletes a stored body that could not be read; its list entry stays.
    void DeleteBody(const std::string& key) const;
    // Deletes the list file and every listed body.
    void Clear();

private:
    // False when the list file could not be written (logged).
    bool save();
    [[nodiscard]] const std::string* listedVersion(const std::string& key) const;
    void setListed(const std::string& key, const std::string& version);
    void unlist(const std::string& key);

    std::string folder;
    std::vector<std::pair<std::string, std::string>> versions;
};

} // namespace nolt
