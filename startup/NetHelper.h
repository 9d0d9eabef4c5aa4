#pragma once
// Address helper the game calls before it connects. Stateless; any thread.

#include <string>
#include <string_view>

namespace nolt {

class NetHelper {
public:
    // The host marked as IPv4 ("&&ipv4" appended); the port is not used.
    [[nodiscard]] static std::string GetIPv6(std::string_view mHost, std::string_view mPort);
};

} // namespace nolt
