#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding skips blanks and line breaks and
// answers nothing for text that is not Base64. Any thread.

#include <optional>
#include <string>
#include <string_view>

namespace nolt {

class Base64 {
public:
    [[nodiscard]] static std::string Encode(std::string_view bytes);
    [[nodiscard]] static std::optional<std::string> Decode(std::string_view text);
};

} // namespace nolt
