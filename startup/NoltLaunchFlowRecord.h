#pragma once
// Records the launch milestones, each at most once per process, in order. The first (Launch) and
// the last (UpdateResEnd) are reported to the platform side as {"action":1} and {"action":2} on
// reporting channels only: through "do_record_role_info" of the Android activity, on iOS through
// HostBridge.onRoleInfo. Main thread only.

#include "startup/FlowEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltLaunchFlowRecord {
public:
    // param is kept for the callers' sake and not used.
    static void DoEvent(FlowEvent evt, std::string_view param = {});
    [[nodiscard]] static const std::vector<FlowEvent>& didEvtList();
    // Whether launch records of the channel with that name go to the platform side.
    [[nodiscard]] static bool ChannelReports(std::string_view channelName);
};

} // namespace nolt
