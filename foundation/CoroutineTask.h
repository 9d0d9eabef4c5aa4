#pragma once
// The handle of one routine run by the task manager: its id and whether it is still running
// or held. Main thread only.

#include <cstdint>

namespace nolt {

class CoroutineTask {
public:
    explicit CoroutineTask(std::int64_t id) : Id(id) {}

    const std::int64_t Id;
    bool Running = true;
    bool Paused = false;
};

} // namespace nolt
