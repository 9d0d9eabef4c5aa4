#pragma once
// The four process-wide event dispatchers, made together on first use in the order ED, NED,
// NED2, GuideED and dropped by a fresh world. ED carries the start-up events (BaseEventID); the
// others belong to the game module. Main thread only.

#include "foundation/EventDispatcher.h"

namespace nolt {

class GED {
public:
    [[nodiscard]] static EventDispatcher& ED();
    [[nodiscard]] static EventDispatcher& NED();
    [[nodiscard]] static EventDispatcher& NED2();
    [[nodiscard]] static EventDispatcher& GuideED();
};

} // namespace nolt
