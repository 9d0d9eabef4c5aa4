#pragma once
// Marks a stretch of a command buffer as one profiling sample: BeginSample when made, EndSample
// when it goes. A null buffer records nothing.

#include "engine/render/CommandBuffer.h"
#include "engine/render/InternedNames.h"

#include <string_view>

namespace engine {

class ProfilingScope {
public:
    ProfilingScope(CommandBuffer* buffer, std::string_view sampleName)
        : cmd(buffer), name(InternedNames::Intern(sampleName)) {
        if (cmd) {
            cmd->BeginSample(name);
        }
    }
    ~ProfilingScope() {
        if (cmd) {
            cmd->EndSample(name);
        }
    }
    ProfilingScope(const ProfilingScope&) = delete;
    ProfilingScope& operator=(const ProfilingScope&) = delete;

private:
    CommandBuffer* cmd;
    std::string_view name;
};

} // namespace engine
