#pragma once
// The header at the start of the expansion file (big-endian XBuffer items): int32 header length
// H (this field included), the header's MD5 as 32 upper-case hex digits, a string and an int64
// that nothing reads, then the entry count and per bundle {key, int32 version, int32 offset}.
// The digest is taken over the H bytes with the length written as 0 and the digest replaced by
// the build's 32-character placeholder. Read checks the digest, then every count and offset
// against the header and the file's length, and throws ObbHeaderError with the reason. Plain
// data; any thread.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class ObbHeaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ObbHeader {
    struct Entry {
        std::string key;
        std::int32_t version = 0;
        std::int32_t offset = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static constexpr std::int32_t kDigestLength = 32;

    std::vector<Entry> entries;

    // head: the file's first bytes (at least H of them); fileLength: the whole file's length.
    [[nodiscard]] static ObbHeader Read(std::span<const std::uint8_t> head, std::uint64_t fileLength,
                                        std::string_view placeholder);
    // The header length Write gives for these entries.
    [[nodiscard]] std::int32_t Length() const;
    // The header with its length and digest; offsets are written as they stand.
    [[nodiscard]] std::vector<std::uint8_t> Write(std::string_view placeholder) const;

    static constexpr const char* kShortForLength = "the obb file is abnormal，stream.Length < intLength";
    static constexpr const char* kShortForHeader = "the obb file is abnormal，stream.Length < length";
    static constexpr const char* kDigestFailed = "obb the file is abnormal and the verification fails";
};

} // namespace nolt
