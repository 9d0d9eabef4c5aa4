#pragma once
// The toolkit's text markup: [color=#d7d2c5]text[/color], [b], [i], [u], [size=N], [url=...].
// Strip gives the text a reader sees; brackets that are not a known tag stay as they are.
// Any thread.

#include <string>
#include <string_view>

namespace engine::ui {

class UBBParser {
public:
    [[nodiscard]] static std::string Strip(std::string_view text);
};

} // namespace engine::ui
