#pragma once
// The start-up layer's event ids on the first global dispatcher (GED::ED). They carry no data.
// MainCityDollyCmp is reserved for the game module; this layer never dispatches it.

#include <cstdint>

namespace nolt {

enum class BaseEventID : std::int32_t {
    ServerListLoaded = -1000,
    NoticeLoaded = -999,
    MainCityDollyCmp = -998,
    LoginHistory = -997,
};

} // namespace nolt
