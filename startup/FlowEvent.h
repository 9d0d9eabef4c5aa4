#pragma once
// Launch milestones, each recorded once per process by NoltLaunchFlowRecord::DoEvent.

namespace nolt {

enum class FlowEvent {
    Launch = 0,
    CheckAppUpdate = 1,
    CheckAppUpdateResult = 2,
    UpdateApp = 3,
    UpdateAppEnd = 4,
    CheckResUpdate = 5,
    CheckResUpdateResult = 6,
    UpdateRes = 7,
    UpdateResEnd = 8,
};

} // namespace nolt
