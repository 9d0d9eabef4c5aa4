#include "startup/NetHelper.h"

namespace nolt {

std::string NetHelper::GetIPv6(std::string_view mHost, std::string_view) {
    return std::string(mHost) + "&&ipv4";
}

} // namespace nolt
