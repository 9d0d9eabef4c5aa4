/*
 * Fixes the deadline on the first MoveNext, while waitUntil is still negative, then pauses until
 * real time reaches it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

bool WaitForSecondsRealtime::MoveNext() {
    const double now = Time::realtimeSinceStartup();
    if (waitUntil < 0.0) {
        waitUntil = now + seconds;
    }
    return now < waitUntil;
}

} // namespace engine
