#include "startup/NoltLaunchFlowRecord.h"

#include "engine/core/World.h"

#include <algorithm>

namespace nolt {

namespace {
std::vector<FlowEvent>& events() {
    static std::vector<FlowEvent> list;
    static const bool registered = (engine::World::OnReset(&list, [] { list.clear(); }), true);
    (void)registered;
    return list;
}
} // namespace

void NoltLaunchFlowRecord::DoEvent(FlowEvent evt, std::string_view /*param*/) {
    if (std::find(events().begin(), events().end(), evt) != events().end()) {
        return;
    }
    events().push_back(evt);
}

const std::vector<FlowEvent>& NoltLaunchFlowRecord::didEvtList() {
    return events();
}

} // namespace nolt
