/*
 * The accessors hand out references into one resettable holder, so callers should fetch a
 * dispatcher at each use instead of keeping the reference across a fresh world.
 */
#include "foundation/GED.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

namespace {
struct Dispatchers {
    EventDispatcher ED;
    EventDispatcher NED;
    EventDispatcher NED2;
    EventDispatcher GuideED;
};

Dispatchers& dispatchers() {
    return engine::ResetSingleton<Dispatchers>();
}
} // namespace

EventDispatcher& GED::ED() {
    return dispatchers().ED;
}

EventDispatcher& GED::NED() {
    return dispatchers().NED;
}

EventDispatcher& GED::NED2() {
    return dispatchers().NED2;
}

EventDispatcher& GED::GuideED() {
    return dispatchers().GuideED;
}

} // namespace nolt
