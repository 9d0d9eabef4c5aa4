#pragma once
// Records the launch milestones, each at most once per process, in order.
// Not yet built: the reports of Launch and UpdateResEnd to the platform side for some channels.
// Main thread only.

#include "startup/FlowEvent.h"

#include <string_view>
#include <vector>

namespace nolt {

class NoltLaunchFlowRecord {
public:
    static void DoEvent(FlowEvent evt, std::string_view param = {});
    [[nodiscard]] static const std::vector<FlowEvent>& didEvtList();
};

} // namespace nolt
