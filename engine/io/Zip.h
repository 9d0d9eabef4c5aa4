#pragma once
// Password zip archives in memory. ReadFirstEntry never trusts the sizes an archive declares:
// an entry larger than the cap is refused before anything is allocated, and an entry whose
// data is shorter or longer than declared, or fails its checksum, throws ZipError.
// Create writes AES-256 entries in the given order (the packing tool and test fixtures). Any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Zip {
public:
    static constexpr std::size_t kDefaultMaxEntrySize = std::size_t{256} << 20;

    // An empty password reads unencrypted entries only.
    [[nodiscard]] static std::vector<std::uint8_t> ReadFirstEntry(std::span<const std::uint8_t> archive,
                                                                  std::string_view password,
                                                                  std::size_t maxSize = kDefaultMaxEntrySize);
    // The entry of that name; nothing when the archive has none.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadEntry(std::span<const std::uint8_t> archive,
                                                                            std::string_view entryName,
                                                                            std::string_view password,
                                                                            std::size_t maxSize = kDefaultMaxEntrySize);
    struct EntryData {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    // An empty password stores the entries unencrypted.
    [[nodiscard]] static std::vector<std::uint8_t> Create(std::span<const EntryData> entries,
                                                          std::string_view password);
    [[nodiscard]] static std::vector<std::uint8_t>
    CreateSingleEntry(std::string_view entryName, std::span<const std::uint8_t> data, std::string_view password);
};

} // namespace engine
