// Reads arbitrary text as the login history: the records come latest login first, each server
// answers with its record, and each record written back to the login server's form reads the
// same again.
#include "engine/core/World.h"
#include "foundation/Debuger.h"
#include "foundation/JSONClass.h"
#include "startup/HistoryServer.h"
#include "startup/NoltServerHistoryInfo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Error lines go to the console queue only, not to the terminal for every input.
    nolt::Debuger::able = false;
    return 0;
}

namespace {

bool same(const nolt::NoltServerHistoryInfo& a, const nolt::NoltServerHistoryInfo& b) {
    return a.roleId == b.roleId && a.roleName == b.roleName && a.serverId == b.serverId && a.level == b.level &&
           a.headId == b.headId && a.loginTime == b.loginTime;
}

void check(const std::uint8_t* data, std::size_t size) {
    auto& history = nolt::HistoryServer::Singleton();
    history.downLoadPath = "fuzz";
    history.onLoadCmp("fuzz", true, std::make_shared<const std::vector<std::uint8_t>>(data, data + size));
    const auto& records = history.GetHistoryServerList();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto* byId = history.GetHistoryInfoById(records[i].serverId);
        if ((i > 0 && records[i - 1].loginTime < records[i].loginTime) || !byId || !same(*byId, records[i])) {
            __builtin_trap();
        }
        nolt::NoltServerHistoryInfo again;
        again.FromJson(*records[i].ToJson());
        if (!same(again, records[i])) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    check(data, size);
    // No singleton is left for the static destructors at exit.
    engine::World::Reset();
    return 0;
}
