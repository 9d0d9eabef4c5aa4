/*
 * Numbers pipeline objects from a static counter, incremented before it returns.
 */
#include "engine/render/RenderInstanceIds.h"

namespace engine {

int RenderInstanceIds::Next() {
    static int last = 0;
    return ++last;
}

} // namespace engine
