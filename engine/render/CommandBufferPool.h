#pragma once
// Reusable command buffers: Get hands out an empty buffer under that name, Release clears it and
// takes it back. Buffers keep their storage between uses, so steady frames record without
// allocating. A buffer not from the pool is ignored by Release. Main thread only; a fresh world
// drops the pool.

#include "engine/render/CommandBuffer.h"

#include <string_view>

namespace engine {

class CommandBufferPool {
public:
    [[nodiscard]] static CommandBuffer* Get(std::string_view name = "Unnamed command buffer");
    static void Release(CommandBuffer* buffer);
    // Buffers handed out and not yet released.
    [[nodiscard]] static int activeCount();
};

} // namespace engine
