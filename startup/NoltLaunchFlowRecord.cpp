/*
 * Keeps the list of launch events seen so far and forwards two of them to the platform side.
 * DoEvent drops an event already listed, stores a new one, then lets Launch and UpdateResEnd
 * through the channel check to report, which picks the iOS bridge or the Android call.
 */
#include "startup/NoltLaunchFlowRecord.h"

#include "engine/app/Application.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/HostBridge.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"
#include "foundation/NoltAndroidBrigde.h"
#include "startup/NoltChannelManager.h"

#include <algorithm>
#include <memory>

namespace nolt {

namespace {
struct State {
    std::vector<FlowEvent> events;
};

std::vector<FlowEvent>& events() {
    return engine::ResetState<State>().events;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

void report(int action) {
    JSONClass record;
    record.Set("action", std::make_shared<JSONNumber>(action));
    const std::string text = record.ToString();
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
        HostBridge::onRoleInfo(text);
        return;
    }
    NoltAndroidBrigde::Singleton().CallMethod("do_record_role_info", {text});
}
} // namespace

bool NoltLaunchFlowRecord::ChannelReports(std::string_view channelName) {
    // Tested first because "yvra_az_nosdk" also contains "yvra" and would pass the next test.
    // Matching is by substring: "fenlo_ios_official" reports, "fenlo_ios_cn" does not.
    if (contains(channelName, "yvra_az_nosdk")) {
        return false;
    }
    return contains(channelName, "yvra") || (contains(channelName, "fenlo_ios") && !contains(channelName, "cn")) ||
           contains(channelName, "nosdk_store_ios");
}

void NoltLaunchFlowRecord::DoEvent(FlowEvent evt, std::string_view) {
    if (std::find(events().begin(), events().end(), evt) != events().end()) {
        return;
    }
    // Stored before the filters below, so didEvtList also holds events that are not reported, and
    // a repeat is dropped on every channel.
    events().push_back(evt);
    if (evt != FlowEvent::Launch && evt != FlowEvent::UpdateResEnd) {
        return;
    }
    if (!ChannelReports(NoltChannelManager::ChannelName())) {
        return;
    }
    report(evt == FlowEvent::Launch ? 1 : 2);
}

const std::vector<FlowEvent>& NoltLaunchFlowRecord::didEvtList() {
    return events();
}

} // namespace nolt
