#pragma once
// MD5 digests as the downloaders compare them: 32 upper-case hexadecimal digits, no
// separators. Any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    [[nodiscard]] static std::string Hex(std::span<const std::uint8_t> data);
    [[nodiscard]] static std::string Hex(std::string_view text);
};

} // namespace engine
