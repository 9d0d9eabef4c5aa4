/*
 * Counts cache clears in state obtained through ResetState; ClearCache adds one and reports
 * success.
 */
#include "engine/assets/Caching.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct State {
    int clears = 0;
};

int& clears() {
    return ResetState<State>().clears;
}
} // namespace

bool Caching::ClearCache() {
    ++clears();
    return true;
}

int Caching::clearCount() {
    return clears();
}

} // namespace engine
