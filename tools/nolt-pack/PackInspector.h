#pragma once
// Reads what the device keeps and says what it is, for the developer who must see why an
// update went wrong. The kind is told by content: a bundle (its magic), the build-in container
// (a configuration bundle heading the reserved length), an encrypted stream (a key length of
// 10 to 19 and key bytes of 1 to 254, the form the writers make), an expansion file (a header
// that passes its digest) and a document in the JSON binary form (a node tag of 1 to 9). Bad or
// truncated input throws PackError.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nolt::pack {

class PackInspector {
public:
    [[nodiscard]] static std::string Inspect(std::span<const std::uint8_t> bytes);
    // The plain payload of an encrypted stream.
    [[nodiscard]] static std::vector<std::uint8_t> Decode(std::span<const std::uint8_t> bytes);

    [[nodiscard]] static std::string DescribeBundle(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static std::string DescribeContainer(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static std::string DescribeStream(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static std::string DescribeDocument(std::span<const std::uint8_t> bytes);
    // The entry table of an expansion file; nothing when the bytes are none.
    [[nodiscard]] static std::optional<std::string> DescribeExpansion(std::span<const std::uint8_t> bytes);
    // The bytes start with a container configuration bundle that reads.
    [[nodiscard]] static bool IsContainer(std::span<const std::uint8_t> bytes);
};

} // namespace nolt::pack
