/*
 * Checks which launch milestones are noted and which of them are reported to the Android side.
 * DoEvent() keeps its own list of events, while the report depends on the channel and the
 * platform, so a test sets those up before the first event. The two outcomes are read separately,
 * the list from didEvtList() and the reports from the recorded Android calls.
 */
#include "startup/NoltLaunchFlowRecord.h"

#include "engine/android/AndroidSide.h"
#include "engine/io/File.h"
#include "startup/NoltChannelManager.h"
#include "tests/startup/StartupWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AndroidSide;
using nolt::FlowEvent;
using nolt::NoltLaunchFlowRecord;

class NoltLaunchFlowRecordTest : public nolt::test::StartupWorld {
protected:
    // For yvra_gp this writes {"current":"yvra_gp","yvra_gp":"1"}. Init() has to come after the
    // write, since it is what makes the channel manager take up the new file.
    void useChannel(const std::string& name) {
        engine::File::WriteAllText(packageFolder() / "Resources" / "channel.txt",
                                   R"({"current":")" + name + R"(",")" + name + R"(":"1"})");
        nolt::NoltChannelManager::Init();
    }
    // The records the Android side received, in order.
    static std::vector<std::string> reports() {
        std::vector<std::string> records;
        for (const auto& call : AndroidSide::Calls()) {
            if (call.method == "do_record_role_info") {
                records.push_back(call.args.at(0));
            }
        }
        return records;
    }
};

// Neighbouring names pin the rule down: cn_yvra reports, so yvra need not come first, yet
// yvra_az_nosdk does not; fenlo_ios_tw reports but fenlo_ios_cn does not.
TEST(NoltLaunchFlowRecordChannels, OnlySomeChannelsReport) {
    const struct {
        const char* name;
        bool reports;
    } cases[] = {
        {"yvra_az_nosdk", false}, {"yvra_az_nosdk_2", false}, {"yvra_gp", true},      {"cn_yvra", true},
        {"fenlo_ios_cn", false},  {"fenlo_ios", true},        {"fenlo_ios_tw", true}, {"nosdk_store_ios", true},
        {"editor", false},        {"fenlo_android", false},   {"nosdk", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoltLaunchFlowRecord::ChannelReports(c.name), c.reports) << c.name;
    }
}

TEST_F(NoltLaunchFlowRecordTest, FirstAndLastMilestonesAreReportedOnceEach) {
    useChannel("yvra_gp");
    NoltLaunchFlowRecord::DoEvent(FlowEvent::Launch);
    NoltLaunchFlowRecord::DoEvent(FlowEvent::Launch);
    NoltLaunchFlowRecord::DoEvent(FlowEvent::CheckAppUpdate);
    NoltLaunchFlowRecord::DoEvent(FlowEvent::CheckAppUpdateResult, "1");
    NoltLaunchFlowRecord::DoEvent(FlowEvent::UpdateResEnd);
    NoltLaunchFlowRecord::DoEvent(FlowEvent::UpdateResEnd);
    // Launch gives action 1 and UpdateResEnd action 2, although it is the fourth kind of event:
    // the two in between are listed but not reported. A repeated event changes neither the list
    // nor the reports.
    EXPECT_EQ(reports(), (std::vector<std::string>{R"({"action":1})", R"({"action":2})"}));
    EXPECT_EQ(NoltLaunchFlowRecord::didEvtList(),
              (std::vector<FlowEvent>{FlowEvent::Launch, FlowEvent::CheckAppUpdate, FlowEvent::CheckAppUpdateResult,
                                      FlowEvent::UpdateResEnd}));
}

TEST_F(NoltLaunchFlowRecordTest, TheDefaultChannelDoesNotReport) {
    NoltLaunchFlowRecord::DoEvent(FlowEvent::Launch);
    EXPECT_EQ(NoltLaunchFlowRecord::didEvtList(), std::vector<FlowEvent>{FlowEvent::Launch});
    EXPECT_TRUE(AndroidSide::Calls().empty()) << "the default channel editor does not report";
}

TEST_F(NoltLaunchFlowRecordTest, OnIosTheRecordGoesToTheHostBridge) {
    // The platform is set before the channel and the event. fenlo_ios is a channel that reports,
    // so the empty Android call list is due to the platform and not to the channel.
    ConfigureApplication({.platform = engine::RuntimePlatform::IPhonePlayer});
    useChannel("fenlo_ios");
    NoltLaunchFlowRecord::DoEvent(FlowEvent::Launch);
    EXPECT_EQ(NoltLaunchFlowRecord::didEvtList(), std::vector<FlowEvent>{FlowEvent::Launch});
    EXPECT_TRUE(AndroidSide::Calls().empty()) << "nothing reaches the Android side";
}

} // namespace
