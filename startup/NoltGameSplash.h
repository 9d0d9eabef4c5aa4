#pragma once
// The channel's splash before the start-up sequence runs; the callback runs when it ends.
// Not yet built: pictures, the receiver object and the platform side's wait; the splash ends at
// once, inside Show, as it does for a channel without pictures.

#include "engine/core/Delegate.h"

namespace nolt {

class NoltGameSplash {
public:
    static void Show(engine::Action callBack);
};

} // namespace nolt
